#pragma once

#include "app/settings.h"
#include "view/commands.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace vantrel::pictures {
class PictureBudget;
}

namespace vantrel::app {

/// What the shell needs of the picture view. The shell never names the view
/// class: the program's main() adapts the real view to this, tests a stand-in.
class ViewPort {
  public:
    virtual ~ViewPort() = default;

    /// The view's widget; the main frame takes it as its central widget.
    virtual QWidget* Widget() = 0;
    /// Runs a view command (view/commands.h); false for ids it does not handle.
    virtual bool ExecuteCommand(int id) = 0;
    /// The settings command calls this with the view's mode and base point
    /// and takes back what it leaves in them.
    virtual void SetSettingsHook(std::function<void(int& mode, int& basePoint)> hook) = 0;
    /// Opens web page 0 or 2.
    virtual void SetWebPageHook(std::function<void(int page)> hook) = 0;
    virtual void SetMapKey(const std::string& key) = 0;
    /// The budget every picture the view loads is held against, the one shown
    /// and those decoded ahead (picture/budget.h).
    virtual void SetPictureBudget(std::shared_ptr<pictures::PictureBudget> budget) = 0;
    /// Opens a picture as the open command would.
    virtual void OpenPicture(const QString& path) = 0;
    /// Shows the view's messages (one modal box each).
    virtual void SetMessageHook(std::function<void(const QString&)> hook) = 0;
    /// Receives the view's status texts (empty: nothing to say).
    virtual void SetStatusSink(std::function<void(const QString&)> sink) = 0;
    /// Receives the path of each picture the view shows.
    virtual void SetPictureSink(std::function<void(const QString&)> sink) = 0;
    /// Receives the line that says where the reader is.
    virtual void SetInfoSink(std::function<void(const QString&)> sink) = 0;
    /// Receives the name, hex and Lab of the colour under the pointer (empty:
    /// the pointer is off the picture).
    virtual void SetColourSink(std::function<void(const QString&)> sink) = 0;
    /// Whether a checkable command of the view is on.
    virtual bool IsChecked(view::Check check) const = 0;
    /// The remembered choices the view carries.
    virtual ViewOptions Options() const = 0;
    virtual void SetOptions(const ViewOptions& options) = 0;
};

} // namespace vantrel::app
