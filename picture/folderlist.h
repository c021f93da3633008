#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vantrel::pictures {

/// True when `name` contains a picture extension anywhere (".jpg", ".bmp",
/// ".gif", ".ico", ".emf", ".wmf", ".png", ".jpeg", ".tif", ".tiff", ".webp"),
/// in any letter case.
bool HasPictureExtension(const QString& name);

/// Natural order: runs of digits compare by value (p2 before p10), the rest
/// case-insensitively; ties are broken case-sensitively so the order is total.
bool NaturalLess(const QString& a, const QString& b);

/// The folder a picture lies in: its parent directory, without a trailing
/// slash (except for the root).
QString PictureFolder(const QString& path);

/// How far a folder scan goes: opening one picture must not walk a disk.
struct ScanLimits {
    /// Levels of subfolders entered below the scanned folder.
    int depth = 6;
    /// Folder entries looked at in all, files and folders at every level.
    int entries = 10'000;
};

/// How far a scan went.
struct ScanSummary {
    int entries = 0; ///< folder entries looked at
    int deepest = 0; ///< deepest level of subfolder entered
    bool depthReached = false;
    bool entriesReached = false;
};

/// Appends the pictures of `folder` to `files`, entries in natural order and
/// subfolders expanded at their place, depth first. `onNotice` gets each line
/// the reader is told: the full path of each subfolder before it is scanned
/// and, at the end, a line for each limit of `limits` the scan stopped at.
/// A link to a folder is never entered (it is listed as any other entry,
/// named like a picture or not), and a folder reached again (a bind mount
/// inside itself) is not scanned a second time.
ScanSummary ScanFolder(const QString& folder, QStringList& files,
                       const std::function<void(const QString&)>& onNotice, ScanLimits limits = {});

} // namespace vantrel::pictures
