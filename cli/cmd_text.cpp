#include "cli/commands.h"
#include "cli/context.h"
#include "cli/keyoption.h"
#include "cli/terminal.h"
#include "core/exitcodes.h"
#include "special/keys.h"
#include "special/texts.h"

#include <iostream>
#include <memory>
#include <optional>

namespace vantrel::cli {
namespace {

struct TextOptions {
    std::string text;
    KeyOption key;
    bool raw = false;

    // The option (or its file) wins over VANTREL_TEXT_KEY, which wins over the
    // built-in default; nothing after reporting a key file that cannot be read.
    [[nodiscard]] std::optional<std::string> Key(Context& context) const
    {
        std::optional<std::string> given;
        if (!key.Read(given, context))
            return std::nullopt;
        return special::ResolveTextKey(
                   special::KeyCandidates::Read(given, std::nullopt, special::kTextKeyVariable))
            .key;
    }
};

void RunDecipher(const TextOptions& o, Context& context)
{
    if (!special::DecodeLetterText(o.text))
        return context.Fail("not an enciphered text (it must be exactly 32 letters A to P): \"" +
                                o.text + "\"",
                            kExitUsage);
    const auto key = o.Key(context);
    if (!key)
        return;
    // Under another key the plain text is any 16 bytes: never raw to a terminal.
    const std::string plain = special::DecipherText(o.text, *key);
    std::cout << (o.raw ? plain : EscapeControls(plain)) << '\n';
}

void RunEncipher(const TextOptions& o, Context& context)
{
    const auto key = o.Key(context);
    if (!key)
        return;
    const auto letters = special::EncipherText(o.text, *key);
    if (!letters)
        return context.Fail("plain text too long (" + std::to_string(o.text.size()) +
                                " bytes; at most 16 bytes of UTF-8 fit in one enciphered text)",
                            kExitUsage);
    std::cout << *letters << '\n';
}

void AddKeyOption(CLI::App* command, TextOptions& options)
{
    options.key.Add(command, "text-key",
                    "Text key (default: $VANTREL_TEXT_KEY, else the built-in key); only its first "
                    "16 bytes count");
}

} // namespace

void AddTextCommands(CLI::App& app, Context& context)
{
    CLI::App* text = app.add_subcommand("text", "Encipher or decipher the program's stored texts.");
    text->require_subcommand(1);

    auto decipher = std::make_shared<TextOptions>();
    CLI::App* d = text->add_subcommand("decipher", "Print the plain text of a 32-letter text.");
    d->add_option("LETTERS", decipher->text, "Enciphered text: 32 letters A to P")->required();
    AddKeyOption(d, *decipher);
    d->add_flag("--raw", decipher->raw,
                "Print the plain text as it is; otherwise control characters and bytes that are "
                "not UTF-8 are printed escaped (\\xNN), so no text can steer the terminal");
    d->callback([decipher, &context] { RunDecipher(*decipher, context); });

    auto encipher = std::make_shared<TextOptions>();
    CLI::App* e = text->add_subcommand("encipher", "Print the 32-letter text of a plain text.");
    e->add_option("PLAIN", encipher->text, "Plain text, at most 16 bytes of UTF-8")->required();
    AddKeyOption(e, *encipher);
    e->callback([encipher, &context] { RunEncipher(*encipher, context); });
}

} // namespace vantrel::cli
