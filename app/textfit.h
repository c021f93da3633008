#pragma once

class QWidget;

namespace vantrel::app {

/// Makes room in a dialog laid out in fixed places (dialog units) for texts
/// longer than those it was drawn for, as translations are: every label and
/// button narrower than its text grows, what lies to its right moves along
/// keeping its distance, group boxes grow around what they frame, and the
/// dialog grows to hold it all. When every text fits nothing moves.
void FitTexts(QWidget* dialog);

} // namespace vantrel::app
