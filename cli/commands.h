#pragma once

#include <CLI/CLI.hpp>

namespace vantrel::cli {

struct Context;

// Each subcommand family registers itself; the callback runs it and sets the
// exit status in the context.
void AddReadCommand(CLI::App& app, Context& context);
void AddTextCommands(CLI::App& app, Context& context);
void AddBookCommands(CLI::App& app, Context& context);
void AddFigureCommand(CLI::App& app, Context& context);
void AddColourCommand(CLI::App& app, Context& context);

} // namespace vantrel::cli
