#pragma once

#include <QString>
#include <QtGlobal>

class QFileDialog;
class QWidget;

namespace vantrel::view {

/// Title of the dialog that chooses a picture.
inline constexpr const char* kOpenDialogTitle = QT_TRANSLATE_NOOP("opendialog", "选择图片");
/// The filter selected when the dialog opens.
inline constexpr const char* kJpegFilter = "JPEG Files(*.jpg)";

/// Sets up the open dialog: its title, the picture filters with the JPEG one
/// selected, existing files only, and `folder` as the starting folder (empty:
/// the working directory).
void SetUpOpenDialog(QFileDialog& dialog, const QString& folder = {});

/// Runs the open dialog modally, starting in `folder`: the chosen file's
/// path, empty when cancelled.
QString RunOpenDialog(QWidget* parent, const QString& folder = {});

} // namespace vantrel::view
