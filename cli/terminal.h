#pragma once

#include <string>
#include <string_view>

namespace vantrel::cli {

/// `text` made safe to print on a terminal: control bytes (C0, DEL), control
/// characters of UTF-8 (C1, which a terminal may take as escape sequences)
/// and bytes that are not UTF-8 become "\xNN", and a backslash "\\", so a
/// crafted text can never steer the terminal. Line breaks are kept when
/// `keepLineBreaks` is set.
std::string EscapeControls(std::string_view text, bool keepLineBreaks = false);

} // namespace vantrel::cli
