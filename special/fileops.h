#pragma once

#include <cstddef>
#include <functional>

#include <sys/types.h>

namespace vantrel::special {

/// The system calls through which the book's files are written. Tests put
/// stand-ins in place to see a full disk or a read-only folder without one.
struct FileOps {
    std::function<int(const char* path, int flags, mode_t mode)> openFile;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> writeSome;
    std::function<int(int fd)> syncFile;
    std::function<int(const char* from, const char* to)> linkFile;
};

/// The real calls: open(2), write(2), fsync(2), link(2).
const FileOps& SystemFileOps();

} // namespace vantrel::special
