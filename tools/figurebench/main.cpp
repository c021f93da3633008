// vantrel-figurebench: measures automatic figure reading. On plates with
// known masks it reports how well the found figure matches and how legible
// `read --figure --level 2` makes it for dichromats; on pictures that are not
// plates, how often a figure is claimed all the same; and the finder's speed.
#include "picture/headless.h"
#include "tools/figurebench/measure.h"
#include "tools/figurebench/nonplates.h"
#include "tools/figurebench/variants.h"
#include "vision/testplate.h"

#include <CLI/CLI.hpp>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace vantrel;
using namespace vantrel::figurebench;

constexpr int kLevel = 2; // read --figure without --level

QImage ReadPicture(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(reader.errorString()));
    return image.isNull() ? image : OverWhite(image);
}

// Found figure white, second figure black; with a reference: both green,
// reference only red, found only blue.
void SaveDebug(const QString& path, const QImage& picture, const figure::FigureResult& r,
               const std::vector<std::uint8_t>& reference)
{
    QImage out = picture.copy();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const std::size_t i = std::size_t(y) * out.width() + x;
            const auto m = r.found ? r.mask[i] : 0;
            const bool ref = !reference.empty() && reference[i] == 255;
            if (m == 255 && ref)
                out.setPixel(x, y, qRgb(0, 160, 0));
            else if (ref)
                out.setPixel(x, y, qRgb(255, 0, 0));
            else if (m == 255)
                out.setPixel(x, y, reference.empty() ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
            else if (m == 64)
                out.setPixel(x, y, qRgb(0, 0, 0));
        }
    out.save(path);
}

// Counts towards the targets: IoU >= 0.7, and d′ >= 5 for each viewer type
// under both simulations after read --figure.
struct Tally {
    int plates = 0, found = 0, good = 0, protan = 0, deutan = 0, protanRef = 0, deutanRef = 0;
    std::vector<double> ious;
    void Add(const Run& run, double iou, const Legibility& after)
    {
        ++plates;
        found += run.result.found;
        good += iou >= 0.7;
        protan += after.Protan() >= 5.0;
        deutan += after.Deutan() >= 5.0;
        ious.push_back(iou);
    }
    // The same recolouring of the reference figure: what a perfect finder would reach.
    void AddCeiling(const Legibility& ceiling)
    {
        protanRef += ceiling.Protan() >= 5.0;
        deutanRef += ceiling.Deutan() >= 5.0;
    }
    static double Share(int n, int of) { return of > 0 ? 100.0 * n / of : 0.0; }
    void PrintRow(const std::string& what) const
    {
        std::vector<double> sorted = ious;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-28s %6d %6d %7.0f%% %9.3f %8.0f%% %8.0f%% %8.0f%% %8.0f%%\n", what.c_str(),
                    plates, found, Share(good, plates),
                    sorted.empty() ? 0.0 : sorted[sorted.size() / 2], Share(protan, plates),
                    Share(deutan, plates), Share(protanRef, plates), Share(deutanRef, plates));
    }
    static void PrintHeader()
    {
        std::printf("%-28s %6s %6s %8s %9s %9s %9s %9s %9s\n", "set", "plates", "found", "IoU>=.7",
                    "IoU med", "protan>=5", "deutan>=5", "P ref>=5", "D ref>=5");
    }
};

// A found figure that is exactly the reference mask's figure.
figure::FigureResult ReferenceFigure(const std::vector<std::uint8_t>& mask)
{
    figure::FigureResult r;
    r.found = true;
    r.mask = mask;
    for (auto& m : r.mask)
        m = m == 255 ? figure::kFigureMark : 0;
    return r;
}

struct RealOptions {
    std::string folder;
    std::string debug;
};

