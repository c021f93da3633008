#include "picture/folderlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace vantrel::pictures {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExtensions[] = {".jpg", ".bmp",  ".gif", ".ico",  ".emf", ".wmf",
                                       ".png", ".jpeg", ".tif", ".tiff", ".webp"};

QString JoinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

struct Entry {
    QString name;
    bool isFolder = false; // a real folder, not a link to one
};

struct ScanState {
    const std::function<void(const QString&)>& onNotice;
    ScanLimits limits;
    ScanSummary summary;
    std::set<std::pair<dev_t, ino_t>> seen; // folders already entered
};

// Device and inode of a folder, which tell it apart whatever path reached it.
std::optional<std::pair<dev_t, ino_t>> Identity(const QString& folder)
{
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return std::pair(info.st_dev, info.st_ino);
}

void Scan(const QString& folder, int level, QStringList& files, ScanState& state)
{
    const fs::path dir(QFile::encodeName(folder).toStdString());
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (state.summary.entries >= state.limits.entries) {
            state.summary.entriesReached = true;
            break;
        }
        ++state.summary.entries;
        std::error_code typeError;
        const bool isLink = it->is_symlink(typeError);
        const bool isFolder = !isLink && it->is_directory(typeError);
        entries.push_back({QFile::decodeName(it->path().filename().c_str()), isFolder});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return NaturalLess(a.name, b.name); });

    for (const Entry& entry : entries) {
        const QString path = JoinPath(folder, entry.name);
        // Links are never followed: one to a system folder would list it all.
        if (entry.isFolder) {
            const auto identity = Identity(path);
            if (level >= state.limits.depth) {
                state.summary.depthReached = true;
            } else if (identity && state.seen.insert(*identity).second) {
                if (state.onNotice)
                    state.onNotice(path);
                state.summary.deepest = std::max(state.summary.deepest, level + 1);
                Scan(path, level + 1, files, state);
            }
        }
        if (HasPictureExtension(entry.name))
            files.append(path);
    }
}

} // namespace

bool HasPictureExtension(const QString& name)
{
    return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](const char* ext) {
        return name.contains(QLatin1String(ext), Qt::CaseInsensitive);
    });
}

bool NaturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ie = i;
            qsizetype je = j;
            while (ie < a.size() && a[ie].isDigit())
                ++ie;
            while (je < b.size() && b[je].isDigit())
                ++je;
            // Compare by value, in any script's digits: skip leading zeros,
            // then the longer number is larger, then digit by digit.
            while (i + 1 < ie && a[i].digitValue() == 0)
                ++i;
            while (j + 1 < je && b[j].digitValue() == 0)
                ++j;
            if (ie - i != je - j)
                return ie - i < je - j;
            for (; i < ie; ++i, ++j) {
                if (a[i].digitValue() != b[j].digitValue())
                    return a[i].digitValue() < b[j].digitValue();
            }
            continue;
        }
        // A number sorts where the digits stand among the other characters,
        // whatever its script, so that the order stays consistent for sorting.
        const QChar ca = a[i].isDigit() ? QChar(u'0') : a[i].toCaseFolded();
        const QChar cb = b[j].isDigit() ? QChar(u'0') : b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b;
}

QString PictureFolder(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

ScanSummary ScanFolder(const QString& folder, QStringList& files,
                       const std::function<void(const QString&)>& onNotice, ScanLimits limits)
{
    ScanState state{onNotice, limits, {}, {}};
    if (const auto identity = Identity(folder))
        state.seen.insert(*identity);
    Scan(folder, 0, files, state);
    // Said once, after the subfolders, in the same list of lines.
    if (state.onNotice && state.summary.depthReached)
        state.onNotice(
            QCoreApplication::translate("folderlist", "子文件夹超过 %1 层，更深的子文件夹没有列出")
                .arg(limits.depth));
    if (state.onNotice && state.summary.entriesReached)
        state.onNotice(
            QCoreApplication::translate("folderlist", "文件夹中的项目超过 %1 个，其余的没有列出")
                .arg(limits.entries));
    return state.summary;
}

} // namespace vantrel::pictures
