#include "cli/bookoptions.h"

#include "cli/context.h"
#include "special/mapfile.h"
#include "view/framerender.h"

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
    command->add_option("--map-key", mapKey,
                        "Map key, 8 printable ASCII characters (default: $VANTREL_MAP_KEY, "
                        "else the built-in key)");
}

std::optional<std::string> ChooseMapKey(const std::optional<std::string>& option, Context& context)
{
    const std::string key = option ? *option : special::MapKeyFromEnvironment();
    if (!special::IsValidMapKey(key)) {
        // The key is a secret: say what is wrong with it, never echo it.
        context.Fail(std::string(option ? "--map-key" : special::kMapKeyVariable) +
                     " must be exactly 8 printable ASCII characters (it has " +
                     std::to_string(key.size()) + " bytes)");
        return std::nullopt;
    }
    return key;
}

bool BookOptions::Apply(special::SpecialReading& special, const std::string& picture,
                        Context& context, bool needsKey) const
{
    const auto key = needsKey ? ChooseMapKey(mapKey, context)
                              : std::optional<std::string>(special::kDefaultMapKey);
    if (!key)
        return false;
    std::error_code ec;
    const std::filesystem::path folder =
        book ? std::filesystem::path(*book)
             : std::filesystem::absolute(std::filesystem::path(picture), ec).parent_path();
    special.SetBookFolder(folder);
    special.SetBasePoint(basePoint);
    special.SetMapKey(*key);
    return true;
}

std::optional<view::FrameBuffer> LoadFrame(const std::string& path, Context& context)
{
    const QString input = QString::fromStdString(path);
    view::LoadResult loaded = view::LoadPictureFile(input);
    if (!loaded.picture) {
        context.Fail(loaded.error.toStdString());
        return std::nullopt;
    }
    QString error;
    auto frame = view::RenderPicture(*loaded.picture, view::kScreenDpi, view::kScreenDpi, &error);
    if (!frame)
        context.Fail(QStringLiteral("%1: %2").arg(input, error).toStdString());
    return frame;
}

} // namespace vantrel::cli
