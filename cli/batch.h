#pragma once

#include "cli/batchplan.h"
#include "core/messages.h"
#include "special/specialreading.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::cli {

struct Context;

/// The options of a batch: how many pictures at once, and the progress display.
struct BatchOptions {
    int jobs = 0; // 0: one per processor core
    bool quiet = false;

    /// Adds -j/--jobs and -q/--quiet to `command`.
    void Add(CLI::App* command);
};

/// The special-format state a worker keeps for the book of its pictures. A
/// picture of another book gets a fresh state, so a map or fingerprint table
/// loaded for one book is never applied to a picture of another.
class BookReadings {
  public:
    /// The state for pictures of `folder`, with the book folder set.
    special::SpecialReading& For(const std::filesystem::path& folder);

  private:
    std::filesystem::path m_folder;
    std::unique_ptr<special::SpecialReading> m_reading;
};

/// The work on one picture: reads `item.input`, writes `item.output`, takes
/// its special-format state from `books` and reports what the core says to
/// `said`. Returns the reason of a failure, empty on success. Runs on a
/// worker thread: it must touch nothing shared.
using PictureWork =
    std::function<std::string(const BatchItem& item, BookReadings& books, MessageLog& said)>;

/// Runs `work` on every item on `options.jobs` threads, showing progress on
/// stderr, going on past failures, and ending with a summary of them; sets
/// the context's exit status to 1 when any picture failed. Interrupted by
/// SIGINT, SIGTERM or SIGHUP, it lets the pictures under way finish (so every
/// output is whole or absent), says how far it got and ends the process by
/// the same signal.
void RunBatch(const std::vector<BatchItem>& items, const BatchOptions& options,
              const PictureWork& work, Context& context);

} // namespace vantrel::cli
