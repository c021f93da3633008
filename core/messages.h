#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

/// Where core code reports what the user must be told. The core never shows
/// anything itself: the viewer queues the texts and shows them once the frame
/// is on screen, the command-line tool prints them. Texts are UTF-8.
class MessageSink {
  public:
    virtual ~MessageSink() = default;

    /// One message, shown modally with an OK button in the viewer.
    virtual void Message(std::string_view text) = 0;

    /// Ask for web page 0 or 2 to be opened, after the messages before it
    /// were confirmed. The default does nothing (no browser in batch work).
    virtual void OpenWebPage(int page) { (void)page; }
};

/// A sink that keeps everything in order; used by tests and by callers that
/// show the messages later.
class MessageLog : public MessageSink {
  public:
    struct Entry {
        enum class Kind { Message, WebPage } kind;
        std::string text; // the message, or empty for a web page
        int page = -1;    // the web page, or -1 for a message
        bool operator==(const Entry&) const = default;
    };

    void Message(std::string_view text) override
    {
        m_entries.push_back({Entry::Kind::Message, std::string(text), -1});
    }
    void OpenWebPage(int page) override { m_entries.push_back({Entry::Kind::WebPage, {}, page}); }

    [[nodiscard]] const std::vector<Entry>& Entries() const { return m_entries; }
    [[nodiscard]] std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& e : m_entries)
            if (e.kind == Entry::Kind::Message)
                out.push_back(e.text);
        return out;
    }
    std::vector<Entry> Take() { return std::exchange(m_entries, {}); }
    void Clear() { m_entries.clear(); }

  private:
    std::vector<Entry> m_entries;
};

} // namespace vantrel
