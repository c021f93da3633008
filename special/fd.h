#pragma once

#include <unistd.h>

namespace vantrel::special {

// A POSIX file descriptor closed on every way out of the scope that opened it.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int descriptor) : fd(descriptor) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace vantrel::special
