#include "cli/batch.h"
#include "cli/bookoptions.h"
#include "cli/commands.h"
#include "cli/context.h"
#include "cli/figurecommands.h"
#include "cli/outputfile.h"
#include "cli/pixelpoint.h"
#include "picture/framerender.h"
#include "special/specialreading.h"
#include "vision/assist.h"
#include "vision/highlight.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace vantrel::cli {
namespace {

struct ReadOptions {
    std::vector<std::string> pictures;
    std::string output;
    int mode = 0;
    int level = 0;
    bool flip = false;
    std::string assist; // "protan" or "deutan": assist reading instead of direct reading
    std::string format;
    int pngLevel = -1;
    bool figure = false;
    bool levelGiven = false;
    std::string highlightText;
    std::optional<HighlightRequest> highlight;
    BookOptions book;
    BatchOptions batch;

    [[nodiscard]] WriteSettings Writing() const
    {
        return {QByteArray::fromStdString(format), PngSettings{pngLevel}};
    }
    // Only special-format reading needs the map key.
    [[nodiscard]] bool NeedsKey() const
    {
        return mode >= frame::kSpecialFormat && mode <= frame::kReserved3;
    }
};

// What every picture of a run shares, made once.
struct Shared {
    std::string mapKey;
    std::shared_ptr<const vision::AssistTable> assist;
    pictures::PictureBudget* budget = nullptr; // safe to share between threads
    int highlightThreads = 0;                  // 0: the machine's; a batch gives each picture one
};

// Why a picture failed, and the exit status that says so.
struct Failure {
    std::string reason;
    int code = kExitFailure;
};

// Reads one picture as `o` asks and writes the result to `output`; `special`
// is set up for the picture's book and what the core says goes to `said`.
// Returns the failure, its reason empty on success. Runs on any thread.
Failure ReadPicture(const ReadOptions& o, const Shared& shared, const std::string& picture,
                    const QString& output, special::SpecialReading& special, MessageSink& said)
{
    special.SetBasePoint(o.book.basePoint);
    special.SetMapKey(shared.mapKey);
    // The name as the system gives it: it need not be UTF-8.
    const QString input = QFile::decodeName(picture.c_str());
    pictures::LoadResult loaded = pictures::LoadPicturePath(picture, *shared.budget);
    if (!loaded.picture)
        return {loaded.error.toStdString()};

    frame::FrameState state;
    state.mode = o.mode;
    state.level = o.level;
    state.flip = o.flip;
    state.assist = shared.assist.get();
    // A decoded picture is recoloured in its own memory and written as it is;
    // a metafile is drawn into the one frame written.
    QImage frame = pictures::TakePixels(loaded.picture);
    QString error;
    vision::ColourHighlight highlight;
    if (o.highlight) {
        // A metafile's original is its drawing before the frame stages.
        std::optional<Image> drawn;
        if (frame.isNull() &&
            !(drawn = pictures::RenderPicture(*loaded.picture, pictures::kScreenDpi,
                                              pictures::kScreenDpi, &error)))
            return {QStringLiteral("%1: %2").arg(input, error).toStdString()};
        // The distances are measured before the frame is made in place; a
        // point outside the picture is the caller's mistake.
        const ConstImageView original = drawn ? drawn->View() : pictures::ViewOf(frame);
        const PixelPoint at = o.highlight->point;
        if (std::string problem = PointProblem(at, original.width, original.height, picture);
            !problem.empty())
            return {std::move(problem), kExitUsage};
        highlight = vision::ColourHighlight(original, original.row(at.y)[at.x] & 0xFFFFFFu,
                                            shared.highlightThreads);
    }
    if (!frame.isNull())
        pictures::MakeFrameInPlace(frame, state, special, said);
    else if (!pictures::RenderFrameInto(frame, *loaded.picture, pictures::kScreenDpi,
                                        pictures::kScreenDpi, state, special, said, &error))
        return {QStringLiteral("%1: %2").arg(input, error).toStdString()};
    if (o.highlight) {
        const ImageView view = pictures::ViewOf(frame);
        if (!highlight.Apply(view, view, o.highlight->tolerance, o.flip))
            return {picture + ": the frame's size differs from the picture's; nothing written"};
    }

    const QString written = WriteImage(frame, output, o.Writing());
    if (!written.isEmpty())
        return {written.toStdString()};
    // The frame is written as the viewer shows it, but a page whose map could
    // not be used is not read: a script must not take it for a reading.
    const int page = special.PicNumber();
    if (o.NeedsKey() && o.level > 0 && page >= 0 && page < special::kPageNotRecognised &&
        !special.MapLoaded())
        return {picture + ": the map of page " + std::to_string(page) +
                " could not be used; the frame was written without it"};
    return {};
}

void RunRead(const ReadOptions& o, Context& context)
{
    const bool batch = IsBatchOutput(o.pictures, o.output);
    if (o.figure) {
        if (batch)
            return context.Fail("--figure reads one picture at a time", kExitUsage);
        return RunFigureRead(o.pictures.front(), o.output, o.levelGiven ? o.level : 2, o.flip,
                             context);
    }
    const auto key = o.NeedsKey() ? ChooseMapKey(o.book.mapKey, context)
                                  : std::optional<std::string>(special::kDefaultMapKey);
    if (!key)
        return;
    Shared shared{*key, nullptr, &context.Budget()};
    if (!o.assist.empty() && o.level > 0)
        shared.assist = vision::BuildAssistTable(*vision::ParseDeficiency(o.assist), o.level);

    if (!batch) {
        // One picture: -o names the output file.
        const QString output = QString::fromStdString(o.output);
        if (const QString problem = FormatProblem(output, o.Writing()); !problem.isEmpty())
            return context.Fail(problem.toStdString(), kExitUsage);
        special::SpecialReading special;
        special.SetBookFolder(o.book.FolderFor(o.pictures.front()));
        MessageLog said;
        const Failure failure = ReadPicture(o, shared, o.pictures.front(), output, special, said);
        context.Relay(said);
        if (!failure.reason.empty())
            context.Fail(failure.reason, failure.code);
        return;
    }

    const BatchPlan plan = PlanBatch(o.pictures, QString::fromStdString(o.output),
                                     QByteArray::fromStdString(o.format));
    if (!plan.error.isEmpty())
        return context.Fail(plan.error.toStdString(), kExitUsage);
    if (plan.items.empty())
        return context.Fail("no pictures to read", kExitNotFound);
    // The pictures of a batch are already spread over the cores.
    shared.highlightThreads = 1;
    RunBatch(
        plan.items, o.batch,
        [&](const BatchItem& item, BookReadings& books, MessageLog& said) {
            const std::string picture = QFile::encodeName(item.input).toStdString();
            special::SpecialReading& special = books.For(o.book.FolderFor(picture));
            // In a batch a point outside one picture fails that picture only.
            return ReadPicture(o, shared, picture, item.output, special, said).reason;
        },
        context);
}

} // namespace

