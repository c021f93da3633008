#pragma once

#include "core/image.h"
#include "picture/picture.h"
#include "vision/colourname.h"
#include "vision/highlight.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>

namespace vantrel::pictures {

/// The pixel of the picture as loaded under a point of the frame.
struct PixelReport {
    QPoint original;       // in the picture's own pixels, upright
    std::uint32_t rgb = 0; // 0x00RRGGBB
    QString text;          // name, hex and Lab, in the program's language
};

/// The colour tools of one picture: naming the colour under the pointer and
/// highlighting the colours near a picked one. Both read the picture as
/// loaded, whatever recolours the frame, and take points of the frame as
/// shown, which may be turned by 180 degrees.
class ColourTools {
  public:
    /// A new picture: the pick and the pixels read so far go; the tolerance
    /// and the label choice stay.
    void Reset();

    /// The language of the colour names: English when the program's locale
    /// is English, else Chinese.
    [[nodiscard]] static Language ProgramLanguage();

    /// The picture's pixel under `framePoint` (frame pixels, fractions
    /// allowed) of the frame drawn at screen size, or nothing outside the picture.
    [[nodiscard]] std::optional<PixelReport> Probe(const Picture& picture, QPointF framePoint,
                                                   bool flipped);

    /// Picks the colour under `framePoint`: from now on frames keep the
    /// pixels within the tolerance of it and fade the rest. False outside the
    /// picture (nothing changes).
    bool Pick(const Picture& picture, QPointF framePoint, bool flipped);
    /// Whether a pick is shown.
    [[nodiscard]] bool Active() const { return !m_highlight.Empty(); }
    /// Drops the pick; true when there was one.
    bool Clear();
    /// The next plain click picks (the menu's way to pick without Ctrl).
    void ArmPick() { m_armed = true; }
    [[nodiscard]] bool Armed() const { return m_armed; }
    void Disarm() { m_armed = false; }

    /// CIEDE2000 tolerance of the highlight, held to its range.
    [[nodiscard]] float Tolerance() const { return m_tolerance; }
    /// Moves the tolerance by whole steps; true when it changed.
    bool StepTolerance(int steps);

    /// Lays the highlight over a finished frame of the picture's size; a frame
    /// of another size (a printer's) is left as it is.
    void Apply(QImage& frame, bool flipped) const;
    void Apply(ImageView frame, bool flipped) const;

    /// The small label beside the pointer.
    [[nodiscard]] bool PointerLabel() const { return m_pointerLabel; }
    void SetPointerLabel(bool on) { m_pointerLabel = on; }

  private:
    /// The picture's pixels at screen size: its own, or drawn once.
    ConstImageView Original(const Picture& picture);
    std::optional<QPoint> OriginalPoint(const Picture& picture, QPointF framePoint, bool flipped);

    vision::ColourHighlight m_highlight;
    Image m_drawn; // pictures without pixels of their own, drawn at screen size
    float m_tolerance = vision::kHighlightToleranceDefault;
    bool m_armed = false;
    bool m_pointerLabel = false;
};

} // namespace vantrel::pictures
