#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace vantrel::view {

/// Title of the dialog that chooses a picture.
inline constexpr const char* kOpenDialogTitle = "选择图片";
/// The filter selected when the dialog opens.
inline constexpr const char* kJpegFilter = "JPEG Files(*.jpg)";

/// Sets up the open dialog: its title, the picture filters with the JPEG one
/// selected, and existing files only.
void SetUpOpenDialog(QFileDialog& dialog);

/// Runs the open dialog modally: the chosen file's path, empty when cancelled.
QString RunOpenDialog(QWidget* parent);

} // namespace vantrel::view
