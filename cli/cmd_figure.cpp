#include "cli/bookoptions.h"
#include "cli/commands.h"
#include "cli/context.h"
#include "cli/figurecommands.h"
#include "cli/outputfile.h"
#include "figure/finder.h"
#include "frame/stages.h"
#include "special/mapfile.h"
#include "special/recolour.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <memory>

namespace vantrel::cli {
namespace {

static_assert(figure::kFigureMark == special::kMaskRed &&
                  figure::kSecondFigureMark == special::kMaskBlue,
              "a found figure is recoloured red-type, a second figure blue-type");

// The figure of `frame`, or nothing after saying why on stderr.
std::optional<figure::FigureResult> Find(ConstImageView frame, const std::string& name,
                                         Context& context)
{
    figure::FigureResult found = figure::FindFigure(frame);
    if (!found.found) {
        context.Fail(name + ": " + found.reason, kNoFigureExit);
        return std::nullopt;
    }
    return found;
}

std::string Sureness(const figure::FigureResult& found)
{
    char text[160];
    std::snprintf(text, sizeof text, "figure found, confidence %.2f%s", found.confidence,
                  found.secondFound ? "; a second figure too" : "");
    return text;
}

struct FigureOptions {
    std::string picture;
    std::string output;
};

void RunFigure(const FigureOptions& o, Context& context)
{
    const auto frame = LoadFrame(o.picture, context);
    if (!frame)
        return;
    const auto found = Find(frame->View(), o.picture, context);
    if (!found)
        return;
    QImage mask(found->width, found->height, QImage::Format_Grayscale8);
    for (int y = 0; y < found->height; ++y)
        std::copy_n(found->mask.data() + std::size_t(y) * found->width, found->width,
                    mask.scanLine(y));
    const QString written = WriteImage(mask, QString::fromStdString(o.output));
    if (!written.isEmpty())
        return context.Fail(written.toStdString());
    std::printf("%s\n", Sureness(*found).c_str());
}

} // namespace

void RunFigureRead(const std::string& picture, const std::string& output, int level, bool flip,
                   Context& context)
{
    auto frame = LoadFrame(picture, context);
    if (!frame)
        return;
    const auto found = Find(frame->View(), picture, context);
    if (!found)
        return;
    special::RecolourMask(level, frame->pixels.data(), frame->pixels.size(), found->mask.data());
    if (flip)
        frame::Flip(frame->View());
    const QString written =
        WriteImage(pictures::ToQImage(frame->View()), QString::fromStdString(output));
    if (!written.isEmpty())
        return context.Fail(written.toStdString());
    std::printf("%s\n", Sureness(*found).c_str());
}

std::optional<Image> MarkedFromFigure(const Image& page, const std::string& name, Context& context)
{
    const auto found = Find(page.View(), name, context);
    if (!found)
        return std::nullopt;
    Image marked = page;
    for (std::size_t i = 0; i < marked.pixels.size(); ++i) {
        if (found->mask[i] == figure::kFigureMark)
            marked.pixels[i] = special::kMarkRed;
        else if (found->mask[i] == figure::kSecondFigureMark)
            marked.pixels[i] = special::kMarkBlue;
    }
    // stdout keeps the one line map building prints: the map's path.
    std::fprintf(stderr, "%s: %s\n", name.c_str(), Sureness(*found).c_str());
    return marked;
}

void AddFigureCommand(CLI::App& app, Context& context)
{
    auto options = std::make_shared<FigureOptions>();
    CLI::App* f = app.add_subcommand(
        "figure", "Find the hidden figure of a plate and write its mask (exit 3: none found).");
    f->add_option("PICTURE", options->picture, "Picture of a plate")->required();
    f->add_option("-o,--output", options->output,
                  "Mask to write, the picture's size: 255 on the figure's dots, 64 on a second "
                  "figure's, 0 elsewhere (PNG keeps the values exact)")
        ->required();
    f->callback([options, &context] { RunFigure(*options, context); });
}

} // namespace vantrel::cli
