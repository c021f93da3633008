#include "picture/budget.h"
#include "picture/picture.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace vantrel;
using pictures::PictureBudget;

// Memory whose quarter holds exactly `pixels` pixels of 4 bytes.
constexpr qint64 MemoryFor(qint64 pixels)
{
    return pixels * 16;
}

TEST(PictureBudget, OnePictureAndAllPicturesHaveTheirOwnLimit)
{
    const PictureBudget budget(1000, MemoryFor(1500));
    EXPECT_EQ(budget.MaxPixels(), 1000);
    EXPECT_EQ(budget.TotalPixels(), 1500);
    struct Case {
        QSize size;
        bool allowed;
    };
    for (const Case c : {Case{{40, 25}, true}, Case{{1, 1}, true}, Case{{1001, 1}, false},
                         Case{{0, 10}, false}, Case{{10, -1}, false}, Case{{}, false}}) {
        const pictures::BudgetDecision d = budget.Check(c.size);
        EXPECT_EQ(d.allowed, c.allowed) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(d.size, c.size);
    }
    // Unknown memory: only the limit for one picture counts.
    EXPECT_TRUE(PictureBudget(1000, 0).Check({1000, 1}).allowed);
    EXPECT_EQ(PictureBudget().MaxPixels(), 128'000'000);
    EXPECT_EQ(PictureBudget::FromMegapixels(70)->MaxPixels(), 70'000'000);
    EXPECT_EQ(PictureBudget::FromMegapixels(0)->MaxPixels(), 1'000'000);
}

TEST(PictureBudget, HeldPicturesCountUntilTheyGo)
{
    PictureBudget budget(1000, MemoryFor(1500));
    PictureBudget::Hold first;
    EXPECT_TRUE(budget.Reserve({1000, 1}, first).allowed);
    EXPECT_EQ(budget.HeldPixels(), 1000);

    PictureBudget::Hold second;
    const pictures::BudgetDecision refused = budget.Reserve({600, 1}, second);
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.heldPixels, 1000);
    EXPECT_EQ(refused.AvailablePixels(), 500);
    EXPECT_EQ(second.Pixels(), 0);
    const QString why = refused.Explain(QStringLiteral("p.png"));
    EXPECT_TRUE(why.contains(QStringLiteral("600 × 1 pixels"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("left of the memory budget"))) << why.toStdString();

    PictureBudget::Hold moved = std::move(first);
    EXPECT_EQ(budget.HeldPixels(), 1000) << "moving a hold keeps it";
    moved.Reset();
    EXPECT_EQ(budget.HeldPixels(), 0);
    EXPECT_TRUE(budget.Reserve({600, 1}, second).allowed);
    {
        PictureBudget::Hold scoped;
        EXPECT_TRUE(budget.Reserve({900, 1}, scoped).allowed);
        EXPECT_EQ(budget.HeldPixels(), 1500);
    }
    EXPECT_EQ(budget.HeldPixels(), 600);
}

TEST(PictureBudget, AHoldMayOutliveItsBudget)
{
    PictureBudget::Hold hold;
    {
        PictureBudget budget(100, 0);
        budget.Reserve({10, 10}, hold);
    }
    EXPECT_EQ(hold.Pixels(), 100);
    hold.Reset();
}

TEST(PictureBudget, ReservationsFromManyThreadsNeverExceedTheTotal)
{
    PictureBudget budget(10, MemoryFor(5000));
    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    std::vector<std::vector<PictureBudget::Hold>> holds(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                PictureBudget::Hold hold;
                if (budget.Reserve({10, 1}, hold).allowed)
                    holds[t].push_back(std::move(hold));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    std::size_t granted = 0;
    for (const auto& h : holds)
        granted += h.size();
    EXPECT_EQ(granted, 500u);
    EXPECT_EQ(budget.HeldPixels(), 5000);
    holds.clear();
    EXPECT_EQ(budget.HeldPixels(), 0);
}

QByteArray Png(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(PictureBudget, LoadedPicturesHoldTheirShareSoPrefetchingIsBounded)
{
    // Room for one 100 × 100 picture and a half.
    PictureBudget budget(20'000, MemoryFor(15'000));
    QByteArray bytes = Png(100, 100);
    auto load = [&] {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return pictures::LoadPictureDevice(buffer, QStringLiteral("page.png"), budget);
    };
    pictures::LoadResult shown = load();
    ASSERT_TRUE(shown.picture) << shown.error.toStdString();
    EXPECT_EQ(shown.picture->HeldPixels(), 10'000);
    EXPECT_EQ(budget.HeldPixels(), 10'000);

    pictures::LoadResult ahead = load();
    EXPECT_FALSE(ahead.picture);
    EXPECT_FALSE(ahead.report.decoderStarted);
    EXPECT_EQ(ahead.report.budget.heldPixels, 10'000);
    EXPECT_TRUE(ahead.error.contains(QStringLiteral("held by other pictures")))
        << ahead.error.toStdString();

    shown.picture.reset();
    EXPECT_EQ(budget.HeldPixels(), 0);
    EXPECT_TRUE(load().picture);
}

} // namespace
