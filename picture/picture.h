#pragma once

#include "core/image.h"

#include <QImage>
#include <QString>

#include <limits>
#include <memory>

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

  protected:
    Picture(int hmWidth, int hmHeight) : m_hmWidth(hmWidth), m_hmHeight(hmHeight) {}

  private:
    int m_hmWidth;
    int m_hmHeight;
};

/// The outcome of loading a file: a picture, or the reason there is none.
struct LoadResult {
    std::unique_ptr<Picture> picture;
    QString error;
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

/// Reads a picture file, recognising its format from its bytes.
LoadResult LoadPictureFile(const QString& path);

} // namespace vantrel::pictures