// A folder laid out as masks/<plate>_mask.png (255 figure, 128 background, 0
// paper) and masks/<plate>_seg.png (16-bit dot labels) beside the plates.
void RunReal(const RealOptions& o)
{
    const QDir dir(QString::fromStdString(o.folder));
    Tally tally;
    std::printf("%-22s %9s %5s %5s %6s %3s %6s %6s %6s %6s %6s %6s %6s  %s\n", "plate", "size",
                "found", "conf", "IoU", "2nd", "cpu ms", "P0", "D0", "P2", "D2", "P2ref", "D2ref",
                "reason");
    for (const QFileInfo& f :
         dir.entryInfoList({"*.png", "*.jpg", "*.jpeg", "*.bmp"}, QDir::Files, QDir::Name)) {
        const QString stem = f.completeBaseName();
        const QImage maskImage(dir.filePath("masks/" + stem + "_mask.png"));
        const QImage segImage(dir.filePath("masks/" + stem + "_seg.png"));
        const QImage picture = ReadPicture(f.filePath());
        if (picture.isNull() || maskImage.isNull() || segImage.isNull() ||
            maskImage.size() != picture.size() || segImage.size() != picture.size())
            continue;
        const QImage mask8 = maskImage.convertToFormat(QImage::Format_Grayscale8);
        const QImage seg16 = segImage.convertToFormat(QImage::Format_Grayscale16);
        std::vector<std::uint8_t> mask;
        std::vector<std::uint16_t> labels;
        for (int y = 0; y < picture.height(); ++y) {
            const uchar* m = mask8.constScanLine(y);
            const auto* s = reinterpret_cast<const quint16*>(seg16.constScanLine(y));
            mask.insert(mask.end(), m, m + picture.width());
            labels.insert(labels.end(), s, s + picture.width());
        }
        const Run run = FindIn(picture);
        const double iou = FigureIoU(run.result, mask);
        const Legibility before = MeasureLegibility(picture, mask, labels);
        const Legibility after =
            MeasureLegibility(ReadFigure(picture, run.result, kLevel), mask, labels);
        tally.Add(run, iou, after);
        const Legibility ceiling =
            MeasureLegibility(ReadFigure(picture, ReferenceFigure(mask), kLevel), mask, labels);
        tally.AddCeiling(ceiling);
        std::printf(
            "%-22s %4dx%-4d %5d %5.2f %6.3f %3d %6.1f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f  %s\n",
            qPrintable(f.fileName()), picture.width(), picture.height(), run.result.found,
            run.result.confidence, iou, run.result.secondFound, run.cpuMilliseconds,
            before.Protan(), before.Deutan(), after.Protan(), after.Deutan(), ceiling.Protan(),
            ceiling.Deutan(), run.result.reason.c_str());
        if (!o.debug.empty())
            SaveDebug(QDir(QString::fromStdString(o.debug)).filePath(stem + ".png"), picture,
                      run.result, mask);
    }
    std::printf("(P0/D0: protan/deutan d' of the plate as loaded; P2/D2 after read --figure "
                "--level 2; P2ref/D2ref the same recolouring of the reference mask's figure; each "
                "the lower of Vienot and Machado)\n\n");
    Tally::PrintHeader();
    tally.PrintRow(o.folder);
}

struct GeneratedOptions {
    int perKind = 10;
    std::uint64_t seed = 20260;
    int size = 480;
    std::string debug;
    bool variants = true;
};

// The fixed generated set: plates of every kind from fixed seeds, each as
// drawn and in every photographed-looking variant.
void RunGenerated(const GeneratedOptions& o)
{
    std::map<std::string, Tally> byKind, byVariant;
    Tally all;
    for (const vision::PlateKind kind : vision::kPlateKinds) {
        for (int i = 0; i < o.perKind; ++i) {
            const std::uint64_t seed = o.seed + std::uint64_t(i);
            vision::TestPlate plate = vision::DrawTestPlate(kind, seed, o.size);
            Sample drawn{QImage(plate.width, plate.height, QImage::Format_RGB32), plate.mask,
                         plate.labels};
            for (int y = 0; y < plate.height; ++y)
                for (int x = 0; x < plate.width; ++x)
                    drawn.picture.setPixel(
                        x, y, 0xFF000000u | plate.pixels[std::size_t(y) * plate.width + x]);
            const std::vector<Variant> variants =
                o.variants ? AllVariants() : std::vector<Variant>{Variant::Clean};
            for (const Variant v : variants) {
                const Sample s = MakeVariant(drawn, v, seed * 31 + std::uint64_t(v));
                const Run run = FindIn(s.picture);
                const double iou = FigureIoU(run.result, s.mask);
                const Legibility after =
                    MeasureLegibility(ReadFigure(s.picture, run.result, kLevel), s.mask, s.labels);
                const Legibility ceiling = MeasureLegibility(
                    ReadFigure(s.picture, ReferenceFigure(s.mask), kLevel), s.mask, s.labels);
                for (Tally* t :
                     {&byKind[vision::PlateKindName(kind)], &byVariant[VariantName(v)], &all}) {
                    t->Add(run, iou, after);
                    t->AddCeiling(ceiling);
                }
                if (!o.debug.empty() && (iou < 0.7 || after.Protan() < 5 || after.Deutan() < 5)) {
                    const QString name = QStringLiteral("%1_%2_%3_iou%4.png")
                                             .arg(vision::PlateKindName(kind))
                                             .arg(i)
                                             .arg(VariantName(v))
                                             .arg(int(iou * 100));
                    SaveDebug(QDir(QString::fromStdString(o.debug)).filePath(name), s.picture,
                              run.result, s.mask);
                }
            }
        }
    }
    Tally::PrintHeader();
    for (const auto& [name, t] : byKind)
        t.PrintRow("kind " + name);
    for (const auto& [name, t] : byVariant)
        t.PrintRow("variant " + name);
    all.PrintRow("generated, all");
}

