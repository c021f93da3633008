#pragma once

#include <QRect>

class QFont;

namespace vantrel::app {

/// Converts dialog-template units to pixels for a font, as dialog templates
/// measure them: a quarter of the average character width across, an eighth
/// of the character height down. Keeps the dialogs' proportions whatever the
/// font and screen.
class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);

    [[nodiscard]] int X(int units) const;
    [[nodiscard]] int Y(int units) const;
    [[nodiscard]] QRect Rect(int x, int y, int width, int height) const;
    [[nodiscard]] QSize Size(int width, int height) const;

  private:
    int m_baseX;
    int m_baseY;
};

} // namespace vantrel::app
