#pragma once

#include <cerrno>
#include <string>

namespace vantrel {

/// The reason of a failed file operation in the reader's words (Chinese, like
/// every text the viewer shows), for the line added under a message that says
/// what could not be done. Unlisted errors give their number.
inline std::string SystemReason(int error)
{
    struct Row {
        int error;
        const char* text;
    };
    static constexpr Row kRows[] = {
        {ENOSPC, "磁盘已满"},
        {EDQUOT, "磁盘配额已用完"},
        {EACCES, "没有写入权限"},
        {EPERM, "没有写入权限"},
        {EROFS, "磁盘是只读的"},
        {ENOENT, "文件夹不存在"},
        {ENOTDIR, "路径中有一项不是文件夹"},
        {EISDIR, "同名的是一个文件夹"},
        {ELOOP, "是符号链接，为安全起见不跟随链接写入"},
        {ENAMETOOLONG, "路径太长"},
        {EIO, "磁盘读写出错"},
        {EFBIG, "文件太大"},
        {EMFILE, "打开的文件太多"},
        {ENFILE, "打开的文件太多"},
        {ENOMEM, "内存不足"},
        {EBUSY, "文件正被占用"},
        {ETXTBSY, "文件正被占用"},
        {EEXIST, "同名文件已存在"},
    };
    for (const Row& row : kRows)
        if (row.error == error)
            return row.text;
    return "系统错误（错误号 " + std::to_string(error) + "）";
}

/// `text`, and the reason of `error` on a second line when it adds something:
/// not for 0, nor for a folder that is missing (`text` already says so then).
inline std::string WithSystemReason(const std::string& text, int error)
{
    if (error == 0 || error == ENOENT || error == ENOTDIR)
        return text;
    return text + "\n" + SystemReason(error);
}

} // namespace vantrel
