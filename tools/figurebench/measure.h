#pragma once

#include "figure/finder.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace vantrel::figurebench {

/// A picture as the program reads it: transparent parts composed over white,
/// Format_RGB32.
QImage OverWhite(const QImage& image);

/// The finder run on a Format_RGB32 picture, and how long it took.
struct Run {
    figure::FigureResult result;
    double milliseconds = 0.0;    // wall-clock time
    double cpuMilliseconds = 0.0; // time this thread spent on the processor
};
Run FindIn(const QImage& picture, const figure::FinderOptions& options = {});

/// Time this thread has spent on the processor.
double ThreadCpuMilliseconds();

/// Intersection over union of the found figure (mask value 255) and the
/// pixels of `reference` equal to `want`; 0 when nothing was found.
double FigureIoU(const figure::FigureResult& found, const std::vector<std::uint8_t>& reference,
                 int want = 255);

/// What `read --figure --level N` writes: the found figure recoloured
/// red-type, a second figure blue-type; the picture unchanged when none was found.
QImage ReadFigure(const QImage& picture, const figure::FigureResult& found, int level);

/// The figure's legibility (d′) for simulated dichromats, per viewer type
/// under Viénot 1999 and Machado 2009 (severity 1).
struct Legibility {
    double protanVienot = 0, protanMachado = 0, deutanVienot = 0, deutanMachado = 0;
    [[nodiscard]] double Protan() const { return std::min(protanVienot, protanMachado); }
    [[nodiscard]] double Deutan() const { return std::min(deutanVienot, deutanMachado); }
};
Legibility MeasureLegibility(const QImage& picture, const std::vector<std::uint8_t>& mask,
                             const std::vector<std::uint16_t>& labels);

} // namespace vantrel::figurebench
