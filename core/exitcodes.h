#pragma once

namespace vantrel {

/// The exit status of both programs, so scripts can tell the cases apart.
enum ExitCode : int {
    kExitSuccess = 0,
    /// The work failed: a file that cannot be read or written, a damaged book.
    kExitFailure = 1,
    /// Bad usage: an unknown option, a missing argument, a value out of range.
    kExitUsage = 2,
    /// The work ran but found nothing: a page that matches no record.
    kExitNotFound = 3,
};

/// The same, as the help texts of both programs state it.
inline constexpr const char* kExitStatusHelp =
    "Exit status: 0 success, 1 the work failed, 2 bad usage (unknown option, missing "
    "argument, value out of range), 3 nothing found (a page that matches no record).";

} // namespace vantrel
