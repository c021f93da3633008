#include "cli/bookoptions.h"

#include "cli/context.h"
#include "core/exitcodes.h"
#include "picture/framerender.h"
#include "special/keys.h"
#include "special/mapfile.h"

#include <QFile>
#include <QString>

#include <filesystem>

namespace vantrel::cli {

void BookOptions::Add(CLI::App* command)
{
    command->add_option("--book", book,
                        "Book folder holding data.dat and the map files (default: the "
                        "picture's own folder)");
    command
        ->add_option("--base-point", basePoint,
                     "Recognition base point: pixel index of the first fingerprint sample")
        ->check(CLI::Range(special::kMinBasePoint, special::kMaxBasePoint))
        ->capture_default_str();
    mapKey.Add(command, "map-key",
               "Map key, 8 printable ASCII characters (default: $VANTREL_MAP_KEY, else the "
               "built-in key)");
}

std::optional<std::string> ChooseMapKey(const KeyOption& given, Context& context)
{
    std::optional<std::string> option;
    if (!given.Read(option, context))
        return std::nullopt;
    // The command line has no stored setting; an unusable environment value is
    // an error here rather than passed over, since a batch run must not
    // silently write maps under another key.
    const special::ResolvedKey key = special::ResolveMapKey(
        special::KeyCandidates::Read(option, std::nullopt, special::kMapKeyVariable));
    if (!key.usable || !key.ignored.empty()) {
        // The key is a secret: say what is wrong with it, never echo it.
        const special::KeySource source = key.usable ? key.ignored.front() : key.source;
        context.Fail(special::DescribeMapKeySource(source) +
                         " must be exactly 8 printable ASCII characters",
                     kExitUsage);
        return std::nullopt;
    }
    return key.key;
}

std::filesystem::path BookOptions::FolderFor(const std::string& picture) const
{
    if (book)
        return *book;
    std::error_code ec;
    return std::filesystem::absolute(std::filesystem::path(picture), ec).parent_path();
}

bool BookOptions::Apply(special::SpecialReading& special, const std::string& picture,
                        Context& context, bool needsKey) const
{
    const auto key = needsKey ? ChooseMapKey(mapKey, context)
                              : std::optional<std::string>(special::kDefaultMapKey);
    if (!key)
        return false;
    special.SetBookFolder(FolderFor(picture));
    special.SetBasePoint(basePoint);
    special.SetMapKey(*key);
    return true;
}

std::optional<Image> LoadFrame(const std::string& path, Context& context)
{
    // The name as the system gives it: it need not be UTF-8.
    const QString input = QFile::decodeName(path.c_str());
    pictures::LoadResult loaded = pictures::LoadPicturePath(path, context.Budget());
    if (!loaded.picture) {
        context.Fail(loaded.error.toStdString());
        return std::nullopt;
    }
    QString error;
    auto frame = pictures::RenderPicture(*loaded.picture, pictures::kScreenDpi,
                                         pictures::kScreenDpi, &error);
    if (!frame)
        context.Fail(QStringLiteral("%1: %2").arg(input, error).toStdString());
    return frame;
}

} // namespace vantrel::cli
