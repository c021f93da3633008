#pragma once

#include <QIcon>
#include <QPixmap>

namespace vantrel::app {

// Icon ids: the program's icon, and the three pictures the frame cycles through.
inline constexpr int kIconProgram = 128;
inline constexpr int kIconChecker = 135;
inline constexpr int kIconEyes = 140;
inline constexpr int kIconEye = 141;

/// Icon 128, 135, 140 or 141, drawn from the program's own pictures; a null
/// icon for another id.
QIcon ProgramIcon(int id);

/// The splash picture, 500 × 300 (device-independent pixels), drawn for the
/// given device pixel ratio.
QPixmap SplashPicture(qreal devicePixelRatio = 1.0);

} // namespace vantrel::app
