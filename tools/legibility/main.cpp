// vantrel-legibility: how legible the hidden figure of each plate is to
// simulated protan, deutan and colour-normal viewers, unprocessed and after
// every recolouring method and level; then a summary per plate kind and the
// targets of assist reading. Reads folders laid out as PLATE.png|jpg with
// masks/PLATE_mask.png and masks/PLATE_seg.png.
#include "picture/headless.h"
#include "tools/legibility/methods.h"
#include "tools/legibility/platefolder.h"
#include "tools/legibility/report.h"

#include <CLI/CLI.hpp>

#include <QGuiApplication>

#include <iostream>
#include <sstream>

namespace {

using namespace vantrel;
using namespace vantrel::legibility;

struct Options {
    std::vector<std::string> folders;
    std::vector<std::string> methods; // empty: all
    bool quiet = false;
    // Alternative assist parameters, for measuring; all five or none.
    std::vector<float> tune;
};

std::vector<Row> Measure(const std::vector<Plate>& plates, const std::vector<Method>& methods)
{
    const vision::Matrix3 sims[2][2] = {{vision::VienotMatrix(vision::Deficiency::Protan),
                                         vision::MachadoMatrix(vision::Deficiency::Protan, 1.0f)},
                                        {vision::VienotMatrix(vision::Deficiency::Deutan),
                                         vision::MachadoMatrix(vision::Deficiency::Deutan, 1.0f)}};
    std::vector<Row> rows;
    for (const Plate& plate : plates) {
        const vision::PlateTruth truth = plate.Truth();
        const ConstImageView original{plate.pixels.data(), plate.width, plate.height};
        const double normalBefore = vision::MeasureSeparation(original, truth, nullptr).dprime;
        double before[2][2];
        for (int t = 0; t < 2; ++t)
            for (int m = 0; m < 2; ++m)
                before[t][m] = vision::MeasureSeparation(original, truth, &sims[t][m]).dprime;
        std::vector<std::uint32_t> out;
        for (const Method& method : methods)
            for (int t = 0; t < 2; ++t) {
                const auto reader =
                    t == 0 ? vision::Deficiency::Protan : vision::Deficiency::Deutan;
                out = plate.pixels;
                method.apply({out.data(), plate.width, plate.height}, reader);
                for (auto& p : out)
                    p &= 0x00FFFFFFu;
                const ConstImageView view{out.data(), plate.width, plate.height};
                Row r;
                r.plate = &plate;
                r.method = method.name;
                r.level = method.level;
                r.reader = reader;
                r.vienot = vision::MeasureSeparation(view, truth, &sims[t][0]);
                r.machado = vision::MeasureSeparation(view, truth, &sims[t][1]);
                r.normal = vision::MeasureSeparation(view, truth, nullptr).dprime;
                r.normalBefore = normalBefore;
                r.vienotBefore = before[t][0];
                r.machadoBefore = before[t][1];
                r.paper = vision::MeasurePaperGuard(original, view, truth);
                rows.push_back(r);
            }
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    vantrel::pictures::PrepareHeadless();
    QGuiApplication qtApp(argc, argv);

    CLI::App app{"Figure legibility of plates for simulated protan, deutan and colour-normal "
                 "viewers, per recolouring method and level.",
                 "vantrel-legibility"};
    Options o;
    app.add_option("FOLDERS", o.folders,
                   "Plate folders: pictures with masks/<plate>_mask.png and masks/<plate>_seg.png")
        ->required();
    app.add_option("--methods", o.methods, "Only these methods (none, direct, assist)")
        ->delimiter(',');
    app.add_flag("-q,--quiet", o.quiet, "Summaries and targets only, no line per plate");
    app.add_option("--tune", o.tune,
                   "Measure assist with GAIN,ANGLE,CHROMA_LOW,CHROMA_HIGH,VIEWER_SPACE (0 or 1) "
                   "(level 2; other levels scale the gain as shipped)")
        ->delimiter(',')
        ->expected(5);
    CLI11_PARSE(app, argc, argv);

    vision::AssistParams tuning;
    if (!o.tune.empty())
        tuning = {o.tune[0], o.tune[1], o.tune[2], o.tune[3],
                  o.tune[4] != 0 ? vision::Deficiency::Protan : vision::Deficiency::None};
    std::vector<Method> methods = DefaultMethods(o.tune.empty() ? nullptr : &tuning);
    if (!o.methods.empty())
        std::erase_if(methods, [&](const Method& m) {
            return std::find(o.methods.begin(), o.methods.end(), m.name) == o.methods.end();
        });

    int misses = 0;
    for (const std::string& folder : o.folders) {
        std::vector<std::string> problems;
        const std::vector<Plate> plates = ReadPlateFolder(folder, problems);
        for (const std::string& p : problems)
            std::cerr << "vantrel-legibility: " << p << '\n';
        if (plates.empty()) {
            std::cerr << "vantrel-legibility: " << folder << ": no plate with masks\n";
            misses += 1;
            continue;
        }
        const std::vector<Row> rows = Measure(plates, methods);
        if (!o.quiet) {
            std::cout << "\n== " << folder << ": " << plates.size() << " plates\n";
            PrintRowHeader(std::cout);
            for (const Row& r : rows)
                PrintRow(std::cout, r);
        }
        PrintSummary(std::cout, folder, rows);
        misses += PrintTargets(std::cout, folder, rows);
    }
    return misses == 0 ? 0 : 2;
}
