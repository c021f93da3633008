#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace vantrel::cli {

/// What a batch shows while it runs, on stderr: a bar with the count, the
/// rate and the time left on a terminal; a line per picture otherwise;
/// nothing when quiet. Called from one thread only.
class Progress {
  public:
    enum class Style { Bar, Lines, Quiet };

    Progress(std::size_t total, Style style, std::FILE* out = stderr);

    /// The style for stderr: a bar on a terminal, lines elsewhere.
    static Style StyleFor(bool quiet);

    /// One picture finished; `line` is shown above the bar (or as the line).
    void Finished(const std::string& line);
    /// A message between pictures (a failure, a note), kept above the bar;
    /// in the quiet style only when `evenWhenQuiet`.
    void Say(const std::string& text, bool evenWhenQuiet);
    /// Redraws the bar, so the rate and time left move between pictures.
    void Tick();
    /// Removes the bar.
    void Close();

    [[nodiscard]] std::size_t Done() const { return m_done; }
    [[nodiscard]] double Seconds() const;

    /// "1:05", "1:02:05": a duration for people.
    static std::string Duration(double seconds);

  private:
    void ClearBar();
    void DrawBar();

    std::size_t m_total;
    std::size_t m_done = 0;
    Style m_style;
    std::FILE* m_out;
    bool m_barShown = false;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace vantrel::cli
