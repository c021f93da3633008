#include "cli/bookoptions.h"
#include "cli/commands.h"
#include "cli/context.h"
#include "cli/figurecommands.h"
#include "core/exitcodes.h"
#include "picture/picture.h"
#include "special/fingerprints.h"
#include "special/mapfile.h"
#include "special/specialreading.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::cli {
namespace {

struct PictureOptions {
    std::string picture;
    BookOptions book;
};

// The book set up for `o` and its picture rendered, or nothing after reporting.
std::optional<Image> Prepare(const PictureOptions& o, special::SpecialReading& special,
                             Context& context)
{
    if (!o.book.Apply(special, o.picture, context, false))
        return std::nullopt;
    return LoadFrame(o.picture, context);
}

// Whether every value of data.dat was read and its records are whole, so
// that record numbers line up with the pages.
bool Intact(const special::FingerprintTable& table)
{
    return !table.truncated && !table.stoppedAtBadValue &&
           table.valueCount % special::kSampleCount == 0;
}

constexpr int kCapMegabytes = int(special::kMaxFingerprintBytes >> 20);

// What is wrong with a data.dat that is not intact, for a message.
std::string Damage(const special::FingerprintTable& table)
{
    if (table.truncated)
        return "is larger than the " + std::to_string(kCapMegabytes) +
               " MB that are read; nothing beyond it is ever recognised";
    if (table.stoppedAtBadValue)
        return "holds a value that is not hexadecimal after " + std::to_string(table.valueCount) +
               " values; nothing after it is read";
    return "ends in a record cut short";
}

// The page number of `page` (100: no record matches), or nothing after
// reporting a data.dat that cannot be read, where the viewer would go on with
// page 0.
std::optional<int> Identify(special::SpecialReading& special, ConstImageView page, Context& context,
                            std::string_view advice = {})
{
    MessageLog said;
    const int number = special.IdentifyPage(page, said);
    if (said.Entries().empty())
        return number;
    context.Fail(special.FingerprintPath().string(), said, advice);
    return std::nullopt;
}

void RunNumber(const PictureOptions& o, Context& context)
{
    special::SpecialReading special;
    const auto frame = Prepare(o, special, context);
    if (!frame)
        return;
    const std::string path = special.FingerprintPath().string();
    // A record appended after a damaged one would not get the number of its page.
    special::FingerprintFile file;
    const special::FingerprintTable* table = file.Read(special.BookFolder());
    if (table != nullptr && !Intact(*table))
        return context.Fail(path + " " + Damage(*table) + "; mend it first, nothing was written");
    MessageLog said;
    if (!special.AppendFingerprint(frame->View(), said))
        return context.Fail("no fingerprint written to " + path, said);

    // The record number is the position of the record just appended.
    table = file.Read(special.BookFolder());
    if (table == nullptr || !Intact(*table) || table->valueCount == 0)
        return context.Fail("fingerprint appended, but " + path + " cannot be read back whole");
    const std::size_t number = table->valueCount / special::kSampleCount - 1;
    if (number >= std::size_t(special::kMaxRecords))
        std::cerr << "vantrel-cli: warning: only the first " << special::kMaxRecords
                  << " records take part in identification; this page will not be recognised\n";
    std::cout << number << '\n';
}

void RunIdentify(const PictureOptions& o, Context& context)
{
    special::SpecialReading special;
    const auto frame = Prepare(o, special, context);
    if (!frame)
        return;
    const auto page = Identify(special, frame->View(), context);
    if (!page)
        return;
    // A damaged data.dat may hide the page's record: say so beside the number.
    special::FingerprintFile file;
    if (const special::FingerprintTable* table = file.Read(special.BookFolder());
        table != nullptr && !Intact(*table))
        std::cerr << "vantrel-cli: warning: " << special.FingerprintPath().string() << ' '
                  << Damage(*table) << '\n';
    std::cout << *page << '\n';
    if (*page == special::kPageNotRecognised)
        context.exitCode = kExitNotFound;
}

struct BuildOptions {
    std::string original;
    std::string marked;
    std::optional<int> number;
    bool automatic = false;
    BookOptions book;
};

void RunBuild(const BuildOptions& o, Context& context)
{
    special::SpecialReading special;
    if (!o.book.Apply(special, o.original, context))
        return;
    const auto original = LoadFrame(o.original, context);
    if (!original)
        return;
    if (o.automatic == !o.marked.empty())
        return context.Fail("map build takes either MARKED or --auto");
    const auto marked = o.automatic ? MarkedFromFigure(*original, o.original, context)
                                    : LoadFrame(o.marked, context);
    if (!marked)
        return;

    int number = 0;
    if (o.number) {
        number = *o.number;
    } else {
        // A map belongs to the fingerprint of its page: take the page's record.
        constexpr std::string_view kAdvice = "; number the page first, or give --number";
        const auto page = Identify(special, original->View(), context, kAdvice);
        if (!page)
            return;
        if (*page == special::kPageNotRecognised)
            return context.Fail(o.original + " matches no record of " +
                                special.FingerprintPath().string() + std::string(kAdvice));
        number = *page;
    }

    MessageLog said;
    if (!special.WriteMap(number, original->View(), marked->View(), said))
        return context.Fail("no map written for " + o.original, said);
    context.Relay(said);
    std::cout << special.MapPath(number).string() << '\n';
}

struct ShowOptions {
    std::string file;
    int page = 0;
    KeyOption mapKey;
};

void RunShow(const ShowOptions& o, Context& context)
{
    const auto key = ChooseMapKey(o.mapKey, context);
    if (!key)
        return;
    // No picture here: the largest picture the program draws bounds the map.
    const auto capacity = std::size_t(pictures::kMaxPictureBytes / 4) + special::kTrailerMax;
    std::vector<std::uint32_t> map;
    MessageLog said;
    if (!special::ReadMapFile(o.file, o.page, *key, capacity, map, said))
        return context.Fail(o.file, said);
    for (const std::uint32_t e : map)
        std::cout << e << '\n';
}

} // namespace

