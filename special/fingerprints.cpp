#include "special/fingerprints.h"

#include "core/systemreason.h"
#include "special/fd.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace vantrel::special {
namespace {

constexpr bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Age after which a file's times tell every later change apart.
constexpr long kSettledSeconds = 2;

} // namespace

std::optional<Fingerprint> SampleFingerprint(ConstImageView page, int basePoint)
{
    const std::size_t last = std::size_t(kSampleStep) * (kSampleCount - 1);
    if (page.pixels == nullptr || basePoint < 0 || std::size_t(basePoint) + last >= page.count())
        return std::nullopt;
    Fingerprint samples{};
    for (int i = 0; i < kSampleCount; ++i)
        samples[std::size_t(i)] =
            page.pixels[std::size_t(basePoint) + std::size_t(kSampleStep * i)];
    return samples;
}

std::string FormatRecord(const Fingerprint& record)
{
    std::string out;
    out.reserve(kSampleCount * 9);
    char value[16];
    for (const std::uint32_t v : record) {
        const int n = std::snprintf(value, sizeof value, "%x ", unsigned(v));
        out.append(value, std::size_t(n));
    }
    return out;
}

FingerprintTable ParseFingerprints(std::string_view text)
{
    FingerprintTable table;
    Fingerprint record{};
    std::size_t pos = 0;
    const std::size_t end = text.size();
    auto hexAt = [&](std::size_t i) { return i < end && HexDigit(text[i]) >= 0; };
    for (;;) {
        while (pos < end && IsSpace(text[pos]))
            ++pos;
        if (pos == end)
            break;
        // As "%x" reads: an optional sign, an optional 0x, then hex digits.
        // The value is kept modulo 2^32, as the 32-bit conversion does; a
        // minus sign negates it.
        const bool negative = text[pos] == '-';
        if (text[pos] == '+' || text[pos] == '-')
            ++pos;
        if (pos + 1 < end && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
            pos += 2; // "0x" must be followed by a digit, or it is no value at all
        if (!hexAt(pos)) {
            table.stoppedAtBadValue = true;
            break;
        }
        std::uint32_t value = 0;
        for (; hexAt(pos); ++pos)
            value = value * 16u + std::uint32_t(HexDigit(text[pos]));
        if (negative)
            value = 0u - value;
        const std::size_t slot = table.valueCount % kSampleCount;
        record[slot] = value;
        ++table.valueCount;
        if (slot == kSampleCount - 1 && table.records.size() < kMaxRecords)
            table.records.push_back(record);
    }
    return table;
}

int MatchFingerprint(const FingerprintTable& table, const Fingerprint& sample)
{
    for (std::size_t j = 0; j < table.records.size() && j < kMaxRecords; ++j)
        if (table.records[j] == sample)
            return int(j);
    return kPageNotRecognised;
}

const FingerprintTable* FingerprintFile::Read(const std::filesystem::path& folder)
{
    if (folder.empty())
        return nullptr;
    const std::filesystem::path path = folder / kFingerprintFileName;
    // Non-blocking, so a FIFO of that name cannot hang the frame.
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_valid = false;
        return nullptr;
    }
    const Key key{st.st_dev,          st.st_ino,         st.st_size,        st.st_mtim.tv_sec,
                  st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
    if (m_valid && key == m_cachedKey && path == m_cachedPath)
        return &m_table;

    std::string text;
    bool truncated = false;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_valid = false;
            return nullptr;
        }
        if (n == 0)
            break;
        text.append(chunk, std::size_t(n));
        if (text.size() > kMaxFingerprintBytes) {
            // Cut after the last white space, so no value is read cut short.
            std::size_t cut = kMaxFingerprintBytes;
            while (cut > 0 && !IsSpace(text[cut - 1]))
                --cut;
            text.resize(cut);
            truncated = true;
            break;
        }
    }
    m_table = ParseFingerprints(text);
    m_table.truncated = truncated;
    m_cachedKey = key;
    m_cachedPath = path;
    // File times are coarse: a rewrite of the same length soon after this
    // reading could leave them unchanged. Trust the key only for a file that
    // has not changed for a while.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    m_valid = now.tv_sec - std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec) >= kSettledSeconds;
    return &m_table;
}

bool FingerprintFile::Append(const std::filesystem::path& folder, const Fingerprint& record,
                             MessageSink& sink, const FileOps& ops)
{
    m_valid = false;
    if (folder.empty()) {
        sink.Message(kFingerprintOpenError);
        return false;
    }
    const std::filesystem::path path = folder / kFingerprintFileName;
    // Non-blocking for the same reason; only a regular file takes a record,
    // and a link is not followed. Read access to see the last byte.
    Fd file{ops.openFile(path.c_str(),
                         O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666)};
    const int openError = file.fd < 0 ? errno : 0;
    struct stat st {};
    if (openError == ELOOP) {
        sink.Message(std::string(kFingerprintOpenError) + "\n" + kFingerprintIsLink);
        return false;
    }
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        sink.Message(WithSystemReason(kFingerprintOpenError, openError));
        return false;
    }
    std::string text = FormatRecord(record);
    // An editor may have stripped the final space: the first value must not
    // join the last one of the file.
    char last = ' ';
    if (st.st_size > 0 && ::pread(file.fd, &last, 1, st.st_size - 1) == 1 && !IsSpace(last))
        text.insert(text.begin(), ' ');
    if (std::size_t(st.st_size) + text.size() > kMaxFingerprintBytes) {
        sink.Message(std::string(kFingerprintWriteError) + "\n" + kFingerprintTooLarge);
        return false;
    }
    ssize_t written;
    do
        written = ops.writeSome(file.fd, text.data(), text.size());
    while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(text.size())) {
        const int writeError = written < 0 ? errno : ENOSPC;
        if (written > 0)
            (void)!::ftruncate(file.fd, st.st_size);
        sink.Message(WithSystemReason(kFingerprintWriteError, writeError));
        return false;
    }
    return true;
}

} // namespace vantrel::special
