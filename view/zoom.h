#pragma once

#include <QRectF>
#include <QSizeF>

namespace vantrel::view {

/// How the frame is laid into the view. By default it is drawn as the
/// program always drew it: one device pixel per picture pixel at the top-left
/// corner. "Fit" shows a picture larger than the view whole and centred;
/// a zoom factor draws the picture in logical pixels, so that a scaled
/// desktop shows it at the same apparent size.
class Zoom {
  public:
    enum class Mode { Device, Fit, Factor };

    static constexpr double kStep = 1.25;
    static constexpr double kMin = 1.0 / 32;
    static constexpr double kMax = 32.0;

    [[nodiscard]] Mode CurrentMode() const { return m_mode; }
    [[nodiscard]] bool Fitting() const { return m_mode == Mode::Fit; }
    [[nodiscard]] double Factor() const { return m_factor; }

    /// The remembered choice: fit each picture to the view, or draw it as
    /// the program always did.
    void SetFit(bool fit) { m_mode = fit ? Mode::Fit : Mode::Device; }
    /// 100 %: one logical pixel per picture pixel.
    void SetActualSize() { SetFactor(1.0); }
    /// One step larger or smaller than what is shown now.
    void ZoomIn(QSizeF picture, QSizeF area, double dpr);
    void ZoomOut(QSizeF picture, QSizeF area, double dpr);
    void SetFactor(double factor);

    /// Logical pixels per picture pixel for a picture of `picture` pixels in
    /// a view of `area` logical pixels on a screen of device pixel ratio `dpr`.
    [[nodiscard]] double Scale(QSizeF picture, QSizeF area, double dpr) const;
    /// Where the picture lands in the view's content, in logical pixels:
    /// centred where it is smaller than the view (except in device mode,
    /// which keeps the top-left corner).
    [[nodiscard]] QRectF Placement(QSizeF picture, QSizeF area, double dpr) const;

  private:
    Mode m_mode = Mode::Device;
    double m_factor = 1.0;
};

} // namespace vantrel::view
