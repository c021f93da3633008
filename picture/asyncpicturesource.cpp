#include "picture/asyncpicturesource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace vantrel::pictures {
namespace {

// Two workers at most: a request never waits behind more than one decode, and
// pictures ahead are decoded one at a time, on the core the reader leaves idle.
constexpr int kWorkers = 2;
// Decodes of one request: again without the pictures ahead when they took the
// room, or when the file changed while it was read.
constexpr int kAttempts = 2;

QString Key(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A picture held by the source, lent to the session: both draw the same pixels.
class SharedPicture final : public Picture {
  public:
    explicit SharedPicture(std::shared_ptr<const Picture> picture)
        : Picture(picture->HimetricWidth(), picture->HimetricHeight()),
          m_picture(std::move(picture))
    {
    }
    void Render(ImageView target) const override { m_picture->Render(target); }
    [[nodiscard]] ConstImageView Pixels() const override { return m_picture->Pixels(); }
    [[nodiscard]] QImage SharedFrame() const override { return m_picture->SharedFrame(); }

  private:
    std::shared_ptr<const Picture> m_picture;
};

// Refused only for want of room that pictures held by others take.
bool RefusedForRoom(const LoadResult& result)
{
    const BudgetDecision& d = result.report.budget;
    return !result.picture && d.size.isValid() && !d.allowed && d.heldPixels > 0 &&
           d.pixels <= d.maxPixels;
}

} // namespace

bool FileStamp::operator==(const FileStamp& other) const
{
    return size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec && device == other.device &&
           inode == other.inode;
}

FileStamp FileStamp::Of(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {qint64(info.st_size), info.st_mtim, info.st_dev, info.st_ino};
}

AsyncPictureSource::AsyncPictureSource(std::shared_ptr<PictureBudget> budget, Decoder decoder)
    : m_budget(budget ? std::move(budget) : std::make_shared<PictureBudget>()),
      m_releases(std::make_shared<Releases>()),
      m_decoder(decoder ? std::move(decoder) : [](const QString& path, PictureBudget& b) {
          return LoadPictureFile(path, b);
      })
{
    m_pool.setMaxThreadCount(kWorkers);
}

AsyncPictureSource::~AsyncPictureSource()
{
    // The results they post are dropped with this object's pending events.
    m_pool.waitForDone();
}

AsyncPictureSource::Entry* AsyncPictureSource::Find(const QString& key)
{
    const auto it =
        std::find_if(m_held.begin(), m_held.end(), [&](const Entry& e) { return e.key == key; });
    return it == m_held.end() ? nullptr : &*it;
}

bool AsyncPictureSource::IsRunning(const QString& key) const
{
    return std::any_of(m_running.begin(), m_running.end(),
                       [&](const Job& job) { return job.key == key; });
}

void AsyncPictureSource::Releases::Add(std::shared_ptr<const Picture> picture)
{
    const std::lock_guard lock(listMutex);
    pictures.push_back(std::move(picture));
}

void AsyncPictureSource::Releases::Free()
{
    // Held while freeing, so that a decode starting meanwhile waits for the
    // room to be given back before it asks the budget for its own.
    const std::lock_guard freeing(freeMutex);
    std::vector<std::shared_ptr<const Picture>> doomed;
    {
        const std::lock_guard lock(listMutex);
        doomed.swap(pictures);
    }
    doomed.clear();
}

void AsyncPictureSource::Release(std::shared_ptr<const Picture> picture)
{
    // Giving back the memory of a large picture takes the system a while: a
    // worker does it, not the thread that is turning the page.
    if (!picture)
        return;
    m_releases->Add(std::move(picture));
    m_pool.start([releases = m_releases] { releases->Free(); });
}

void AsyncPictureSource::Drop(const std::function<bool(const Entry&)>& which)
{
    const auto it = std::stable_partition(m_held.begin(), m_held.end(),
                                          [&](const Entry& e) { return !which(e); });
    for (auto e = it; e != m_held.end(); ++e)
        Release(std::move(e->picture));
    m_held.erase(it, m_held.end());
}

void AsyncPictureSource::KeepOnly(const QStringList& keys)
{
    Drop([&](const Entry& e) { return !keys.contains(e.key); });
    m_queue.removeIf([&](const QString& key) { return !keys.contains(key); });
}

void AsyncPictureSource::Request(const QString& path, Done done)
{
    const QString key = Key(path);
    // A step to a neighbour keeps the pictures around; any other jump lets
    // them go before the new picture takes its memory.
    if (!m_hinted.contains(key)) {
        m_hinted.clear();
        KeepOnly({key});
    }
    m_current = key;
    m_waiting.reset(); // a newer request wins: the older one is never answered
    m_queue.removeAll(key);

    if (const Entry* held = Find(key)) {
        if (held->stamp.Valid() && held->stamp == FileStamp::Of(key)) {
            done(Answer(*held)); // at once: the page turn needs no decode
            return;
        }
        Drop([&](const Entry& e) { return e.key == key; });
    }
    m_waiting = Waiting{key, path, std::move(done)};
    StartJobs();
}

void AsyncPictureSource::Cancel()
{
    // A decode under way still ends, and is kept if its picture is wanted.
    m_waiting.reset();
    SaySettled();
}

LoadResult AsyncPictureSource::Answer(const Entry& entry)
{
    LoadResult result;
    if (entry.picture)
        result.picture = std::make_unique<SharedPicture>(entry.picture);
    result.error = entry.error;
    result.report = entry.report;
    return result;
}

void AsyncPictureSource::Prefetch(const QStringList& paths)
{
    QStringList keys;
    for (const QString& path : paths)
        keys << Key(path);
    m_hinted = keys;
    KeepOnly(QStringList(keys) << m_current);
    m_queue.clear();
    for (const QString& key : keys) {
        if (const Entry* held = Find(key)) {
            if (held->stamp.Valid() && held->stamp == FileStamp::Of(key))
                continue;
            Drop([&](const Entry& e) { return e.key == key; });
        }
        if (!IsRunning(key) && !m_queue.contains(key))
            m_queue << key;
    }
    StartJobs();
    SaySettled();
}

void AsyncPictureSource::Start(const QString& key, const QString& path)
{
    const unsigned id = ++m_nextId;
    m_running.push_back({id, key});
    m_pool.start(
        [this, id, key, path, decoder = m_decoder, budget = m_budget, releases = m_releases] {
            releases->Free(); // the room of the pictures let go of first
            // Stamped before reading, so a change while decoding is seen later.
            const FileStamp stamp = FileStamp::Of(key);
            auto result = std::make_shared<LoadResult>(decoder(path, *budget));
            QMetaObject::invokeMethod(
                this, [this, id, key, stamp, result] { Finished(id, key, stamp, result); },
                Qt::QueuedConnection);
        });
}

void AsyncPictureSource::StartJobs()
{
    // The picture asked for first, on any free worker; pictures ahead only
    // when no worker is busy.
    if (m_waiting && !IsRunning(m_waiting->key) && int(m_running.size()) < kWorkers)
        Start(m_waiting->key, m_waiting->path);
    while (m_running.empty() && !m_queue.isEmpty()) {
        const QString key = m_queue.takeFirst();
        if (!Find(key) && !IsRunning(key))
            Start(key, key);
    }
}

void AsyncPictureSource::Finished(unsigned id, const QString& key, const FileStamp& stamp,
                                  std::shared_ptr<LoadResult> result)
{
    std::erase_if(m_running, [&](const Job& job) { return job.id == id; });
    const bool wanted = key == m_current || m_hinted.contains(key);
    const bool answers = m_waiting && m_waiting->key == key;

    if (answers && m_waiting->attempts < kAttempts) {
        // The pictures decoded ahead give way to the one asked for, and a
        // file that changed while it was read is read again.
        const bool room = RefusedForRoom(*result);
        if (room || !(stamp == FileStamp::Of(key))) {
            if (room)
                KeepOnly({key});
            ++m_waiting->attempts;
            result.reset();
            StartJobs();
            return;
        }
    }

    Entry entry{key, stamp, nullptr, result->error, result->report};
    if (result->picture)
        entry.picture = std::shared_ptr<const Picture>(std::move(result->picture));
    // A failure for want of room is not remembered: the room may come back.
    const bool keep = wanted && stamp.Valid() && (entry.picture || !RefusedForRoom(*result));
    if (keep) {
        Drop([&](const Entry& e) { return e.key == key; });
        m_held.push_back(entry);
    }

    std::optional<Waiting> waiting;
    if (answers)
        waiting.swap(m_waiting);
    StartJobs();
    // The answer may come back at once with a request or the next hint.
    if (waiting)
        waiting->done(Answer(entry));
    if (!keep)
        Release(std::move(entry.picture));
    SaySettled();
}

bool AsyncPictureSource::Settled() const
{
    return m_running.empty() && m_queue.isEmpty() && !m_waiting;
}

void AsyncPictureSource::SaySettled()
{
    if (Settled())
        emit settled();
}

QStringList AsyncPictureSource::Held() const
{
    QStringList keys;
    for (const Entry& e : m_held)
        if (e.picture)
            keys << e.key;
    return keys;
}

} // namespace vantrel::pictures
