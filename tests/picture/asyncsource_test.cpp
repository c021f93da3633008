// The reading session over the asynchronous source, as the viewer uses it:
// decodes off this thread with a decoder that can be held back (a slow
// decoder stand-in), pictures ahead, changed files, the budget.
#include "fixtures.h"

#include "picture/asyncpicturesource.h"
#include "picture/readingsession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

namespace {

using namespace vantrel;
using pictures::AsyncPictureSource;
using pictures::PictureBudget;
using pictures::ReadingSession;

constexpr int kPatienceMs = 20000; // generous: the machine may be loaded

// Decodes with the real loader, counting decodes per file name; the file
// named `held` waits until the test lets it go.
class Decoder {
  public:
    AsyncPictureSource::Decoder Function()
    {
        return [this](const QString& path, PictureBudget& budget) {
            const QString name = QFileInfo(path).fileName();
            {
                std::unique_lock lock(m_mutex);
                ++m_count[name];
                m_released.wait(lock, [&] { return name != m_held; });
            }
            return pictures::LoadPictureFile(path, budget);
        };
    }
    void Hold(const QString& name)
    {
        const std::lock_guard lock(m_mutex);
        m_held = name;
    }
    void Release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held.clear();
        }
        m_released.notify_all();
    }
    int Count(const QString& name)
    {
        const std::lock_guard lock(m_mutex);
        return m_count[name];
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    QString m_held;
    std::map<QString, int> m_count;
};

class AsyncSource : public ::testing::Test {
  protected:
    void SetUp() override { Use(std::make_shared<PictureBudget>()); }
    void TearDown() override
    {
        decoder.Release(); // the source waits for its workers when it goes
        session.reset();
        source.reset();
    }
    void Use(std::shared_ptr<PictureBudget> shared)
    {
        budget = shared;
        source = std::make_shared<AsyncPictureSource>(shared, decoder.Function());
        session = std::make_unique<ReadingSession>();
        session->SetMode(frame::kDirectReading);
        session->SetPictureSource(source);
        session->SetListener({{}, {}, [this] { ++arrivals; }});
    }
    QString Write(const char* name, QRgb colour, int w = 8, int h = 6)
    {
        return test::WritePicture(dir.path(), QString::fromUtf8(name), colour, w, h);
    }
    // The colour of the frame's first pixel, or 0 when no frame can be drawn.
    QRgb Shown()
    {
        QImage frame;
        if (!session->Render(frame, 96, 96))
            return 0;
        return frame.pixel(0, 0);
    }
    bool WaitForPicture()
    {
        return QTest::qWaitFor([this] { return !session->Loading(); }, kPatienceMs);
    }
    bool WaitUntilSettled()
    {
        if (source->Settled())
            return true;
        QSignalSpy settled(source.get(), &AsyncPictureSource::settled);
        return settled.wait(kPatienceMs) && source->Settled();
    }
    QStringList Held() const
    {
        QStringList names;
        for (const QString& path : source->Held())
            names << QFileInfo(path).fileName();
        names.sort();
        return names;
    }

    QTemporaryDir dir;
    Decoder decoder;
    std::shared_ptr<PictureBudget> budget;
    std::shared_ptr<AsyncPictureSource> source;
    std::unique_ptr<ReadingSession> session;
    int arrivals = 0;
};

TEST_F(AsyncSource, ANewerCommandWinsOverASlowDecode)
{
    const QString slow = Write("a.png", 0xFFFF0000);
    const QString fast = Write("b.png", 0xFF0000FF);
    decoder.Hold(QStringLiteral("a.png"));
    session->Open(slow);
    EXPECT_TRUE(session->Loading());
    EXPECT_EQ(Shown(), 0u); // no frame from any other picture meanwhile

    session->Open(fast);
    ASSERT_TRUE(WaitForPicture());
    EXPECT_EQ(session->PicturePath(), fast);
    EXPECT_EQ(Shown(), 0xFF0000FFu);

    // The slow decode ends later; it never replaces the newer picture.
    decoder.Release();
    ASSERT_TRUE(WaitUntilSettled());
    QCoreApplication::processEvents();
    EXPECT_EQ(session->PicturePath(), fast);
    EXPECT_EQ(Shown(), 0xFF0000FFu);
    EXPECT_EQ(arrivals, 1);
    // Being b's neighbour, a is kept as a picture decoded ahead, once.
    EXPECT_EQ(Held(), (QStringList{"a.png", "b.png"}));
    EXPECT_EQ(decoder.Count(QStringLiteral("a.png")), 1);
}

