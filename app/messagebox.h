#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vantrel::app {

/// Shows one message owned by `owner`; replaced by a recorder in tests.
using MessageFn = std::function<void(QWidget* owner, const QString& text)>;

/// A modal message box with an OK button only, no icon, and the application
/// title as its caption.
void ShowMessageBox(QWidget* owner, const QString& text);

} // namespace vantrel::app