void AddReadCommand(CLI::App& app, Context& context)
{
    auto options = std::make_shared<ReadOptions>();
    CLI::App* read = app.add_subcommand(
        "read", "Recolour pictures as the viewer would draw them and write the results.");
    read->add_option("PICTURE", options->pictures,
                     "Pictures (BMP, GIF, JPEG, PNG, ...) or folders of pictures to read")
        ->required();
    read->add_option("-o,--output", options->output,
                     "Output file, its extension naming the format (png, bmp, ppm, ...); with "
                     "several pictures or a folder, the folder the outputs go to, each at its "
                     "input's path")
        ->required();
    read->add_option("--mode", options->mode,
                     "Reading mode: 0 direct, 1 special format, 2-3 reserved (as 1), "
                     "4 numbering, 5 map extraction")
        ->check(CLI::Range(0, 5))
        ->capture_default_str();
    read->add_option("--level", options->level,
                     "Enhancement level: 0 the picture as loaded, 1-4 increasing strength")
        ->check(CLI::Range(0, 4))
        ->capture_default_str();
    read->add_flag("--flip", options->flip, "Turn the picture by 180 degrees");
    read->add_option("--assist", options->assist,
                     "Assist reading for a reader type, instead of direct reading (mode 0 "
                     "only): protan (red-weak, red-blind) or deutan (green-weak, green-blind)")
        ->check(CLI::IsMember({"protan", "deutan"}));
    read->add_option("--format", options->format,
                     "Output format (default: the output's extension; in a batch the input's "
                     "own, PNG where that cannot be written)")
        ->check(CLI::IsMember({"png", "jpg", "bmp", "ppm", "webp"}));
    read->add_option("--png-level", options->pngLevel,
                     "PNG compression level, 0-9, 9 the smallest file (default: chosen for "
                     "speed, no larger than the usual default)")
        ->check(CLI::Range(0, 9));
    read->add_flag("--figure", options->figure,
                   "Find the plate's hidden figure and recolour it red-type, a second figure "
                   "blue-type (level 2 unless --level is given; exit 3 when none is found; one "
                   "picture at a time)")
        ->excludes("--mode");
    read->add_option("--highlight", options->highlightText,
                     "Highlight similar colours: X,Y is a pixel of the original picture (0,0 "
                     "the top left, before any --flip); every pixel whose original colour lies "
                     "within TOL (CIEDE2000, 1-50, default 10, counted in quarters: a TOL "
                     "between two counts as the lower) of that pixel's keeps its "
                     "colour in the frame, the others are greyed and lightened. With several "
                     "pictures the same X,Y is used for each, and a picture it lies outside "
                     "fails")
        ->type_name("X,Y[,TOL]")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::string error;
                return ParseHighlight(text, &error) ? std::string() : error;
            },
            "", "X,Y[,TOL]"))
        ->excludes("--figure");
    options->book.Add(read);
    options->batch.Add(read);
    read->callback([options, read, &context] {
        if (!options->assist.empty() && options->mode != frame::kDirectReading)
            throw CLI::ValidationError("--assist", "acts in reading mode 0 only");
        options->levelGiven = read->count("--level") > 0;
        if (!options->highlightText.empty())
            options->highlight = ParseHighlight(options->highlightText, nullptr);
        RunRead(*options, context);
    });
}

} // namespace vantrel::cli
