#pragma once

#include "picture/picture.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vantrel::pictures {

/// Where the reading session gets its pictures from. The session asks for one
/// picture at a time; `done` must be called on the session's own thread, at
/// once or later, and a source may drop a request that a newer one replaced.
class PictureSource {
  public:
    virtual ~PictureSource() = default;

    using Done = std::function<void(LoadResult)>;
    /// Starts loading `path`; `done` receives the picture or the reason.
    virtual void Request(const QString& path, Done done) = 0;
    /// The pictures likely to be asked for next, nearest first; a source may
    /// decode them ahead. The default ignores the hint.
    virtual void Prefetch(const QStringList& paths) { (void)paths; }
    /// Drops the request waiting to be answered: its `done` is never called.
    /// The session says so when it goes or takes another source.
    virtual void Cancel() {}
};

/// Loads on the caller's thread, before Request returns: the command-line
/// tool and the tests read this way.
class DirectPictureSource final : public PictureSource {
  public:
    void Request(const QString& path, Done done) override { done(LoadPictureFile(path)); }
};

} // namespace vantrel::pictures
