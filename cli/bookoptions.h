#pragma once

#include "cli/keyoption.h"
#include "picture/imageadapter.h"
#include "special/specialreading.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace vantrel::cli {

struct Context;

/// The options every command of special-format reading shares: the book
/// folder, the recognition base point and the map key.
struct BookOptions {
    std::optional<std::string> book;
    int basePoint = special::kDefaultBasePoint;
    KeyOption mapKey;

    /// Adds --book, --base-point, --map-key and --map-key-file to `command`.
    void Add(CLI::App* command);

    /// The book folder of `picture`: --book, else the picture's own folder.
    [[nodiscard]] std::filesystem::path FolderFor(const std::string& picture) const;

    /// Sets up `special` for a run on `picture`: the book folder (default: the
    /// picture's own folder), the base point and the key (--map-key or its
    /// file, else $VANTREL_MAP_KEY, else the built-in key). False, after reporting to
    /// `context`, when the key is needed and unusable.
    bool Apply(special::SpecialReading& special, const std::string& picture, Context& context,
               bool needsKey = true) const;
};

/// The map key in force, or nothing after reporting an unusable one or a key
/// file that cannot be read.
std::optional<std::string> ChooseMapKey(const KeyOption& given, Context& context);

/// Loads a picture file and renders it at 96 dpi, as the viewer draws it on
/// screen; nothing after reporting the reason to `context`.
std::optional<Image> LoadFrame(const std::string& path, Context& context);

} // namespace vantrel::cli
