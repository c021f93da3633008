#pragma once

#include "app/viewport.h"
#include "picture/budget.h"
#include "view/commands.h"

#include <QWidget>

#include <vector>

// A stand-in for the picture view: records what the shell asks of it.
class FakeView : public vantrel::app::ViewPort {
  public:
    FakeView() : m_widget(new QWidget) {}

    QWidget* Widget() override { return m_widget; }
    bool ExecuteCommand(int id) override
    {
        const vantrel::view::Command* command = vantrel::view::FindCommand(id);
        if (command == nullptr || !command->RunsInView())
            return false;
        commands.push_back(id);
        if (id == vantrel::view::ID_SETTINGS && settingsHook)
            settingsHook(mode, basePoint);
        if (id == vantrel::view::ID_HOME_PAGE && webPageHook)
            webPageHook(0);
        return true;
    }
    void SetSettingsHook(std::function<void(int&, int&)> hook) override
    {
        settingsHook = std::move(hook);
    }
    void SetWebPageHook(std::function<void(int)> hook) override { webPageHook = std::move(hook); }
    void SetMessageHook(std::function<void(const QString&)> hook) override
    {
        messageHook = std::move(hook);
    }
    void SetMapKey(const std::string& key) override { mapKey = key; }
    void SetPictureBudget(std::shared_ptr<vantrel::pictures::PictureBudget> given) override
    {
        budget = std::move(given);
    }
    void OpenPicture(const QString& path) override { opened.push_back(path); }
    void SetStatusSink(std::function<void(const QString&)> sink) override
    {
        statusSink = std::move(sink);
    }
    void SetPictureSink(std::function<void(const QString&)> sink) override
    {
        pictureSink = std::move(sink);
    }

    void SetInfoSink(std::function<void(const QString&)> sink) override
    {
        infoSink = std::move(sink);
    }
    void SetColourSink(std::function<void(const QString&)> sink) override
    {
        colourSink = std::move(sink);
    }
    bool IsChecked(vantrel::view::Check check) const override
    {
        return check == vantrel::view::Check::Fit         ? options.fitToWindow
               : check == vantrel::view::Check::KeepLevel ? options.keepLevel
                                                          : false;
    }
    vantrel::app::ViewOptions Options() const override { return options; }
    void SetOptions(const vantrel::app::ViewOptions& o) override { options = o; }

    vantrel::app::ViewOptions options;
    std::function<void(const QString&)> infoSink;
    std::function<void(const QString&)> colourSink;
    int mode = 1;
    int basePoint = 60060;
    std::string mapKey;
    std::shared_ptr<vantrel::pictures::PictureBudget> budget;
    std::vector<int> commands;
    std::vector<QString> opened;
    std::function<void(int&, int&)> settingsHook;
    std::function<void(int)> webPageHook;
    std::function<void(const QString&)> messageHook;
    std::function<void(const QString&)> statusSink;
    std::function<void(const QString&)> pictureSink;

  private:
    QWidget* m_widget; // owned by the frame once it takes it
};