TEST_F(AsyncSource, APageTurnToAPictureDecodedAheadArrivesAtOnce)
{
    const QString p1 = Write("p1.png", 0xFF112233);
    Write("p2.png", 0xFF445566);
    Write("p3.png", 0xFF778899);
    session->Open(p1);
    ASSERT_TRUE(WaitForPicture());
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(Held(), (QStringList{"p1.png", "p2.png", "p3.png"}));

    session->Next();
    EXPECT_FALSE(session->Loading()); // answered before Next returned
    EXPECT_EQ(Shown(), 0xFF445566u);
    session->Previous();
    EXPECT_FALSE(session->Loading());
    EXPECT_EQ(Shown(), 0xFF112233u);
    session->Previous(); // wraps to p3, decoded ahead as p1's previous
    EXPECT_FALSE(session->Loading());
    EXPECT_EQ(Shown(), 0xFF778899u);
    ASSERT_TRUE(WaitUntilSettled());
    for (const char* name : {"p1.png", "p2.png", "p3.png"})
        EXPECT_EQ(decoder.Count(QString::fromUtf8(name)), 1) << name;
}

// Only the picture shown and its two neighbours stay decoded; a jump lets
// all of them go before the new picture takes its memory.
TEST_F(AsyncSource, OnlyThePictureShownAndItsNeighboursAreHeld)
{
    QStringList paths;
    for (const char* name : {"p1.png", "p2.png", "p3.png", "p4.png", "p5.png"})
        paths << Write(name, 0xFF101010, 10, 10);
    session->Open(paths[0]);
    ASSERT_TRUE(WaitForPicture());
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(Held(), (QStringList{"p1.png", "p2.png", "p5.png"}));
    session->Next();
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(Held(), (QStringList{"p1.png", "p2.png", "p3.png"}));
    // Let go of on a worker; the budget sees it once the memory is back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return budget->HeldPixels() == 300; }, kPatienceMs));

    const QString elsewhere = QDir(dir.path()).filePath(QStringLiteral("other/q.png"));
    test::WritePicture(QFileInfo(elsewhere).path(), QStringLiteral("q.png"), 0xFF101010, 10, 10);
    session->Open(elsewhere);
    ASSERT_TRUE(WaitForPicture());
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(Held(), QStringList{"q.png"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return budget->HeldPixels() == 100; }, kPatienceMs));
}

TEST_F(AsyncSource, ARequestForAPictureBeingDecodedAheadWaitsForThatDecode)
{
    const QString p1 = Write("p1.png", 0xFF112233);
    Write("p2.png", 0xFF445566);
    decoder.Hold(QStringLiteral("p2.png"));
    session->Open(p1);
    ASSERT_TRUE(WaitForPicture());
    session->Next();
    EXPECT_TRUE(session->Loading());
    decoder.Release();
    ASSERT_TRUE(WaitForPicture());
    EXPECT_EQ(Shown(), 0xFF445566u);
    EXPECT_EQ(decoder.Count(QStringLiteral("p2.png")), 1);
}

