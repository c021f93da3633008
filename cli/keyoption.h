#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace vantrel::cli {

struct Context;

/// A key given on the command line, either as the option's value or read
/// from a file (or, for "-", from standard input), which other users cannot
/// see in the process list as they can an option's value.
struct KeyOption {
    std::optional<std::string> value;
    std::optional<std::string> file;

    /// Adds --NAME KEY and --NAME-file FILE, which exclude each other, to
    /// `command`. `what` describes the key; the help adds the warning.
    void Add(CLI::App* command, const std::string& name, const std::string& what);

    /// What was given: the key (the file's content without its final line
    /// break), nothing when neither was given; false after reporting to
    /// `context` when the file cannot be read.
    bool Read(std::optional<std::string>& key, Context& context) const;
};

/// Longest key file read: a key is a few bytes, not a file to load whole.
inline constexpr std::size_t kMaxKeyFileBytes = 4096;

} // namespace vantrel::cli
