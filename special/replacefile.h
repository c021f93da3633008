#pragma once

#include "special/fileops.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::special {

/// Writes `bytes` as `path` without ever leaving a partial file, and without
/// following a link planted in the folder:
/// - stale temporaries of earlier writers in the folder (see
///   StaleTemporaryOwner) are removed first;
/// - the bytes go to a temporary file beside `path`, created exclusively under
///   a name that carries this process's id and a random part, then synced;
/// - an existing file of that name is kept as "<name>.bak": hard-linked to
///   another such temporary name and renamed into place (copied into one when
///   the file system has no hard links), never written through a link;
/// - the temporary is renamed to `path` and the folder synced.
/// Returns false when any of it fails, leaving nothing behind and the errno of
/// the failing step in `*error` (when given).
bool WriteFileReplacing(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                        int* error = nullptr, const FileOps& ops = SystemFileOps());

/// Writes `bytes` as `path` the same way, but keeps no backup and leaves
/// other temporaries alone: for files that are not part of a book (a frame
/// written by the command-line tool).
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                         int* error = nullptr, const FileOps& ops = SystemFileOps());

/// The process id in the name of a temporary that WriteFileReplacing makes for
/// a map ("map<N>.dat.tmp<pid>-<random>", optionally followed by ".bak"), or 0
/// for any other name.
long StaleTemporaryOwner(std::string_view name);

/// Removes from `folder` the regular files named as map temporaries whose
/// writer is no longer running. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

} // namespace vantrel::special
