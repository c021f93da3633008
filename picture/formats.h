#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace vantrel::pictures {

/// The formats the program decodes; every other one is refused, whatever
/// decoders happen to be installed.
enum class PictureFormat { Unknown, Bmp, Gif, Jpeg, Png, Ico, Tiff, WebP, Pbm, Pgm, Ppm, Emf, Wmf };

/// Bytes of the start of a file that DetectPictureFormat looks at.
inline constexpr qsizetype kFormatHeadBytes = 64;

/// The format of a file recognised from its first bytes, within the list
/// above only: the name of the file plays no part.
PictureFormat DetectPictureFormat(const QByteArray& head);

/// True for EMF and WMF, which our own code checks before a library sees them.
bool IsMetafile(PictureFormat format);

/// The Qt reader's name of a raster format ("png", "pgm"...); empty for
/// Unknown and the metafiles.
QByteArray QtFormatName(PictureFormat format);

/// The name a user knows ("PNG", "EMF"...).
QString DisplayName(PictureFormat format);

/// "BMP, GIF, JPEG, PNG, ICO, TIFF, WebP, PBM/PGM/PPM, EMF, WMF".
QString AllowedFormatList();

/// What a file of another format is, for the message that refuses it: the
/// name an installed Qt reader gives its first bytes ("SVG", "TGA"), or empty.
/// Only `head` is looked at; nothing is decoded.
QString NameOtherFormat(const QByteArray& head);

/// The size an icon file's first image really has: Qt's reader takes a PNG
/// image inside an icon at the PNG's own size, whatever the directory says.
/// Invalid when the bytes are not an icon with a readable first entry.
QSize IconImageSize(const QByteArray& bytes);

} // namespace vantrel::pictures
