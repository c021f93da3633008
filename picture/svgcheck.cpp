#include "picture/svgcheck.h"

#include "picture/formats.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>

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

// How far beyond the drawing's own size its geometry may reach. Qt's
// antialiased rasteriser takes seconds over shapes that reach millions of
// units past a small canvas; real drawings stay within a few times theirs.
constexpr double kGeometryReach = 1000.0;
// The reach when the drawing states no size of its own.
constexpr double kDefaultReach = 1.0e6;

// Attributes whose numbers place or size what is drawn.
bool IsGeometry(QStringView name)
{
    static constexpr const char* kNames[] = {
        "d",         "points",       "x",      "y",  "x1", "y1",    "x2",     "y2",
        "cx",        "cy",           "r",      "rx", "ry", "width", "height", "transform",
        "font-size", "stroke-width", "viewBox"};
    for (const char* known : kNames)
        if (name == QLatin1String(known))
            return true;
    return false;
}

// The largest magnitude of the numbers written in `value`.
double LargestNumber(QStringView value)
{
    double largest = 0;
    for (qsizetype i = 0; i < value.size();) {
        const QChar c = value[i];
        if (!(c.isDigit() || c == u'.')) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < value.size() && (value[end].isDigit() || value[end] == u'.'))
            ++end;
        // An exponent belongs to the number.
        if (end < value.size() && (value[end] == u'e' || value[end] == u'E')) {
            qsizetype e = end + 1;
            if (e < value.size() && (value[e] == u'-' || value[e] == u'+'))
                ++e;
            if (e < value.size() && value[e].isDigit()) {
                end = e;
                while (end < value.size() && value[end].isDigit())
                    ++end;
            }
        }
        bool ok = false;
        const double number = value.mid(i, end - i).toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return std::numeric_limits<double>::infinity();
        largest = std::max(largest, std::abs(number));
        i = end;
    }
    return largest;
}

} // namespace

const char* CheckDrawing(const QByteArray& svg, qint64 maxPixels)
{
    QXmlStreamReader xml(svg);
    // Prefixes as written: a converter may not declare the xlink namespace.
    xml.setNamespaceProcessing(false);
    double reach = 0; // set by the root element's size
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            return QT_TRANSLATE_NOOP("picture", "the drawing declares entities");
        if (!xml.isStartElement())
            continue;
        if (reach == 0) {
            const double side =
                std::max(LargestNumber(xml.attributes().value(QLatin1String("width"))),
                         LargestNumber(xml.attributes().value(QLatin1String("height"))));
            reach = side > 0 && std::isfinite(side) ? kGeometryReach * std::max(side, 1.0)
                                                    : kDefaultReach;
        }
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QStringView name = attribute.qualifiedName();
            if (IsGeometry(name) && LargestNumber(attribute.value()) > reach)
                return QT_TRANSLATE_NOOP("picture", "the drawing reaches far beyond its size");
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
