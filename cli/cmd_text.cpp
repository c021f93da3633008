#include "cli/commands.h"
#include "cli/context.h"

namespace vantrel::cli {

void AddTextCommands(CLI::App&, Context&) {}

} // namespace vantrel::cli
