#include "cli/context.h"

#include "cli/terminal.h"
#include "i18n/language.h"

#include <algorithm>
#include <iostream>

namespace vantrel::cli {

std::string CoreText(std::string_view text)
{
    return i18n::CoreText(text).toStdString();
}

void StderrSink::Message(std::string_view text)
{
    std::cerr << EscapeControls(CoreText(text), true) << '\n';
}

void StderrSink::OpenWebPage(int page)
{
    std::cerr << "(the viewer would open help page " << page << " here)\n";
}

void Context::Fail(std::string_view text, int code)
{
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::cerr << "vantrel-cli: " << EscapeControls(line) << '\n';
    exitCode = code;
}

void Context::Fail(std::string_view what, const MessageLog& said, std::string_view after)
{
    std::string line(what);
    for (const std::string& text : said.Texts())
        line += ": " + CoreText(text);
    line += after;
    Fail(line);
}

pictures::PictureBudget& Context::Budget()
{
    if (!m_budget)
        m_budget = pictures::PictureBudget::FromMegapixels(maxMegapixels);
    return *m_budget;
}

void Context::Relay(const MessageLog& said)
{
    for (const auto& entry : said.Entries()) {
        if (entry.kind == MessageLog::Entry::Kind::Message)
            sink.Message(entry.text);
        else
            sink.OpenWebPage(entry.page);
    }
}

} // namespace vantrel::cli
