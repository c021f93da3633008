#pragma once

#include <span>

namespace vantrel::i18n {

/// The core's texts (context "core"), each message and each line of one.
std::span<const char* const> CoreCatalogue();
/// The texts of the command table (context "commands").
std::span<const char* const> CommandCatalogue();

} // namespace vantrel::i18n