struct NonPlateOptions {
    int perKind = 10;
    std::uint64_t seed = 7001;
    std::string save;
};

void RunNonPlates(const NonPlateOptions& o)
{
    int total = 0, claimed = 0;
    std::printf("%-26s %8s %8s %9s\n", "kind", "pictures", "claimed", "max conf");
    for (const std::string& kind : NonPlateKinds()) {
        int n = 0, c = 0;
        double worst = 0.0;
        for (int i = 0; i < o.perKind; ++i) {
            const QImage picture = DrawNonPlate(kind, o.seed + std::uint64_t(i) * 7919u);
            const Run run = FindIn(picture);
            ++n;
            c += run.result.found;
            worst = std::max(worst, run.result.confidence);
            if (!o.save.empty() && run.result.found)
                SaveDebug(
                    QDir(QString::fromStdString(o.save))
                        .filePath(QString::fromStdString(kind) + "_" + QString::number(i) + ".png"),
                    picture, run.result, {});
        }
        std::printf("%-26s %8d %8d %9.2f\n", kind.c_str(), n, c, worst);
        total += n;
        claimed += c;
    }
    std::printf("not plates: %d pictures of %zu kinds, a figure claimed on %d; none on %.1f %%\n",
                total, NonPlateKinds().size(), claimed,
                100.0 - 100.0 * claimed / std::max(1, total));
}

struct BookOptions {
    std::string plates;
    std::string marked;
};

// Plates whose figure is painted pure red or blue on a marked copy.
void RunBook(const BookOptions& o)
{
    const QDir plates(QString::fromStdString(o.plates)), marked(QString::fromStdString(o.marked));
    int n = 0, good = 0;
    for (const QFileInfo& f : plates.entryInfoList({"*.png"}, QDir::Files, QDir::Name)) {
        const QString markedPath = marked.filePath(f.completeBaseName() + "_marked.png");
        if (!QFileInfo::exists(markedPath))
            continue;
        const QImage picture = ReadPicture(f.filePath());
        const QImage copy = ReadPicture(markedPath);
        std::vector<std::uint8_t> mask;
        for (int y = 0; y < copy.height(); ++y)
            for (int x = 0; x < copy.width(); ++x) {
                const QRgb p = copy.pixel(x, y) & 0xFFFFFFu;
                mask.push_back(p == 0xFF0000u || p == 0x0000FFu ? 255 : 0);
            }
        const Run run = FindIn(picture);
        // Either type of mark is the figure here; so is either found figure.
        figure::FigureResult both = run.result;
        for (auto& m : both.mask)
            m = m != 0 ? figure::kFigureMark : 0;
        const double iou = FigureIoU(both, mask);
        ++n;
        good += iou >= 0.7;
        std::printf("%-14s found=%d conf=%.2f IoU=%.3f second=%d\n", qPrintable(f.fileName()),
                    run.result.found, run.result.confidence, iou, run.result.secondFound);
    }
    std::printf("marked book: %d plates, IoU >= 0.7 on %d\n", n, good);
}

