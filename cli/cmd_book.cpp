#include "cli/commands.h"
#include "cli/context.h"

namespace vantrel::cli {

void AddBookCommands(CLI::App&, Context&) {}

} // namespace vantrel::cli
