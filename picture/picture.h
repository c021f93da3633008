#pragma once

#include "core/image.h"
#include "picture/budget.h"
#include "picture/formats.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <limits>
#include <memory>

class QIODevice;

namespace vantrel::pictures {

/// HIMETRIC units (hundredths of a millimetre) per inch.
inline constexpr int kHimetricPerInch = 2540;
/// Raster pictures are 96 pixels per inch, so they render 1:1 on screen.
inline constexpr int kScreenDpi = 96;

/// Multiply then divide with a 64-bit intermediate, rounded to nearest; -1
/// when the denominator is 0 or the result does not fit an int.
int MulDiv(int number, int numerator, int denominator);

/// A loaded picture: its physical size in HIMETRIC and a way to render it.
class Picture {
  public:
    virtual ~Picture() = default;

    [[nodiscard]] int HimetricWidth() const { return m_hmWidth; }
    [[nodiscard]] int HimetricHeight() const { return m_hmHeight; }

    /// The size in device pixels at the given resolution.
    [[nodiscard]] QSize PixelSize(int dpiX, int dpiY) const;

    /// Renders the whole picture, upright, into `target` (any size), as
    /// 0x00RRGGBB with the top byte 0, transparent areas over white.
    virtual void Render(ImageView target) const = 0;

    /// The picture's own pixels when it keeps them at its size on screen
    /// (kScreenDpi), so that a frame can be made from them without rendering
    /// first; the top byte of each is undefined. Empty for a picture that is
    /// drawn anew at every size.
    [[nodiscard]] virtual ConstImageView Pixels() const { return {}; }
    /// The picture as loaded, as the opaque Format_RGB32 frame that shows it
    /// at kScreenDpi, sharing the picture's own pixels; a null image for a
    /// picture that is drawn anew at every size.
    [[nodiscard]] virtual QImage SharedFrame() const { return {}; }

    /// Keeps the picture's share of the budget it was loaded under until the
    /// picture goes.
    void KeepHold(PictureBudget::Hold hold) { m_hold = std::move(hold); }
    [[nodiscard]] qint64 HeldPixels() const { return m_hold.Pixels(); }

  protected:
    Picture(int hmWidth, int hmHeight) : m_hmWidth(hmWidth), m_hmHeight(hmHeight) {}

  private:
    int m_hmWidth;
    int m_hmHeight;
    PictureBudget::Hold m_hold;
};

/// How far a load went, for callers and tests that must know that a refused
/// file cost nothing.
struct LoadReport {
    /// What the bytes are, within the formats read; Unknown for anything else.
    PictureFormat format = PictureFormat::Unknown;
    /// The size the header declares and what the budget said about it (an
    /// invalid size when the load stopped before the size was known).
    BudgetDecision budget;
    /// True once a decoder or a metafile library was given the bytes.
    bool decoderStarted = false;
};

/// The outcome of loading a file: a picture, or the reason there is none.
struct LoadResult {
    std::unique_ptr<Picture> picture;
    QString error;
    LoadReport report;
};

/// Largest picture accepted, in bytes of 32-bit pixels.
inline constexpr qint64 kMaxPictureBytes = qint64(1) << 30;
/// Longest side accepted, in pixels: a 32-bit QImage row cannot be longer.
inline constexpr int kMaxPictureSide = std::numeric_limits<int>::max() / 32;

/// True when a frame of this size can be held: both sides positive and at
/// most kMaxPictureSide, and at most kMaxPictureBytes of 32-bit pixels.
bool FitsInMemory(QSize size);

/// A picture of decoded pixels (a pasted picture), composed over white.
std::unique_ptr<Picture> PictureFromImage(QImage image);

/// Reads a picture file, recognising its format from its bytes within the
/// formats read (formats.h). Its size is read from its header and checked
/// against `budget` before anything is decoded; a loaded picture holds its
/// share of the budget until it is destroyed, so one budget shared by every
/// load (the picture shown and those decoded ahead) bounds them all.
LoadResult LoadPictureFile(const QString& path, PictureBudget& budget);
/// The same under a budget of its own: the default limit, nothing else held.
LoadResult LoadPictureFile(const QString& path);
/// Gives the decoded pixels of a raster picture to the caller, who may change
/// them in place (Format_RGB32, top byte undefined), and destroys the picture.
/// A null image, with `picture` left as it was, for a picture that is drawn
/// anew at every size.
QImage TakePixels(std::unique_ptr<Picture>& picture);
/// The same for a name as the system gives it, which need not be UTF-8.
LoadResult LoadPicturePath(const std::filesystem::path& path, PictureBudget& budget);
/// The same from an open device (a pasted picture, a fuzzer's bytes); `name`
/// only names it in messages.
LoadResult LoadPictureDevice(QIODevice& device, const QString& name, PictureBudget& budget);

} // namespace vantrel::pictures
