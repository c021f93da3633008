#include "picture/metafile.h"

#include "picture/imageadapter.h"
#include "picture/metafilecheck.h"
#include "picture/svgcheck.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace vantrel::pictures {
namespace {

constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kEmfHeaderBytes = 44; // up to and including the signature

std::uint32_t Read32(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}
std::uint16_t Read16(const QByteArray& b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("picture", text);
}

// A metafile as SVG, rendered by Qt Svg at whatever size the device asks.
class MetafilePicture final : public Picture {
  public:
    MetafilePicture(int hmWidth, int hmHeight, std::unique_ptr<QSvgRenderer> svg)
        : Picture(hmWidth, hmHeight), m_svg(std::move(svg))
    {
    }

    void Render(ImageView target) const override
    {
        if (target.count() == 0)
            return;
        // Drawn straight into the target, whose rows are Format_RGB32's.
        QImage image(reinterpret_cast<uchar*>(target.pixels), target.width, target.height,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            m_svg->render(&painter, QRectF(0, 0, target.width, target.height));
        }
        for (std::size_t i = 0, n = target.count(); i < n; ++i)
            target.pixels[i] &= 0x00FFFFFFu;
    }

  private:
    std::unique_ptr<QSvgRenderer> m_svg;
};

LoadResult Fail(const QString& path, const char* why, const LoadReport& report = {})
{
    return {nullptr, Tr("Cannot read %1: %2").arg(path, Tr(why)), report};
}

// The size a metafile of this many HIMETRIC units is drawn at on screen.
QSize ScreenSize(long long hmWidth, long long hmHeight)
{
    return {MulDiv(int(hmWidth), kScreenDpi, kHimetricPerInch),
            MulDiv(int(hmHeight), kScreenDpi, kHimetricPerInch)};
}

// The libraries read a few bytes past what they were told in places: they
// get the file followed by zeros, and the file's own length.
QByteArray Padded(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    copy.append(QByteArray(kMetafilePadding, '\0'));
    return copy;
}

LoadResult Finish(const QString& path, int hmWidth, int hmHeight, const QByteArray& svg,
                  PictureBudget& budget, PictureBudget::Hold hold, LoadReport& report)
{
    if (hmWidth <= 0 || hmHeight <= 0)
        return Fail(path, QT_TRANSLATE_NOOP("picture", "the metafile has no size"), report);
    const QSize pixels = ScreenSize(hmWidth, hmHeight);
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return Fail(path, QT_TRANSLATE_NOOP("picture", "the metafile has no size"), report);
    if (!FitsInMemory(pixels))
        return {nullptr,
                Tr("%1 is too large (%2 × %3 pixels)")
                    .arg(path)
                    .arg(pixels.width())
                    .arg(pixels.height()),
                report};
    if (const char* problem = CheckDrawing(svg, budget.MaxPixels()))
        return Fail(path, problem, report);
    auto renderer = std::make_unique<QSvgRenderer>(svg);
    if (!renderer->isValid())
        return Fail(path, QT_TRANSLATE_NOOP("picture", "the metafile could not be drawn"), report);
    // Loaded on a worker, drawn and destroyed on the application's thread.
    if (QCoreApplication::instance() != nullptr)
        renderer->moveToThread(QCoreApplication::instance()->thread());
    auto picture = std::make_unique<MetafilePicture>(hmWidth, hmHeight, std::move(renderer));
    picture->KeepHold(std::move(hold));
    return {std::move(picture), {}, report};
}

LoadResult LoadEnhanced(const QByteArray& bytes, const QString& path, PictureBudget& budget,
                        LoadReport& report)
{
    const MetafileLayout layout = CheckEnhancedMetafile(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    if (!layout)
        return Fail(path, layout.problem, report);
    // The frame is known from the header: the budget speaks before the converter runs.
    PictureBudget::Hold hold;
    report.budget = budget.Reserve(ScreenSize(layout.hmWidth, layout.hmHeight), hold);
    if (!report.budget.allowed)
        return {nullptr, report.budget.Explain(path), report};

    generatorOptions options{};
    char emptyNamespace[] = "";
    options.nameSpace = emptyNamespace;
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t outLength = 0;
    QByteArray copy = Padded(bytes); // the converter takes a mutable buffer
    report.decoderStarted = true;
    const int ok = emf2svg(copy.data(), size_t(bytes.size()), &out, &outLength, &options);
    const QByteArray svg = out ? QByteArray(out, qsizetype(outLength)) : QByteArray();
    std::free(out);
    if (!ok || svg.isEmpty())
        return Fail(path, QT_TRANSLATE_NOOP("picture", "the enhanced metafile is damaged"), report);
    return Finish(path, int(layout.hmWidth), int(layout.hmHeight), svg, budget, std::move(hold),
                  report);
}

LoadResult LoadWindows(const QByteArray& bytes, const QString& path, PictureBudget& budget,
                       LoadReport& report)
{
    const MetafileLayout layout = CheckWindowsMetafile(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())},
        budget.MaxPixels());
    if (!layout)
        return Fail(path, layout.problem, report);
    PictureBudget::Hold hold;
    if (layout.hmWidth > 0 || layout.hmHeight > 0) {
        // A placeable header tells the size before the library runs.
        report.budget = budget.Reserve(ScreenSize(layout.hmWidth, layout.hmHeight), hold);
        if (!report.budget.allowed)
            return {nullptr, report.budget.Explain(path), report};
    }

    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return Fail(path, QT_TRANSLATE_NOOP("picture", "the metafile reader could not start"),
                    report);
    }
    std::unique_ptr<wmfAPI, void (*)(wmfAPI*)> guard(api, [](wmfAPI* a) { wmf_api_destroy(a); });

    QByteArray copy = Padded(bytes);
    wmfD_Rect bbox{};
    unsigned int width = 0;
    unsigned int height = 0;
    report.decoderStarted = true;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(bytes.size())) !=
            wmf_E_None ||
        wmf_scan(api, 0, &bbox) != wmf_E_None ||
        wmf_display_size(api, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None)
        return Fail(path, QT_TRANSLATE_NOOP("picture", "the Windows metafile is damaged"), report);
    if (width == 0 || height == 0 || width > 1u << 20 || height > 1u << 20)
        return Fail(path, QT_TRANSLATE_NOOP("picture", "the metafile has no size"), report);
    // The size the library found is the one drawn: held in place of the header's.
    report.budget = budget.Reserve(QSize(int(width), int(height)), hold);
    if (!report.budget.allowed)
        return {nullptr, report.budget.Explain(path), report};

    wmf_svg_t* device = WMF_SVG_GetData(api);
    char description[] = "Vantrel";
    device->Description = description;
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    device->out = wmf_stream_create(api, nullptr);
    if (!device->out)
        return Fail(path, QT_TRANSLATE_NOOP("picture", "not enough memory for the metafile"),
                    report);
    const wmf_error_t played = wmf_play(api, 0, &bbox);
    char* out = nullptr;
    unsigned long outLength = 0;
    wmf_stream_destroy(api, device->out, &out, &outLength);
    device->out = nullptr;
    // The text belongs to the reader's own allocator and goes with the API.
    const QByteArray svg = out ? QByteArray(out, qsizetype(outLength)) : QByteArray();
    if (played != wmf_E_None || svg.isEmpty())
        return Fail(path, QT_TRANSLATE_NOOP("picture", "the Windows metafile is damaged"), report);
    // Sizes at 96 pixels per inch, so HIMETRIC follows exactly.
    return Finish(path, MulDiv(int(width), kHimetricPerInch, kScreenDpi),
                  MulDiv(int(height), kHimetricPerInch, kScreenDpi), svg, budget, std::move(hold),
                  report);
}

} // namespace

