// data.dat as any bytes: parsing, then matching a page against the table.
#include "special/fingerprints.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace vantrel::special;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FingerprintTable table = ParseFingerprints(text);
    if (table.records.size() > std::size_t(kMaxRecords) ||
        table.records.size() * kSampleCount > table.valueCount)
        __builtin_trap();
    // Every record matches itself (or an equal one before it), and written
    // back it reads the same.
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        const int page = MatchFingerprint(table, table.records[i]);
        if (page < 0 || std::size_t(page) > i ||
            table.records[std::size_t(page)] != table.records[i])
            __builtin_trap();
        const FingerprintTable again = ParseFingerprints(FormatRecord(table.records[i]));
        if (again.records.size() != 1 || again.records[0] != table.records[i])
            __builtin_trap();
    }
    Fingerprint absent{};
    absent.fill(0xFFFFFFFFu);
    const int page = MatchFingerprint(table, absent);
    if (page != kPageNotRecognised && (page < 0 || page >= int(table.records.size())))
        __builtin_trap();
    return 0;
}
