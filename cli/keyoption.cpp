#include "cli/keyoption.h"

#include "cli/context.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vantrel::cli {

void KeyOption::Add(CLI::App* command, const std::string& name, const std::string& what)
{
    CLI::Option* inOption = command->add_option(
        "--" + name, value,
        what +
            ". Options are visible to other users of this computer (in the process list): "
            "prefer --" +
            name + "-file or the environment variable");
    CLI::Option* inFile = command->add_option(
        "--" + name + "-file", file,
        "Read the " + name + " from this file (its first line; - for standard input)");
    inOption->excludes(inFile);
}

bool KeyOption::Read(std::optional<std::string>& key, Context& context) const
{
    key = value;
    if (!file)
        return true;
    const bool standardInput = *file == "-";
    FILE* in = standardInput ? stdin : std::fopen(file->c_str(), "rb");
    if (in == nullptr) {
        context.Fail("cannot read the key file " + *file + ": " + std::strerror(errno));
        return false;
    }
    std::string text(kMaxKeyFileBytes + 1, '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), in);
    const bool failed = std::ferror(in) != 0;
    if (!standardInput)
        std::fclose(in);
    text.resize(got);
    if (failed || got > kMaxKeyFileBytes) {
        context.Fail("cannot read the key file " + *file +
                     (failed ? std::string(": read error") : ": longer than a key can be"));
        return false;
    }
    // The key is the first line: a file written by an editor ends in a line break.
    if (const std::size_t end = text.find('\n'); end != std::string::npos)
        text.resize(end);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (text.empty()) {
        context.Fail("the key file " + *file + " holds no key");
        return false;
    }
    key = std::move(text);
    return true;
}

} // namespace vantrel::cli