MetafileKind DetectMetafile(const QByteArray& head)
{
    if (head.size() >= kEmfHeaderBytes && Read32(head, 0) == 1 && Read32(head, 40) == kEmfSignature)
        return MetafileKind::Enhanced;
    if (head.size() >= 4 && Read32(head, 0) == kPlaceableKey)
        return MetafileKind::Windows;
    if (head.size() >= 18) {
        const std::uint16_t type = Read16(head, 0);
        const std::uint16_t headerWords = Read16(head, 2);
        const std::uint16_t version = Read16(head, 4);
        if ((type == 1 || type == 2) && headerWords == 9 &&
            (version == 0x0100 || version == 0x0300))
            return MetafileKind::Windows;
    }
    return MetafileKind::None;
}

LoadResult LoadMetafile(const QByteArray& bytes, MetafileKind kind, const QString& path,
                        PictureBudget& budget)
{
    LoadReport report;
    report.format = kind == MetafileKind::Windows ? PictureFormat::Wmf : PictureFormat::Emf;
    if (bytes.size() > kMaxMetafileBytes)
        return Fail(path, QT_TRANSLATE_NOOP("picture", "the metafile is too large"), report);
    switch (kind) {
    case MetafileKind::Enhanced:
        return LoadEnhanced(bytes, path, budget, report);
    case MetafileKind::Windows:
        return LoadWindows(bytes, path, budget, report);
    case MetafileKind::None:
        break;
    }
    report.format = PictureFormat::Unknown;
    return Fail(path, QT_TRANSLATE_NOOP("picture", "not a metafile"), report);
}

LoadResult LoadMetafile(const QByteArray& bytes, MetafileKind kind, const QString& path)
{
    PictureBudget budget;
    return LoadMetafile(bytes, kind, path, budget);
}

} // namespace vantrel::pictures
