#include "cli/commands.h"
#include "cli/context.h"
#include "core/exitcodes.h"
#include "i18n/language.h"
#include "picture/headless.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    vantrel::pictures::PrepareHeadless();
    QGuiApplication qtApp(argc, argv);
    // The language is needed before the parser runs the command; the parser
    // checks the value all the same.
    const auto language = vantrel::i18n::ParseLanguage(
        vantrel::i18n::LanguageArgument(QCoreApplication::arguments()));
    const vantrel::i18n::Translations translations(
        vantrel::i18n::ChooseLanguage(language, std::nullopt), vantrel::i18n::Program::CommandLine);

    vantrel::cli::Context context;
    context.language = translations.Current();
    CLI::App app{"Vantrel command-line tool: the viewer's pixel pipeline without a window.",
                 "vantrel-cli"};
    app.set_version_flag("--version", "vantrel-cli " VANTREL_VERSION);
    app.require_subcommand(1);
    app.footer(vantrel::kExitStatusHelp);
    // Program-wide options may follow the subcommand too.
    app.fallthrough();
    app.add_option("--max-megapixels", context.maxMegapixels,
                   "Largest picture read, in millions of pixels (width x height); never more "
                   "than a quarter of this computer's memory holds at 4 bytes a pixel")
        ->check(CLI::Range(vantrel::pictures::kMinMegapixels, vantrel::pictures::kMaxMegapixels))
        ->capture_default_str();
    std::string languageOption;
    app.add_option("--lang", languageOption,
                   "Language of the messages from the reading core and of colour names: zh or "
                   "en (default: English when the system's language is English, else "
                   "Chinese); the tool's own messages are English")
        ->check(CLI::IsMember({"zh", "en"}));
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return "vantrel-cli: " + std::string(e.what()) + " (see --help)\n";
    });
    vantrel::cli::AddReadCommand(app, context);
    vantrel::cli::AddTextCommands(app, context);
    vantrel::cli::AddBookCommands(app, context);
    vantrel::cli::AddFigureCommand(app, context);
    vantrel::cli::AddColourCommand(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end the run successfully; every other parser error
        // is bad usage, whatever code the parser gives it.
        const int code = app.exit(e);
        return code == 0 ? vantrel::kExitSuccess : vantrel::kExitUsage;
    }
    return context.exitCode;
}
