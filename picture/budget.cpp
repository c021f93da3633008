#include "picture/budget.h"

#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>
#include <fstream>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include <unistd.h>

namespace vantrel::pictures {

struct PictureBudget::Hold::Ledger {
    std::mutex mutex;
    qint64 held = 0;
};

namespace {

// A control group's limit, in bytes; 0 when there is none or it cannot be read.
qint64 ControlGroupLimit()
{
    // Version 2 first, then version 1; "max" or an absurd value means no limit.
    for (const char* file :
         {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory/memory.limit_in_bytes"}) {
        std::ifstream in(file);
        std::string text;
        if (!(in >> text))
            continue;
        try {
            const long long value = std::stoll(text);
            if (value > 0 && value < (1LL << 52))
                return value;
        } catch (...) {
            // "max": no limit at this level
        }
    }
    return 0;
}

QString Megapixels(qint64 pixels)
{
    return QString::number(double(pixels) / 1e6, 'f', pixels < 10'000'000 ? 2 : 1);
}

} // namespace

qint64 PhysicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    const qint64 physical = pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
    const qint64 group = ControlGroupLimit();
    if (physical == 0)
        return group;
    return group > 0 ? std::min(physical, group) : physical;
}

qint64 BudgetDecision::AvailablePixels() const
{
    if (totalPixels <= 0)
        return maxPixels;
    return std::max<qint64>(0, std::min(maxPixels, totalPixels - heldPixels));
}

QString BudgetDecision::Explain(const QString& name) const
{
    if (allowed)
        return {};
    const QString what = QCoreApplication::translate("picture", "%1 is too large: %2 × %3 pixels "
                                                                "(%4 megapixels)")
                             .arg(name)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(Megapixels(pixels));
    if (pixels > maxPixels || heldPixels == 0)
        return what + QCoreApplication::translate(
                          "picture", ", above the budget of %1 megapixels per picture "
                                     "(--max-megapixels, setting limits/max-megapixels)")
                          .arg(Megapixels(std::min(maxPixels, AvailablePixels())));
    return what +
           QCoreApplication::translate("picture", ", above the %1 megapixels left of the memory "
                                                  "budget (%2 megapixels in all, a quarter of the "
                                                  "memory; %3 held by other pictures)")
               .arg(Megapixels(AvailablePixels()), Megapixels(totalPixels), Megapixels(heldPixels));
}

PictureBudget::Hold::Hold(std::shared_ptr<Ledger> ledger, qint64 pixels)
    : m_ledger(std::move(ledger)), m_pixels(pixels)
{
}

PictureBudget::Hold::Hold(Hold&& other) noexcept
    : m_ledger(std::move(other.m_ledger)), m_pixels(std::exchange(other.m_pixels, 0))
{
}

PictureBudget::Hold& PictureBudget::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_ledger = std::move(other.m_ledger);
        m_pixels = std::exchange(other.m_pixels, 0);
    }
    return *this;
}

PictureBudget::Hold::~Hold()
{
    Reset();
}

void PictureBudget::Hold::Reset()
{
    if (m_ledger) {
        const std::lock_guard lock(m_ledger->mutex);
        m_ledger->held -= m_pixels;
    }
    m_ledger.reset();
    m_pixels = 0;
}

PictureBudget::PictureBudget(qint64 maxPixels, qint64 memoryBytes)
    : m_maxPixels(std::max<qint64>(1, maxPixels)),
      m_totalPixels(memoryBytes > 0 ? memoryBytes / 4 / kBytesPerHeldPixel : 0),
      m_ledger(std::make_shared<Hold::Ledger>())
{
    // Qt's decoders refuse any image above a process-wide limit of their own,
    // lower than ours: raise it to what this budget allows, at 8 bytes a pixel
    // for 16-bit formats. Budgets are made before decoding starts elsewhere.
    const qint64 pixels = m_totalPixels > 0 ? std::min(m_maxPixels, m_totalPixels) : m_maxPixels;
    const qint64 megabytes =
        std::min<qint64>((pixels * 8 >> 20) + 1, std::numeric_limits<int>::max());
    if (QImageReader::allocationLimit() < megabytes)
        QImageReader::setAllocationLimit(int(megabytes));
}

std::unique_ptr<PictureBudget> PictureBudget::FromMegapixels(int megapixels)
{
    return std::make_unique<PictureBudget>(
        qint64(std::clamp(megapixels, kMinMegapixels, kMaxMegapixels)) * 1'000'000);
}

PictureBudget::~PictureBudget() = default;

qint64 PictureBudget::HeldPixels() const
{
    const std::lock_guard lock(m_ledger->mutex);
    return m_ledger->held;
}

BudgetDecision PictureBudget::Decide(QSize size, qint64 held) const
{
    BudgetDecision d;
    d.size = size;
    d.pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    d.maxPixels = m_maxPixels;
    d.heldPixels = held;
    d.totalPixels = m_totalPixels;
    d.allowed = size.width() > 0 && size.height() > 0 && d.pixels <= d.AvailablePixels();
    return d;
}

BudgetDecision PictureBudget::Check(QSize size) const
{
    return Decide(size, HeldPixels());
}

BudgetDecision PictureBudget::Reserve(QSize size, Hold& hold)
{
    hold.Reset();
    const std::lock_guard lock(m_ledger->mutex);
    const BudgetDecision d = Decide(size, m_ledger->held);
    if (d.allowed) {
        m_ledger->held += d.pixels;
        hold.m_ledger = m_ledger;
        hold.m_pixels = d.pixels;
    }
    return d;
}

} // namespace vantrel::pictures
