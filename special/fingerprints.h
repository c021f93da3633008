#pragma once

#include "core/image.h"
#include "core/messages.h"
#include "special/fileops.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::special {

/// Sixteen samples, every tenth pixel from the base point on.
inline constexpr int kSampleCount = 16;
inline constexpr int kSampleStep = 10;
/// Only this many records of data.dat take part in identification.
inline constexpr int kMaxRecords = 100;
/// Page number of a page that matches no fingerprint record.
inline constexpr int kPageNotRecognised = 100;
/// Name of the fingerprint file in the book folder.
inline constexpr const char* kFingerprintFileName = "data.dat";

inline constexpr const char* kFingerprintOpenError = "打开 data.dat文件出错";
inline constexpr const char* kFingerprintReadError = "读取data.dat错误，确认文件存在";
inline constexpr const char* kFingerprintWriteError = "写入 data.dat文件出错";
/// Second lines of the open and write messages.
inline constexpr const char* kFingerprintIsLink =
    "data.dat 是符号链接：为免写到书本文件夹以外的文件，不写入链接。";
inline constexpr const char* kFingerprintTooLarge =
    "data.dat 已超过 16 MB，超出部分不会被读取，新记录将无法识别，因此没有写入。";
/// Only this much of data.dat is read: a hundred records take at most 14,400
/// bytes, and a huge file must not exhaust memory.
inline constexpr std::size_t kMaxFingerprintBytes = std::size_t(16) << 20;
inline constexpr const char* kSamplesOutsidePicture =
    "图片太小或基准点太大：特征采样点超出图片范围，无法提取本图片特征。请在设置中减小基准点。";

/// The sixteen sample values of one page, in sample order.
using Fingerprint = std::array<std::uint32_t, kSampleCount>;

/// The sixteen samples of `page` under `basePoint`, or nothing when any of
/// them would lie outside the picture (basePoint + 150 must be below the count).
std::optional<Fingerprint> SampleFingerprint(ConstImageView page, int basePoint);

/// One record as the file stores it: each value in lower-case "%x" form
/// followed by one space, no line break.
std::string FormatRecord(const Fingerprint& record);

/// What a reading of data.dat yields.
struct FingerprintTable {
    /// The complete records among the first 100, in file order; a record cut
    /// short by the end of the file (or by a bad value) is left out, since it
    /// could never match.
    std::vector<Fingerprint> records;
    /// Every value read, the records beyond the hundredth included.
    std::size_t valueCount = 0;
    /// True when the reading ended at something that is not a hexadecimal value.
    bool stoppedAtBadValue = false;
    /// True when the file is longer than kMaxFingerprintBytes: only that much
    /// was read, up to its last white space.
    bool truncated = false;
};

/// Reads values as "%x" does: white space of any kind is skipped before each
/// value, which may carry a sign and a "0x" or "0X" prefix; upper- and
/// lower-case digits read the same; a value is kept modulo 2^32. Reading ends
/// at the end of the text, or at something that is not a hexadecimal value.
FingerprintTable ParseFingerprints(std::string_view text);

/// Position of the first record equal to `sample`, or kPageNotRecognised.
int MatchFingerprint(const FingerprintTable& table, const Fingerprint& sample);

/// Reads data.dat of a book folder at every call, but parses it again only
/// when the file changed (device, inode, size, modification and change
/// times), so identifying every frame costs one open and one stat. A file
/// changed within the last two seconds is parsed at every call, since its
/// times may not yet tell a further change apart.
class FingerprintFile {
  public:
    /// The table of `folder`/data.dat, or nothing when the file cannot be
    /// opened or read (an empty folder name never names a file).
    const FingerprintTable* Read(const std::filesystem::path& folder);

    /// Appends one record with a single write, after a space when the file
    /// does not end in white space (so the record never joins the last value);
    /// on a short write the file is cut back to its old length, so no half
    /// record stays. Never writes through a link named data.dat, nor beyond
    /// kMaxFingerprintBytes (where the record could never be read). Reports
    /// the failure to `sink`: the open or the write message, and the reason
    /// on a second line.
    bool Append(const std::filesystem::path& folder, const Fingerprint& record, MessageSink& sink,
                const FileOps& ops = SystemFileOps());

  private:
    struct Key {
        unsigned long long dev = 0, ino = 0;
        long long size = -1, mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const Key&) const = default;
    };
    std::filesystem::path m_cachedPath;
    Key m_cachedKey;
    FingerprintTable m_table;
    bool m_valid = false;
};

} // namespace vantrel::special