struct SpeedOptions {
    std::string picture;
    int repeats = 15;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The finder's time at 0.25, 1 and 4 megapixels, beside the time to decode
// the same plate from a JPEG file, both measured here in the same run.
void RunSpeed(const SpeedOptions& o)
{
    const QImage source = ReadPicture(QString::fromStdString(o.picture));
    if (source.isNull())
        return;
    std::printf("%-6s %10s %10s %10s %10s %10s %7s %6s\n", "MP", "size", "decode ms", "find ms",
                "decode cpu", "find cpu", "ratio", "found");
    double perMp[3] = {0, 0, 0};
    int row = 0;
    for (const double megapixels : {0.25, 1.0, 4.0}) {
        const double scale =
            std::sqrt(megapixels * 1e6 / (double(source.width()) * source.height()));
        const QImage picture = source
                                   .scaled(int(std::lround(source.width() * scale)),
                                           int(std::lround(source.height() * scale)),
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_RGB32);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 90);
        std::vector<double> decode, find, decodeCpu, findCpu;
        bool found = false;
        for (int i = 0; i < o.repeats; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = ThreadCpuMilliseconds();
            QImage decoded;
            decoded.loadFromData(jpeg, "JPEG");
            decoded = decoded.convertToFormat(QImage::Format_RGB32);
            decode.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            decodeCpu.push_back(ThreadCpuMilliseconds() - c0);
            const Run run = FindIn(decoded);
            find.push_back(run.milliseconds);
            findCpu.push_back(run.cpuMilliseconds);
            found = run.result.found;
        }
        const double d = Median(decode), f = Median(find);
        const double dc = Median(decodeCpu), fc = Median(findCpu);
        perMp[row++] = fc / (picture.width() * double(picture.height()) / 1e6);
        std::printf("%-6.2f %4dx%-5d %10.1f %10.1f %10.1f %10.1f %7.2f %6d\n", megapixels,
                    picture.width(), picture.height(), d, f, dc, fc, fc / dc, found);
    }
    std::printf("finder cpu ms per megapixel: %.1f, %.1f, %.1f (ratio: finder cpu / decode cpu)\n",
                perMp[0], perMp[1], perMp[2]);
}

} // namespace

int main(int argc, char** argv)
{
    vantrel::pictures::PrepareHeadless();
    QGuiApplication qtApp(argc, argv);

    CLI::App app{"Measures automatic figure reading.", "vantrel-figurebench"};
    app.require_subcommand(1);

    auto real = std::make_shared<RealOptions>();
    CLI::App* r = app.add_subcommand(
        "real", "Plates of a folder with masks/<plate>_mask.png and masks/<plate>_seg.png.");
    r->add_option("FOLDER", real->folder, "Folder of plates")->required();
    r->add_option("--debug", real->debug, "Folder for pictures of found against reference");
    r->callback([real] { RunReal(*real); });

    auto gen = std::make_shared<GeneratedOptions>();
    CLI::App* g = app.add_subcommand(
        "generated", "The fixed generated set: every kind, fixed seeds, photographed variants.");
    g->add_option("--per-kind", gen->perKind, "Plates of each kind")->capture_default_str();
    g->add_option("--seed", gen->seed, "First seed")->capture_default_str();
    g->add_option("--size", gen->size, "Side of the drawn plates")->capture_default_str();
    g->add_option("--debug", gen->debug, "Folder for pictures of the misses");
    g->add_flag("!--no-variants", gen->variants, "Only the plates as drawn");
    g->callback([gen] { RunGenerated(*gen); });

    auto non = std::make_shared<NonPlateOptions>();
    CLI::App* n = app.add_subcommand("nonplates", "Pictures of many kinds that are not plates.");
    n->add_option("--per-kind", non->perKind, "Pictures of each kind")->capture_default_str();
    n->add_option("--seed", non->seed, "First seed")->capture_default_str();
    n->add_option("--save", non->save, "Folder for the pictures that fooled the finder");
    n->callback([non] { RunNonPlates(*non); });

    auto book = std::make_shared<BookOptions>();
    CLI::App* b = app.add_subcommand("book", "Plates with marked copies (<plate>_marked.png).");
    b->add_option("PLATES", book->plates, "Folder of plates")->required();
    b->add_option("MARKED", book->marked, "Folder of marked copies")->required();
    b->callback([book] { RunBook(*book); });

    auto speed = std::make_shared<SpeedOptions>();
    CLI::App* sp = app.add_subcommand(
        "speed", "Time the finder at 0.25, 1 and 4 megapixels beside JPEG decoding.");
    sp->add_option("PICTURE", speed->picture, "A plate")->required();
    sp->add_option("--repeats", speed->repeats, "Runs of each; the median is reported")
        ->capture_default_str();
    sp->callback([speed] { RunSpeed(*speed); });

    CLI11_PARSE(app, argc, argv);
    return 0;
}
