#include "special/replacefile.h"

#include "special/fd.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::special {
namespace {

bool WriteAll(const FileOps& ops, int fd, const std::uint8_t* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = ops.writeSome(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC; // a write that takes nothing has no room
            return false;
        }
        data += n;
        length -= std::size_t(n);
    }
    return true;
}

// Sixteen hex digits nobody can predict, so no name can be planted in advance.
std::string RandomPart()
{
    std::uint64_t value = 0;
    if (::getrandom(&value, sizeof value, 0) != ssize_t(sizeof value)) {
        std::random_device device;
        value = (std::uint64_t(device()) << 32) ^ device();
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string TemporaryName(const std::string& base, const char* suffix)
{
    return base + ".tmp" + std::to_string(::getpid()) + "-" + RandomPart() + suffix;
}

// Creates `base`.tmp<pid>-<random>`suffix` exclusively, never through a link,
// with the usual mode so the umask applies as to any new file. The descriptor,
// or -1 with errno set.
int CreateTemporary(const FileOps& ops, const std::string& base, const char* suffix,
                    std::string& name)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = TemporaryName(base, suffix);
        const int fd =
            ops.openFile(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Errors of a file system that cannot make hard links.
bool NoHardLinks(int error)
{
    return error == EPERM || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP ||
           error == EMLINK || error == ENOSYS;
}

// Copies the regular file `from` (not through a link) into a new temporary
// `name`. 0, -1 when there is no regular file to copy, or the errno.
int CopyToTemporary(const FileOps& ops, const std::string& from, const std::string& base,
                    std::string& name)
{
    Fd source{::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    struct stat st {};
    if (source.fd < 0 || ::fstat(source.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    Fd target{CreateTemporary(ops, base, ".bak", name)};
    if (target.fd < 0)
        return errno;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(source.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            break;
        if (n < 0 || !WriteAll(ops, target.fd, chunk, std::size_t(n))) {
            const int error = errno;
            ::unlink(name.c_str());
            return error;
        }
    }
    if (ops.syncFile(target.fd) != 0) {
        const int error = errno;
        ::unlink(name.c_str());
        return error;
    }
    return 0;
}

// Keeps the file at `path` as `bak`: 0 (also when there is nothing to keep),
// or the errno.
int KeepBackup(const FileOps& ops, const std::string& path, const std::string& bak)
{
    std::string name;
    for (int attempt = 0;; ++attempt) {
        name = TemporaryName(path, ".bak");
        // link() never follows a link: a link at `path` is kept as that link.
        if (ops.linkFile(path.c_str(), name.c_str()) == 0)
            break;
        const int error = errno;
        if (error == EEXIST && attempt < 16)
            continue;
        if (error == ENOENT)
            return 0;
        if (!NoHardLinks(error))
            return error;
        const int copied = CopyToTemporary(ops, path, path, name);
        if (copied != 0)
            return copied < 0 ? 0 : copied;
        break;
    }
    // The rename replaces whatever stands at the backup's name, a link included,
    // without ever writing into what it points to.
    if (::rename(name.c_str(), bak.c_str()) != 0) {
        const int error = errno;
        ::unlink(name.c_str());
        return error;
    }
    return 0;
}

// Syncs the folder, so the rename survives a crash as a journal's would.
void SyncFolder(const FileOps& ops, const std::filesystem::path& folder)
{
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        (void)ops.syncFile(dir.fd); // some file systems cannot sync a folder; the file is synced
}

} // namespace

const FileOps& SystemFileOps()
{
    static const FileOps ops{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return ::link(from, to); },
    };
    return ops;
}

long StaleTemporaryOwner(std::string_view name)
{
    auto skip = [&name](std::string_view prefix) {
        if (name.substr(0, prefix.size()) != prefix)
            return false;
        name.remove_prefix(prefix.size());
        return true;
    };
    auto digits = [&name](bool hex) {
        std::size_t n = 0;
        while (n < name.size() &&
               ((name[n] >= '0' && name[n] <= '9') || (hex && name[n] >= 'a' && name[n] <= 'f')))
            ++n;
        const std::string_view run = name.substr(0, n);
        name.remove_prefix(n);
        return run;
    };
    if (!skip("map") || digits(false).empty() || !skip(".dat.tmp"))
        return 0;
    const std::string_view pid = digits(false);
    // Earlier versions put a counter where the random part now stands.
    if (pid.empty() || !skip("-") || digits(true).empty())
        return 0;
    if (!name.empty() && name != ".bak")
        return 0;
    long value = 0;
    const auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
    return ec == std::errc() && end == pid.data() + pid.size() && value > 0 ? value : 0;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder)
{
    Fd dirFd{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dirFd.fd < 0)
        return 0;
    DIR* dir = ::fdopendir(::dup(dirFd.fd));
    if (dir == nullptr)
        return 0;
    int removed = 0;
    const long self = long(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const long owner = StaleTemporaryOwner(entry->d_name);
        // Only a writer that is gone leaves a temporary behind for good; a
        // running one (whoever owns it) is left alone.
        if (owner == 0 || owner == self || ::kill(pid_t(owner), 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        if (::fstatat(dirFd.fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && ::unlinkat(dirFd.fd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

namespace {

bool Replace(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, int* error,
             const FileOps& ops, bool keepBackup)
{
    auto fail = [error](int code) {
        if (error)
            *error = code;
        return false;
    };
    const std::filesystem::path folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (keepBackup)
        RemoveStaleTemporaries(folder);

    std::string tmp;
    Fd file{CreateTemporary(ops, path.string(), "", tmp)};
    if (file.fd < 0)
        return fail(errno);
    auto discard = [&](int code) {
        ::unlink(tmp.c_str());
        return fail(code);
    };
    if (!WriteAll(ops, file.fd, bytes.data(), bytes.size()) || ops.syncFile(file.fd) != 0)
        return discard(errno);
    if (::close(std::exchange(file.fd, -1)) != 0)
        return discard(errno);
    // The old file stays in place until the new one replaces it in one rename.
    if (keepBackup) {
        if (const int code = KeepBackup(ops, path.string(), path.string() + ".bak"))
            return discard(code);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0)
        return discard(errno);
    SyncFolder(ops, folder);
    if (error)
        *error = 0;
    return true;
}

} // namespace

bool WriteFileReplacing(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                        int* error, const FileOps& ops)
{
    return Replace(path, bytes, error, ops, true);
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                         int* error, const FileOps& ops)
{
    return Replace(path, bytes, error, ops, false);
}

} // namespace vantrel::special
