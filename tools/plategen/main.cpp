// vantrel-plategen: draws the plates of the sample book with their marked
// copies, single plates, and side-by-side pictures for the documentation.
#include "picture/headless.h"
#include "special/specialreading.h"
#include "tools/plategen/compose.h"
#include "tools/plategen/figures.h"
#include "tools/plategen/kinds.h"
#include "tools/plategen/plate.h"
#include "tools/plategen/prng.h"

#include <CLI/CLI.hpp>

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>
#include <iostream>
#include <memory>

namespace {

using namespace vantrel::plategen;

// A failure: one line on stderr and a non-zero exit status.
struct Failure {
    std::string text;
};

void WritePng(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure{path.toStdString() + ": cannot write: " + file.errorString().toStdString()};
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        throw Failure{path.toStdString() + ": cannot write: " + writer.errorString().toStdString()};
    }
    if (!file.commit())
        throw Failure{path.toStdString() + ": cannot write: " + file.errorString().toStdString()};
}

QImage ReadPicture(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw Failure{path.toStdString() + ": " + reader.errorString().toStdString()};
    return image.convertToFormat(QImage::Format_RGB32);
}

void EnsureFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw Failure{folder.toStdString() + ": cannot create the folder"};
}

struct BookOptions {
    std::string plates;
    std::string marked;
    std::uint64_t seed = 2026;
    int basePoint = vantrel::special::kDefaultBasePoint;
};

void RunBook(const BookOptions& o)
{
    const std::vector<PlateDesign> designs = BookDesigns(o.seed);
    std::vector<PlatePictures> drawn;
    for (const PlateDesign& d : designs) {
        drawn.push_back(DrawPlate(d));
        const std::string problem = CheckPlate(drawn.back(), o.basePoint);
        if (!problem.empty())
            throw Failure{d.name + ": " + problem};
    }
    // Identification takes the first record that matches, so two plates with
    // one fingerprint would read as the same page.
    for (std::size_t a = 0; a < drawn.size(); ++a)
        for (std::size_t b = a + 1; b < drawn.size(); ++b)
            if (Fingerprint(drawn[a].plate, o.basePoint) ==
                Fingerprint(drawn[b].plate, o.basePoint))
                throw Failure{designs[a].name + " and " + designs[b].name +
                              " have the same fingerprint; choose another seed"};
    // Everything checked: only now is anything written.
    const QString plates = QString::fromStdString(o.plates);
    const QString marked = QString::fromStdString(o.marked);
    EnsureFolder(plates);
    EnsureFolder(marked);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const QString name = QString::fromStdString(designs[i].name);
        WritePng(drawn[i].plate, QDir(plates).filePath(name + ".png"));
        WritePng(drawn[i].marked, QDir(marked).filePath(name + "_marked.png"));
        std::cout << designs[i].name << ".png: " << designs[i].figure << " (" << drawn[i].redPixels
                  << " red-marked, " << drawn[i].bluePixels << " blue-marked pixels)\n";
    }
}

struct PlateOptions {
    std::string output;
    std::string marked;
    std::string figure = "8";
    std::string type = "red";
    std::uint64_t seed = 1;
    int basePoint = vantrel::special::kDefaultBasePoint;
};

void RunPlate(const PlateOptions& o)
{
    PlateDesign d;
    d.seed = o.seed;
    const MarkType type = o.type == "blue" ? MarkType::Blue : MarkType::Red;
    d.palette = type == MarkType::Red ? RedOnGreen() : BlueOnViolet();
    const QPointF centre(d.size / 2.0, d.size / 2.0);
    if (o.figure == "path") {
        SplitMix64 rng(o.seed ^ 0x5A5A5A5A5A5A5A5Aull);
        d.parts.push_back({WindingPath(rng, centre, d.size * 0.465), 30.0, type});
    } else {
        for (char c : o.figure)
            if (c < '0' || c > '9')
                throw Failure{"--figure takes digits or the word path"};
        for (const QPainterPath& p : NumberPaths(o.figure, centre, d.size * 0.44))
            d.parts.push_back({p, 34.0, type});
    }
    const PlatePictures drawn = DrawPlate(d);
    const std::string problem = CheckPlate(drawn, o.basePoint);
    if (!problem.empty())
        throw Failure{problem};
    WritePng(drawn.plate, QString::fromStdString(o.output));
    if (!o.marked.empty())
        WritePng(drawn.marked, QString::fromStdString(o.marked));
}

