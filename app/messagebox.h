#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace vantrel::app {

/// Shows one message owned by `owner`; replaced by a recorder in tests.
using MessageFn = std::function<void(QWidget* owner, const QString& text)>;

/// Messages of more lines than this are shown in a scrolling box.
inline constexpr int kMaxPlainMessageLines = 12;

/// The width a box needs for its caption, in the title bar's font, to show
/// whole beside the window buttons of a title bar.
int CaptionWidth(const QString& caption);

/// The box ShowMessageBox runs, not yet shown: an OK-only message box without
/// icon captioned with the application title, at least as wide as its
/// caption needs; for a text of more than kMaxPlainMessageLines lines (the
/// subfolders of a scan, one a line), a box of the same caption whose text
/// scrolls.
std::unique_ptr<QDialog> MakeMessageBox(QWidget* owner, const QString& text);

/// Runs MakeMessageBox's box modally.
void ShowMessageBox(QWidget* owner, const QString& text);

} // namespace vantrel::app
