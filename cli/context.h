#pragma once

#include "core/exitcodes.h"
#include "core/messages.h"
#include "i18n/language.h"
#include "picture/budget.h"

#include <memory>
#include <string>
#include <string_view>

namespace vantrel::cli {

/// A text of the core in the language installed (i18n::CoreText).
std::string CoreText(std::string_view text);

/// Messages from the core go to stderr, one per line, control bytes escaped.
class StderrSink : public MessageSink {
  public:
    void Message(std::string_view text) override;
    void OpenWebPage(int page) override;
};

/// What every subcommand shares.
struct Context {
    StderrSink sink;
    int exitCode = kExitSuccess;
    /// --max-megapixels: the largest picture read, in millions of pixels.
    int maxMegapixels = int(pictures::kDefaultMaxPixels / 1'000'000);
    /// --lang, else the system's: the language of the core's messages and of
    /// colour names.
    i18n::Language language = i18n::Language::Chinese;

    /// The budget every picture of this run is loaded under.
    pictures::PictureBudget& Budget();

    /// Reports a failure as one line on stderr (line breaks in `text` become
    /// spaces, control bytes are escaped: file names come from outside) and
    /// sets a non-zero exit status.
    void Fail(std::string_view text, int code = kExitFailure);
    /// The same, with what the core said about it between `what` and `after`.
    void Fail(std::string_view what, const MessageLog& said, std::string_view after = {});
    /// Passes on what the core said during an operation that succeeded.
    void Relay(const MessageLog& said);

  private:
    std::unique_ptr<pictures::PictureBudget> m_budget;
};

} // namespace vantrel::cli