struct ComposeOptions {
    std::string output;
    std::vector<std::string> panels; // picture, caption, picture, caption, ...
};

void RunCompose(const ComposeOptions& o)
{
    if (o.panels.empty() || o.panels.size() % 2 != 0)
        throw Failure{"compose takes pairs of PICTURE CAPTION"};
    std::vector<Panel> panels;
    for (std::size_t i = 0; i < o.panels.size(); i += 2)
        panels.push_back({ReadPicture(QString::fromStdString(o.panels[i])),
                          QString::fromStdString(o.panels[i + 1])});
    WritePng(Compose(panels), QString::fromStdString(o.output));
}

} // namespace

int main(int argc, char** argv)
{
    vantrel::pictures::PrepareHeadless();
    QGuiApplication qtApp(argc, argv);

    CLI::App app{"Draws colour-vision style plates with their marked copies.", "vantrel-plategen"};
    app.require_subcommand(1);

    auto book = std::make_shared<BookOptions>();
    CLI::App* bookCmd = app.add_subcommand(
        "book",
        "Draw the sample book: plate01.png ... and their marked copies plateNN_marked.png.");
    bookCmd->add_option("--plates", book->plates, "Folder for the plates")->required();
    bookCmd->add_option("--marked", book->marked, "Folder for the marked copies")->required();
    bookCmd->add_option("--seed", book->seed, "Seed of the whole book")->capture_default_str();
    bookCmd->add_option("--base-point", book->basePoint, "Base point the plates must differ at")
        ->check(CLI::Range(vantrel::special::kMinBasePoint, vantrel::special::kMaxBasePoint))
        ->capture_default_str();

    auto plate = std::make_shared<PlateOptions>();
    CLI::App* plateCmd = app.add_subcommand("plate", "Draw one plate (and its marked copy).");
    plateCmd->add_option("-o,--output", plate->output, "PNG file for the plate")->required();
    plateCmd->add_option("--marked", plate->marked, "PNG file for the marked copy");
    plateCmd->add_option("--figure", plate->figure, "Digits, or the word path")
        ->capture_default_str();
    plateCmd->add_option("--type", plate->type, "Mark type of the figure")
        ->check(CLI::IsMember({"red", "blue"}))
        ->capture_default_str();
    plateCmd->add_option("--seed", plate->seed, "Seed")->capture_default_str();
    plateCmd->add_option("--base-point", plate->basePoint, "Base point the samples must fit at")
        ->check(CLI::Range(vantrel::special::kMinBasePoint, vantrel::special::kMaxBasePoint))
        ->capture_default_str();

    auto compose = std::make_shared<ComposeOptions>();
    CLI::App* composeCmd =
        app.add_subcommand("compose", "Put pictures side by side, each with a caption under it.");
    composeCmd->add_option("-o,--output", compose->output, "PNG file to write")->required();
    composeCmd->add_option("PANELS", compose->panels, "PICTURE CAPTION [PICTURE CAPTION ...]")
        ->required();

    auto kinds = std::make_shared<KindsOptions>();
    CLI::App* kindsCmd = app.add_subcommand(
        "kinds", "Draw plates of every kind with their figure masks and dot labels: "
                 "<kind>_<i>.png, .jpg and masks/<kind>_<i>_mask.png, _seg.png.");
    kindsCmd->add_option("FOLDER", kinds->folder, "Folder to write into")->required();
    kindsCmd->add_option("--count", kinds->count, "Plates of each kind")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    kindsCmd->add_option("--seed", kinds->seed, "Seed of the whole set")->capture_default_str();
    kindsCmd->add_option("--size", kinds->size, "Side of each plate in pixels")
        ->check(CLI::Range(160, 2000))
        ->capture_default_str();

    try {
        app.parse(argc, argv);
        if (bookCmd->parsed())
            RunBook(*book);
        else if (plateCmd->parsed())
            RunPlate(*plate);
        else if (composeCmd->parsed())
            RunCompose(*compose);
        else if (kindsCmd->parsed()) {
            const std::string problem = WriteKinds(*kinds);
            if (!problem.empty())
                throw Failure{problem};
        }
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const Failure& f) {
        std::cerr << "vantrel-plategen: " << f.text << '\n';
        return 1;
    }
    return 0;
}
