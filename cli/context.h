#pragma once

#include "core/messages.h"

#include <string>
#include <string_view>

namespace vantrel::cli {

/// Messages from the core go to stderr, one per line.
class StderrSink : public MessageSink {
public:
    void Message(std::string_view text) override;
    void OpenWebPage(int page) override;
};

/// What every subcommand shares.
struct Context {
    StderrSink sink;
    int exitCode = 0;

    /// Reports a failure on stderr and sets a non-zero exit status.
    void Fail(std::string_view text, int code = 1);
};

} // namespace vantrel::cli
