#pragma once

#include "picture/budget.h"
#include "picture/picturesource.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vantrel::pictures {

/// What tells a changed file from the one decoded: its size, modification
/// time and identity. Invalid when the file cannot be examined.
struct FileStamp {
    qint64 size = -1;
    std::timespec modified{};
    unsigned long long device = 0;
    unsigned long long inode = 0;

    [[nodiscard]] bool Valid() const { return size >= 0; }
    bool operator==(const FileStamp& other) const;
    /// The file's stamp now.
    static FileStamp Of(const QString& path);
};

/// Decodes pictures on worker threads, off the thread the session runs on,
/// and keeps the few it was asked for last decoded: the picture requested and
/// the neighbours hinted at, which are decoded ahead one at a time. A request
/// for a picture held, whose file is unchanged, is answered before Request
/// returns; any other is answered on this object's thread when its decode
/// ends, unless a newer request came first. Every picture held, requested or
/// decoded ahead, holds its share of the budget, so together they stay under
/// it; a request refused only because pictures decoded ahead fill the budget
/// is tried again without them.
class AsyncPictureSource final : public QObject, public PictureSource {
    Q_OBJECT
  public:
    /// How a file becomes a picture; called on a worker thread. Tests give a
    /// slow one; by default it is LoadPictureFile.
    using Decoder = std::function<LoadResult(const QString& path, PictureBudget& budget)>;

    /// `budget` bounds every picture held (by default a budget of its own);
    /// `decoder` as above.
    explicit AsyncPictureSource(std::shared_ptr<PictureBudget> budget = {}, Decoder decoder = {});
    /// Waits for the decodes still running; their pictures are dropped.
    ~AsyncPictureSource() override;

    void Request(const QString& path, Done done) override;
    void Prefetch(const QStringList& paths) override;
    void Cancel() override;

    /// True when nothing is being decoded or waiting to be.
    [[nodiscard]] bool Settled() const;
    /// The files whose pictures are held decoded, as absolute paths.
    [[nodiscard]] QStringList Held() const;
    [[nodiscard]] PictureBudget& Budget() const { return *m_budget; }

  signals:
    /// Every decode asked for or hinted at has ended.
    void settled();

  private:
    // A picture held decoded, or a file that failed to decode, as it was.
    struct Entry {
        QString key;
        FileStamp stamp;
        std::shared_ptr<const Picture> picture;
        QString error;
        LoadReport report;
    };
    struct Job {
        unsigned id = 0;
        QString key;
    };
    // The request answered when its decode ends.
    struct Waiting {
        QString key;
        QString path;
        Done done;
        int attempts = 0;
    };

    void Start(const QString& key, const QString& path);
    void StartJobs();
    void Finished(unsigned id, const QString& key, const FileStamp& stamp,
                  std::shared_ptr<LoadResult> result);
    static LoadResult Answer(const Entry& entry);
    Entry* Find(const QString& key);
    bool IsRunning(const QString& key) const;
    // Pictures let go of, freed on a worker before it decodes anything else.
    struct Releases {
        std::mutex listMutex;
        std::mutex freeMutex;
        std::vector<std::shared_ptr<const Picture>> pictures;

        void Add(std::shared_ptr<const Picture> picture);
        void Free();
    };

    void Release(std::shared_ptr<const Picture> picture);
    void Drop(const std::function<bool(const Entry&)>& which);
    void KeepOnly(const QStringList& keys);
    void SaySettled();

    std::shared_ptr<PictureBudget> m_budget;
    std::shared_ptr<Releases> m_releases;
    Decoder m_decoder;
    std::vector<Entry> m_held;
    std::vector<Job> m_running;
    std::optional<Waiting> m_waiting;
    QStringList m_queue;  // keys hinted at, waiting for a worker
    QString m_current;    // the key requested last
    QStringList m_hinted; // the keys hinted at last
    unsigned m_nextId = 0;
    QThreadPool m_pool;
};

} // namespace vantrel::pictures
