#include "special/mapfile.h"

#include "colour/hls.h"
#include "special/des.h"
#include "special/fd.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::special {
namespace {

// Lightness bounds of the two rules (exclusive): marks over dark pixels never
// count, and blue marks stop earlier than red ones.
constexpr std::uint16_t kMinLightness = 30;
constexpr std::uint16_t kRedMaxLightness = 243;
constexpr std::uint16_t kBlueMaxLightness = 230;

// The cipher takes an int length; large maps go through it in pieces.
constexpr std::size_t kCipherChunk = std::size_t(1) << 20;

bool RunCipher(std::uint8_t* data, std::size_t length, std::string_view key, bool decipher)
{
    // Map files are always in single mode: the key goes in as exactly 8 bytes,
    // cut or zero-padded, so a longer key can never switch to triple mode.
    std::array<std::uint8_t, kMapKeyLength> keyBytes{};
    std::copy_n(key.begin(), std::min(key.size(), keyBytes.size()), keyBytes.begin());
    CDES des;
    for (std::size_t done = 0; done < length; done += kCipherChunk) {
        const std::size_t n = std::min(kCipherChunk, length - done);
        if (!des.RunDes(data + done, data + done, static_cast<std::int32_t>(n), keyBytes.data(),
                        static_cast<std::int32_t>(keyBytes.size()), decipher ? 1 : 0))
            return false;
    }
    return true;
}

} // namespace

bool IsValidMapKey(std::string_view key)
{
    return key.size() == kMapKeyLength &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string MapFileName(int mapNumber)
{
    return "map" + std::to_string(mapNumber + 1) + ".dat";
}

bool SelectedForMap(std::uint32_t original, std::uint32_t mark)
{
    if (mark != kMarkRed && mark != kMarkBlue)
        return false;
    const std::uint16_t lum = colour::RGBtoHLS(original).lum;
    return lum > kMinLightness && lum < (mark == kMarkRed ? kRedMaxLightness : kBlueMaxLightness);
}

std::vector<std::uint32_t> BuildMapList(ConstImageView original, ConstImageView marked,
                                        std::uint32_t mapNumber)
{
    std::vector<std::uint32_t> list;
    const std::size_t n = std::min(original.count(), marked.count());
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t mark = marked.pixels[i];
        // Most pixels carry no mark; the lightness only matters for those that do.
        if ((mark != kMarkRed && mark != kMarkBlue) || !SelectedForMap(original.pixels[i], mark))
            continue;
        const std::uint32_t flag = mark == kMarkRed ? kCodeRed : kCodeBlue;
        list.push_back(previous == flag ? static_cast<std::uint32_t>(i) : flag);
        previous = flag;
    }
    list.insert(list.end(), 3, mapNumber);
    if (list.size() % 2 != 0)
        list.push_back(mapNumber);
    return list;
}

std::vector<std::uint8_t> EncipherMap(const std::vector<std::uint32_t>& entries,
                                      std::string_view key)
{
    std::vector<std::uint8_t> bytes(entries.size() * 4);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint32_t e = entries[i];
        bytes[4 * i] = static_cast<std::uint8_t>(e);
        bytes[4 * i + 1] = static_cast<std::uint8_t>(e >> 8);
        bytes[4 * i + 2] = static_cast<std::uint8_t>(e >> 16);
        bytes[4 * i + 3] = static_cast<std::uint8_t>(e >> 24);
    }
    if (bytes.size() % 8 != 0 || !RunCipher(bytes.data(), bytes.size(), key, false))
        return {};
    return bytes;
}

bool ReadMapFile(const std::filesystem::path& path, int page, std::string_view key,
                 std::size_t capacity, std::vector<std::uint32_t>& map, MessageSink& sink)
{
    map.clear();
    if (page < 0 || page >= kMapNumbers) {
        sink.Message(kMapPageInvalid);
        return false;
    }
    // Non-blocking, so a FIFO of that name cannot hang the frame; only a
    // regular file is a map.
    Fd file{path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        sink.Message(kMapMissing);
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    const std::size_t blocks = size / 8;
    // A picture of n pixels never needs more than n entries and the trailer.
    if (blocks == 0 || size % 8 != 0 || blocks > capacity / 2) {
        sink.Message(kMapDamaged);
        return false;
    }
    // Read and decipher in the map's own storage; entries are stored lowest byte first.
    map.resize(blocks * 2);
    auto* bytes = reinterpret_cast<std::uint8_t*>(map.data());
    const std::size_t length = blocks * 8;
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::read(file.fd, bytes + got, length - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    // A file that shrank while being read is as damaged as a cut one.
    if (got != length || !RunCipher(bytes, length, key, true)) {
        map.clear();
        sink.Message(kMapDamaged);
        return false;
    }
    if constexpr (std::endian::native == std::endian::big) {
        for (std::uint32_t& e : map)
            e = (e >> 24) | ((e >> 8) & 0xFF00u) | ((e << 8) & 0xFF0000u) | (e << 24);
    }
    const auto p = static_cast<std::uint32_t>(page);
    if (map[map.size() - 2] == p || map[map.size() - 1] == p)
        return true;
    sink.Message(kMapDamaged);
    return false;
}

} // namespace vantrel::special
