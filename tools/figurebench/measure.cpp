#include "tools/figurebench/measure.h"

#include "special/recolour.h"
#include "vision/legibility.h"
#include "vision/simulate.h"

#include <QPainter>

#include <chrono>
#include <cmath>
#include <ctime>

namespace vantrel::figurebench {

QImage OverWhite(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    painter.end();
    return out;
}

double ThreadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

namespace {

ConstImageView ViewOf(const QImage& picture)
{
    return {reinterpret_cast<const std::uint32_t*>(picture.constBits()), picture.width(),
            picture.height()};
}

} // namespace

Run FindIn(const QImage& picture, const figure::FinderOptions& options)
{
    Run run;
    const double cpu = ThreadCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    run.result = figure::FindFigure(ViewOf(picture), options);
    run.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.cpuMilliseconds = ThreadCpuMilliseconds() - cpu;
    return run;
}

double FigureIoU(const figure::FigureResult& found, const std::vector<std::uint8_t>& reference,
                 int want)
{
    if (!found.found || reference.size() != found.mask.size())
        return 0.0;
    long inter = 0, uni = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const bool a = found.mask[i] == figure::kFigureMark, b = reference[i] == want;
        inter += a && b;
        uni += a || b;
    }
    return uni > 0 ? double(inter) / double(uni) : 0.0;
}

QImage ReadFigure(const QImage& picture, const figure::FigureResult& found, int level)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32).copy();
    if (!found.found)
        return out;
    auto* pixels = reinterpret_cast<std::uint32_t*>(out.bits());
    const std::size_t count = std::size_t(out.width()) * out.height();
    special::RecolourMask(level, pixels, count, found.mask.data());
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] |= 0xFF000000u; // Format_RGB32 wants the top byte set
    return out;
}

Legibility MeasureLegibility(const QImage& picture, const std::vector<std::uint8_t>& mask,
                             const std::vector<std::uint16_t>& labels)
{
    const vision::PlateTruth truth{mask.data(), labels.data(), picture.width(), picture.height()};
    const auto dprime = [&](vision::Deficiency d, vision::SimulationModel model) {
        const vision::Matrix3 m = vision::SimulationMatrix(d, model, 1.0f);
        const double v = vision::MeasureSeparation(ViewOf(picture), truth, &m).dprime;
        return std::isnan(v) ? 0.0 : v;
    };
    using vision::Deficiency;
    using vision::SimulationModel;
    return {dprime(Deficiency::Protan, SimulationModel::Vienot1999),
            dprime(Deficiency::Protan, SimulationModel::Machado2009),
            dprime(Deficiency::Deutan, SimulationModel::Vienot1999),
            dprime(Deficiency::Deutan, SimulationModel::Machado2009)};
}

} // namespace vantrel::figurebench
