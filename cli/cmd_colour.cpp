#include "cli/bookoptions.h"
#include "cli/commands.h"
#include "cli/context.h"
#include "cli/pixelpoint.h"
#include "vision/colourname.h"

#include <cstdio>
#include <memory>
#include <string>

namespace vantrel::cli {
namespace {

struct ColourOptions {
    std::string picture;
    PixelPoint point;
};

void RunColour(const ColourOptions& o, Context& context)
{
    // The picture as loaded: the pixel's own colour, never a recoloured one.
    const auto original = LoadFrame(o.picture, context);
    if (!original)
        return;
    if (const std::string problem =
            PointProblem(o.point, original->width, original->height, o.picture);
        !problem.empty())
        return context.Fail(problem, kExitUsage);
    const std::uint32_t pixel = original->at(o.point.x, o.point.y) & 0xFFFFFFu;
    std::printf("%s\n", vision::DescribePixel(pixel, context.language).c_str());
}

} // namespace

void AddColourCommand(CLI::App& app, Context& context)
{
    auto options = std::make_shared<ColourOptions>();
    CLI::App* c = app.add_subcommand(
        "colour", "Name the colour of one pixel of a picture, with its hex and CIELAB values "
                  "(in the language of --lang).");
    c->alias("color");
    c->add_option("PICTURE", options->picture, "Picture (BMP, GIF, JPEG, PNG, ...)")->required();
    c->add_option("X", options->point.x,
                  "Column of the pixel, 0 at the left (exit 2 when outside the picture)")
        ->required();
    c->add_option("Y", options->point.y, "Row of the pixel, 0 at the top")->required();
    c->footer("Prints one line: the colour's name, #RRGGBB and CIELAB (D65), for example\n"
              "  深红  #8B0000  L 28.1 a 51.0 b 41.3\n"
              "The pixel is read from the picture as loaded, before any recolouring.\n\n" +
              std::string(kExitStatusHelp) + " A pixel outside the picture is bad usage.");
    c->callback([options, &context] { RunColour(*options, context); });
}

} // namespace vantrel::cli