void AddBookCommands(CLI::App& app, Context& context)
{
    auto number = std::make_shared<PictureOptions>();
    CLI::App* n = app.add_subcommand(
        "number",
        "Append the picture's fingerprint to the book's data.dat; print its record number.");
    n->add_option("PICTURE", number->picture, "Page to number")->required();
    number->book.Add(n);
    n->callback([number, &context] { RunNumber(*number, context); });

    auto identify = std::make_shared<PictureOptions>();
    CLI::App* i = app.add_subcommand(
        "identify", "Print the page number of a picture: 0-99 its data.dat record, 100 none.");
    i->add_option("PICTURE", identify->picture, "Page to identify")->required();
    identify->book.Add(i);
    i->callback([identify, &context] { RunIdentify(*identify, context); });

    CLI::App* map = app.add_subcommand("map", "Build or inspect map files.");
    map->require_subcommand(1);

    auto build = std::make_shared<BuildOptions>();
    CLI::App* b = map->add_subcommand(
        "build", "Write the map of a marked copy as map<K+1>.dat in the book folder.");
    b->add_option("ORIGINAL", build->original, "The page as scanned")->required();
    b->add_option("MARKED", build->marked,
                  "Its copy with the figure painted pure red (FF0000) or pure blue (0000FF)");
    b->add_flag("--auto", build->automatic,
                "No marked copy: mark the figure found on the page red, a second figure blue "
                "(exit 3 when none is found)");
    b->add_option("--number", build->number,
                  "Map number K (default: the page ORIGINAL is identified as in data.dat)")
        ->check(CLI::Range(0, special::kMapNumbers - 1));
    build->book.Add(b);
    b->callback([build, &context] { RunBuild(*build, context); });

    auto show = std::make_shared<ShowOptions>();
    CLI::App* s = map->add_subcommand("show", "Print the deciphered entries of a map file.");
    s->add_option("MAPFILE", show->file, "Map file")->required();
    s->add_option("--page", show->page, "Page the map is for (0-99)")->required();
    show->mapKey.Add(s, "map-key",
                     "Map key, 8 printable ASCII characters (default: $VANTREL_MAP_KEY, else the "
                     "built-in key)");
    s->callback([show, &context] { RunShow(*show, context); });
}

} // namespace vantrel::cli
