#pragma once

#include "core/image.h"
#include "core/messages.h"
#include "special/replacefile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::special {

/// Map entries 1 and 2 are flag codes: from here on red-type, blue-type.
inline constexpr std::uint32_t kCodeRed = 1;
inline constexpr std::uint32_t kCodeBlue = 2;
/// Marks painted on the marked copy: pure red and pure blue, exactly.
inline constexpr std::uint32_t kMarkRed = 0x00FF0000u;
inline constexpr std::uint32_t kMarkBlue = 0x000000FFu;
/// A map ends with three or four copies of its own number.
inline constexpr std::size_t kTrailerMax = 4;
/// Map numbers run 0..99; map number n is stored as map<n + 1>.dat.
inline constexpr int kMapNumbers = 100;
/// Length of the map key: eight characters select the cipher's single mode.
inline constexpr std::size_t kMapKeyLength = 8;

inline constexpr const char* kMapFolderMissing = "请在本软件同级目录建立map文件夹！";
inline constexpr const char* kMapSaved = "文件已保存！";
inline constexpr const char* kMapPageInvalid = "图像识别失败";
inline constexpr const char* kMapMissing = "请确认对应的map文件存在！";
inline constexpr const char* kMapDamaged = "该图片对应的map文件名称进行了不正当改变或文件损害";
inline constexpr const char* kCaptureSizeMismatch =
    "两次提取的图片大小与当前图片不一致，无法生成map文件。请重新执行步骤1和步骤2。";

/// True for a usable map key: eight printable ASCII characters.
bool IsValidMapKey(std::string_view key);

/// "map<N>.dat" with N = mapNumber + 1.
std::string MapFileName(int mapNumber);

/// True when a map lists the pixel: marked pure red over an unmarked pixel of
/// lightness 31..242, or pure blue over lightness 31..229.
bool SelectedForMap(std::uint32_t original, std::uint32_t mark);

/// Builds the map of a marked copy: in ascending pixel order every pixel
/// marked pure red over an unmarked pixel of lightness 31..242, or pure blue
/// over lightness 31..229; a flag code stands in place of the first pixel of
/// each run of one type. Then the trailer: `mapNumber` three times, four when
/// that leaves an odd count. Both captures must hold the same number of pixels.
std::vector<std::uint32_t> BuildMapList(ConstImageView original, ConstImageView marked,
                                        std::uint32_t mapNumber);

/// The entries as file bytes: 4 bytes each, lowest first, enciphered as
/// 8-byte blocks in single mode with `key` (taken as 8 bytes: a longer key is
/// cut, a shorter one padded with zero bytes). `entries` must have an even
/// count. Empty when the cipher refuses.
std::vector<std::uint8_t> EncipherMap(const std::vector<std::uint32_t>& entries,
                                      std::string_view key);

/// Reads the map file `path` for page `page` into `map`: its whole 8-byte
/// blocks deciphered with `key` (taken as 8 bytes, as EncipherMap takes it).
/// Accepted when one of the last two entries is
/// the page number. Refused, with the message to `sink`: a page outside 0..99,
/// a file that cannot be opened, a file that is empty, not a whole number of
/// blocks, longer than `capacity` entries, or whose trailer does not hold the
/// page. `map` holds what was read (nothing when refused before reading).
bool ReadMapFile(const std::filesystem::path& path, int page, std::string_view key,
                 std::size_t capacity, std::vector<std::uint32_t>& map, MessageSink& sink);

} // namespace vantrel::special
