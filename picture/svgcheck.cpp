#include "picture/svgcheck.h"

#include "picture/formats.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>

namespace vantrel::pictures {
namespace {

// An embedded picture: "data:[type][;base64],payload".
const char* CheckEmbedded(QStringView href, qint64 maxPixels)
{
    const qsizetype comma = href.indexOf(u',');
    if (comma < 0)
        return QT_TRANSLATE_NOOP("picture", "the drawing holds a damaged embedded picture");
    const QStringView meta = href.mid(5, comma - 5);
    if (!meta.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QT_TRANSLATE_NOOP("picture", "the drawing holds an embedded picture as text");
    QByteArray bytes = QByteArray::fromBase64(href.mid(comma + 1).toLatin1());
    const PictureFormat format = DetectPictureFormat(bytes.left(kFormatHeadBytes));
    if (format == PictureFormat::Unknown || IsMetafile(format))
        return QT_TRANSLATE_NOOP("picture",
                                 "the drawing holds an embedded picture of a format not read");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QtFormatName(format));
    reader.setAutoDetectImageFormat(false);
    QSize size = reader.size();
    if (format == PictureFormat::Ico)
        size = IconImageSize(bytes);
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels)
        return QT_TRANSLATE_NOOP("picture", "the drawing holds an embedded picture too large");
    return nullptr;
}

} // namespace

const char* CheckDrawing(const QByteArray& svg, qint64 maxPixels)
{
    QXmlStreamReader xml(svg);
    // Prefixes as written: a converter may not declare the xlink namespace.
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            return QT_TRANSLATE_NOOP("picture", "the drawing declares entities");
        if (!xml.isStartElement())
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QStringView name = attribute.qualifiedName();
            if (name != QLatin1String("href") && !name.endsWith(QLatin1String(":href")))
                continue;
            const QStringView href = attribute.value().trimmed();
            if (href.startsWith(u'#'))
                continue;
            if (!href.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
                return QT_TRANSLATE_NOOP("picture", "the drawing refers to a file outside it");
            if (const char* problem = CheckEmbedded(href, maxPixels))
                return problem;
        }
    }
    if (xml.hasError())
        return QT_TRANSLATE_NOOP("picture", "the drawing made of the metafile is damaged");
    return nullptr;
}

} // namespace vantrel::pictures
