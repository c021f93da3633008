#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace vantrel::pictures {

/// Largest picture decoded by default, width × height: a 600-dpi A3 scan is
/// about 70 megapixels.
inline constexpr qint64 kDefaultMaxPixels = 128'000'000;
/// What one held pixel costs: the loaded picture is kept 32 bits a pixel.
inline constexpr qint64 kBytesPerHeldPixel = 4;
/// Bounds of the megapixel setting and of --max-megapixels.
inline constexpr int kMinMegapixels = 1;
inline constexpr int kMaxMegapixels = 1'000'000;

/// The machine's physical memory in bytes, or the memory limit of the control
/// group the program runs in when that is lower; 0 when neither can be read.
qint64 PhysicalMemoryBytes();

/// What a budget said about one picture: the size its header declares and
/// the limits in force at that moment.
struct BudgetDecision {
    QSize size;             ///< as declared before decoding; invalid when never read
    qint64 pixels = 0;      ///< width × height
    qint64 maxPixels = 0;   ///< the limit for one picture
    qint64 heldPixels = 0;  ///< held by other pictures at the time
    qint64 totalPixels = 0; ///< all pictures held at once: a quarter of the memory
    bool allowed = false;

    /// The most this picture could have had: the smaller of the limit for one
    /// picture and what the pictures held leave of the total.
    [[nodiscard]] qint64 AvailablePixels() const;
    /// Why it was refused, naming the size and the budget ("" when allowed).
    [[nodiscard]] QString Explain(const QString& name) const;
};

/// The pixels every loaded picture may take. One picture may not exceed
/// MaxPixels(); all pictures held at once (the one shown and those decoded
/// ahead) may not exceed TotalPixels(), a quarter of the physical memory at
/// kBytesPerHeldPixel bytes a pixel. A picture holds its share from its load
/// until it is destroyed. Safe to use from several threads at once.
class PictureBudget {
  public:
    /// Holds pixels against the budget until it is destroyed or reset.
    class Hold {
      public:
        Hold() = default;
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

        [[nodiscard]] qint64 Pixels() const { return m_pixels; }
        void Reset();

      private:
        friend class PictureBudget;
        struct Ledger;
        Hold(std::shared_ptr<Ledger> ledger, qint64 pixels);
        std::shared_ptr<Ledger> m_ledger;
        qint64 m_pixels = 0;
    };

    /// `maxPixels` for one picture (at least 1); `memoryBytes` the machine's
    /// memory, of which a quarter is the ceiling for all pictures (0: unknown,
    /// then one picture's limit is the only one).
    explicit PictureBudget(qint64 maxPixels = kDefaultMaxPixels,
                           qint64 memoryBytes = PhysicalMemoryBytes());
    /// A budget of `megapixels` million pixels for one picture.
    static std::unique_ptr<PictureBudget> FromMegapixels(int megapixels);

    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;
    ~PictureBudget();

    [[nodiscard]] qint64 MaxPixels() const { return m_maxPixels; }
    [[nodiscard]] qint64 TotalPixels() const { return m_totalPixels; }
    [[nodiscard]] qint64 HeldPixels() const;

    /// What the budget says now about a picture of `size`, holding nothing.
    [[nodiscard]] BudgetDecision Check(QSize size) const;
    /// The same, and when allowed the pixels are held by `hold` at once, so
    /// that two pictures decoded at the same time cannot both take the rest.
    BudgetDecision Reserve(QSize size, Hold& hold);

  private:
    BudgetDecision Decide(QSize size, qint64 held) const;

    qint64 m_maxPixels;
    qint64 m_totalPixels;
    std::shared_ptr<Hold::Ledger> m_ledger;
};

} // namespace vantrel::pictures
