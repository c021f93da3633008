// Map files: the first byte chooses the page, the rest is the file. The
// map read is walked over a picture, as special-format reading does; and a
// map built from the bytes as two small captures reads back the same.
#include "core/messages.h"
#include "special/mapfile.h"
#include "special/recolour.h"
#include "special/specialreading.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::special;

namespace {

class NullSink : public MessageSink {
  public:
    void Message(std::string_view) override {}
};

// The bytes as a file the reader opens by name, in memory.
struct MemoryFile {
    int fd = ::memfd_create("map", MFD_CLOEXEC);
    ~MemoryFile() { ::close(fd); }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd); }
    bool Fill(const std::uint8_t* data, std::size_t size) const
    {
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
            return false;
        return size == 0 || ::write(fd, data, size) == ssize_t(size);
    }
};

constexpr int kWidth = 16;
constexpr int kHeight = 12;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int page = data[0] % kMapNumbers;
    const MemoryFile file;
    if (!file.Fill(data + 1, size - 1))
        return 0;
    NullSink sink;
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint32_t(i * 0x010305u) & 0xFFFFFFu;
    std::vector<std::uint32_t> map;
    const std::size_t capacity = pixels.size() + kTrailerMax;
    if (ReadMapFile(file.Path(), page, kDefaultMapKey, capacity, map, sink)) {
        if (map.size() > capacity)
            __builtin_trap();
        for (int level = 0; level <= 4; ++level)
            WalkMap(level, pixels.data(), pixels.size(), map.data(), map.size(), sink);
    }

    // Two captures from the bytes: a map built of them reads back whole.
    Image original(kWidth, kHeight);
    Image marked(kWidth, kHeight);
    for (std::size_t i = 0; i < original.pixels.size(); ++i) {
        const std::uint8_t b = data[(1 + i) % size];
        original.pixels[i] = std::uint32_t(b) * 0x010101u;
        marked.pixels[i] = b % 3 == 0 ? kMarkRed : b % 3 == 1 ? kMarkBlue : original.pixels[i];
    }
    const std::vector<std::uint32_t> built =
        BuildMapList(original.View(), marked.View(), std::uint32_t(page));
    const std::vector<std::uint8_t> bytes = EncipherMap(built, kDefaultMapKey);
    if (bytes.empty() || !file.Fill(bytes.data(), bytes.size()))
        __builtin_trap();
    std::vector<std::uint32_t> back;
    if (!ReadMapFile(file.Path(), page, kDefaultMapKey, capacity, back, sink) || back != built)
        __builtin_trap();
    return 0;
}