// A picture held is used again only while its file is the one decoded.
TEST_F(AsyncSource, AChangedFileIsDecodedAgain)
{
    const QString p1 = Write("p1.png", 0xFF112233);
    const QString p2 = Write("p2.png", 0xFF445566);
    struct Change {
        const char* what;
        std::function<void()> apply;
        QRgb shown;
    };
    const QDateTime later = QDateTime::currentDateTime().addSecs(60);
    const Change changes[] = {
        {"same size, new time",
         [&] {
             Write("p2.png", 0xFF000001);
             QFile file(p2);
             file.open(QIODevice::ReadWrite);
             file.setFileTime(later, QFileDevice::FileModificationTime);
         },
         0xFF000001},
        {"new size",
         [&] {
             Write("p2.png", 0xFF000002, 9, 6);
             QFile file(p2);
             file.open(QIODevice::ReadWrite);
             file.setFileTime(later, QFileDevice::FileModificationTime); // same time as before
         },
         0xFF000002},
        {"replaced by another file of the same size and time",
         [&] {
             const QString other = Write("other.png", 0xFF000003, 9, 6);
             QFile file(other);
             file.open(QIODevice::ReadWrite);
             file.setFileTime(later, QFileDevice::FileModificationTime);
             file.close();
             QFile::remove(p2);
             QFile::rename(other, p2);
         },
         0xFF000003},
    };
    session->Open(p1);
    ASSERT_TRUE(WaitForPicture());
    int decodes = 1;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(WaitUntilSettled());
        ASSERT_TRUE(Held().contains(QStringLiteral("p2.png")));
        ASSERT_EQ(decoder.Count(QStringLiteral("p2.png")), decodes);
        change.apply();
        session->Next();
        ASSERT_TRUE(WaitForPicture());
        EXPECT_EQ(Shown(), change.shown);
        EXPECT_EQ(decoder.Count(QStringLiteral("p2.png")), ++decodes);
        session->Previous(); // p1, unchanged, at once
        EXPECT_FALSE(session->Loading());
        EXPECT_EQ(Shown(), 0xFF112233u);
    }
}

TEST_F(AsyncSource, AFailedDecodeIsAnsweredWithItsReason)
{
    const QString bad = test::WriteBytes(dir.path(), QStringLiteral("bad.png"), "not a picture");
    QStringList status;
    session->SetListener({{}, [&](const QString& text) { status << text; }, {}});
    session->Open(bad);
    ASSERT_TRUE(WaitForPicture());
    EXPECT_FALSE(session->CurrentPicture());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("bad.png")));
    // The same file again is answered at once, with the same reason.
    session->Open(bad);
    EXPECT_FALSE(session->Loading());
    EXPECT_TRUE(status.last().contains(QStringLiteral("bad.png")));
    EXPECT_EQ(decoder.Count(QStringLiteral("bad.png")), 1);
}

// Room for two and a half pictures of 100 pixels: the pictures ahead take
// what is left after the one shown, and give way to a picture asked for.
TEST_F(AsyncSource, EveryPictureHeldCountsAgainstTheBudget)
{
    Use(std::make_shared<PictureBudget>(1000, 250 * 4 * pictures::kBytesPerHeldPixel));
    ASSERT_EQ(budget->TotalPixels(), 250);
    const QString p1 = Write("p1.png", 0xFF112233, 10, 10);
    Write("p2.png", 0xFF445566, 10, 10);
    Write("p3.png", 0xFF778899, 10, 10);

    session->Open(p1);
    ASSERT_TRUE(WaitForPicture());
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(Held(), (QStringList{"p1.png", "p2.png"})); // p3 did not fit
    EXPECT_EQ(budget->HeldPixels(), 200);

    session->Next();
    EXPECT_FALSE(session->Loading());
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(Held(), (QStringList{"p1.png", "p2.png"}));
    EXPECT_EQ(budget->HeldPixels(), 200);

    // p3 is asked for: the pictures ahead let it have their room.
    session->Next();
    ASSERT_TRUE(WaitForPicture());
    EXPECT_EQ(Shown(), 0xFF778899u);
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_TRUE(Held().contains(QStringLiteral("p3.png")));
    EXPECT_LE(budget->HeldPixels(), budget->TotalPixels());
    EXPECT_EQ(budget->HeldPixels(), 100 * source->Held().size());
}

TEST_F(AsyncSource, ASessionThatGoesIsNeverAnswered)
{
    const QString slow = Write("a.png", 0xFFFF0000);
    decoder.Hold(QStringLiteral("a.png"));
    session->Open(slow);
    session.reset(); // the source, shared, lives on
    decoder.Release();
    ASSERT_TRUE(WaitUntilSettled());
    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals, 0);
}

TEST_F(AsyncSource, ASourceThatGoesWhileDecodingLetsItsPicturesGo)
{
    const QString slow = Write("a.png", 0xFFFF0000);
    decoder.Hold(QStringLiteral("a.png"));
    session->Open(slow);
    decoder.Release();
    source.reset();  // the session still holds the source
    session.reset(); // waits for the worker; the result is never delivered
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(budget->HeldPixels(), 0);
}

} // namespace
