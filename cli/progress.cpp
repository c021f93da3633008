#include "cli/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantrel::cli {
namespace {

int TerminalWidth(std::FILE* out)
{
    winsize size{};
    if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col >= 20)
        return size.ws_col;
    return 80;
}

} // namespace

Progress::Progress(std::size_t total, Style style, std::FILE* out)
    : m_total(total), m_style(style), m_out(out), m_start(std::chrono::steady_clock::now())
{
}

Progress::Style Progress::StyleFor(bool quiet)
{
    if (quiet)
        return Style::Quiet;
    return isatty(STDERR_FILENO) ? Style::Bar : Style::Lines;
}

double Progress::Seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

std::string Progress::Duration(double seconds)
{
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                      total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

void Progress::Finished(const std::string& line)
{
    ++m_done;
    if (m_style == Style::Lines)
        std::fprintf(m_out, "[%zu/%zu] %s\n", m_done, m_total, line.c_str());
    else if (m_style == Style::Bar)
        DrawBar();
    std::fflush(m_out);
}

void Progress::Say(const std::string& text, bool evenWhenQuiet)
{
    if (m_style == Style::Quiet && !evenWhenQuiet)
        return;
    ClearBar();
    std::fprintf(m_out, "%s\n", text.c_str());
    if (m_style == Style::Bar)
        DrawBar();
    std::fflush(m_out);
}

void Progress::Tick()
{
    if (m_style == Style::Bar) {
        DrawBar();
        std::fflush(m_out);
    }
}

void Progress::Close()
{
    ClearBar();
    std::fflush(m_out);
}

void Progress::ClearBar()
{
    if (m_barShown)
        std::fputs("\r\033[K", m_out);
    m_barShown = false;
}

void Progress::DrawBar()
{
    const double seconds = Seconds();
    char counts[96];
    if (m_done == 0 || seconds <= 0.0) {
        std::snprintf(counts, sizeof counts, " %zu/%zu", m_done, m_total);
    } else {
        const double rate = double(m_done) / seconds;
        const double left = double(m_total - m_done) / rate;
        std::snprintf(counts, sizeof counts, " %zu/%zu  %.2f/s  %s left", m_done, m_total, rate,
                      Duration(left).c_str());
    }
    const int width = std::clamp(TerminalWidth(m_out) - int(std::strlen(counts)) - 3, 10, 60);
    const int filled = m_total == 0 ? width : int(double(width) * double(m_done) / double(m_total));
    std::string bar = "\r[";
    bar.append(std::size_t(filled), '#');
    bar.append(std::size_t(width - filled), '.');
    bar += ']';
    bar += counts;
    bar += "\033[K";
    std::fputs(bar.c_str(), m_out);
    m_barShown = true;
}

} // namespace vantrel::cli
