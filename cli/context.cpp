#include "cli/context.h"

#include <iostream>

namespace vantrel::cli {

void StderrSink::Message(std::string_view text) { std::cerr << text << '\n'; }

void StderrSink::OpenWebPage(int page)
{
    std::cerr << "(the viewer would open help page " << page << " here)\n";
}

void Context::Fail(std::string_view text, int code)
{
    std::cerr << "vantrel-cli: " << text << '\n';
    exitCode = code;
}

} // namespace vantrel::cli
