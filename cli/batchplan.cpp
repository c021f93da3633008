#include "cli/batchplan.h"

#include "cli/outputfile.h"
#include "picture/folderlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace vantrel::cli {
namespace {

QString Absolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The deepest folder holding both (absolute, clean paths).
QString CommonFolder(const QString& a, const QString& b)
{
    const QStringList x = a.split(QLatin1Char('/'));
    const QStringList y = b.split(QLatin1Char('/'));
    qsizetype n = 0;
    while (n < x.size() && n < y.size() && x[n] == y[n])
        ++n;
    const QString common = x.mid(0, n).join(QLatin1Char('/'));
    return common.isEmpty() ? QStringLiteral("/") : common;
}

// How a path is shown: relative to the current folder when it lies below it.
QString Shown(const QString& absolute)
{
    const QString here = Absolute(QDir::currentPath());
    if (absolute.startsWith(here + QLatin1Char('/')))
        return absolute.mid(here.size() + 1);
    return absolute;
}

// The extension an output gets: `format`, else the input's own when it can be
// written, else png.
QString OutputSuffix(const QString& input, const QByteArray& format)
{
    if (!format.isEmpty())
        return QString::fromLatin1(format);
    const QString suffix = QFileInfo(input).suffix();
    if (!suffix.isEmpty() && !OutputFormat(input, {}).isEmpty())
        return suffix;
    return QStringLiteral("png");
}

QString WithSuffix(const QString& relative, const QString& suffix, bool keepOldSuffix)
{
    const QFileInfo info(relative);
    if (keepOldSuffix || info.suffix().isEmpty())
        return relative + QLatin1Char('.') + suffix;
    if (info.suffix() == suffix)
        return relative;
    return relative.left(relative.size() - info.suffix().size()) + suffix;
}

} // namespace

bool IsBatchOutput(const std::vector<std::string>& inputs, const std::string& output)
{
    if (inputs.size() != 1)
        return true;
    return QFileInfo(QFile::decodeName(inputs.front().c_str())).isDir() ||
           QFileInfo(QFile::decodeName(output.c_str())).isDir();
}

BatchPlan PlanBatch(const std::vector<std::string>& inputs, const QString& outputFolder,
                    const QByteArray& format)
{
    BatchPlan plan;
    const QFileInfo folderInfo(outputFolder);
    if (folderInfo.exists() && !folderInfo.isDir()) {
        plan.error =
            QStringLiteral("%1 is not a folder: with several pictures or a folder to read, "
                           "-o names the folder the outputs go to")
                .arg(outputFolder);
        return plan;
    }
    const QString out = Absolute(outputFolder);

    // Every picture once, in the order given; folders expanded in place.
    QStringList pictures;
    QSet<QString> seen;
    QString anchor;
    for (const std::string& input : inputs) {
        const QString path = Absolute(QFile::decodeName(input.c_str()));
        anchor = anchor.isEmpty() ? QFileInfo(path).path()
                                  : CommonFolder(anchor, QFileInfo(path).path());
        QStringList found;
        // A second run into a folder inside the one read must not read the
        // first run's outputs.
        bool skipOutputs = false;
        if (QFileInfo(path).isDir()) {
            pictures::ScanFolder(path, found, [](const QString&) {});
            skipOutputs = out.startsWith(path + QLatin1Char('/'));
        } else {
            found << path;
        }
        for (const QString& file : found) {
            const QString clean = QDir::cleanPath(file);
            if ((skipOutputs && clean.startsWith(out + QLatin1Char('/'))) || seen.contains(clean))
                continue;
            seen.insert(clean);
            pictures << clean;
        }
    }

    // Outputs mirror the inputs below the anchor; where two extensions would
    // meet in one name (p1.png and p1.bmp as jpg), the old one stays in it.
    const QString anchorPrefix = anchor.endsWith(QLatin1Char('/')) ? anchor : anchor + u'/';
    QHash<QString, int> uses;
    std::vector<QString> relatives;
    for (const QString& picture : pictures) {
        relatives.push_back(picture.mid(anchorPrefix.size()));
        ++uses[WithSuffix(relatives.back(), OutputSuffix(picture, format), false)];
    }
    QSet<QString> canonicalInputs;
    for (const QString& picture : pictures)
        canonicalInputs.insert(QFileInfo(picture).canonicalFilePath());
    QSet<QString> outputs;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QString suffix = OutputSuffix(pictures[i], format);
        QString relative = WithSuffix(relatives[i], suffix, false);
        if (uses.value(relative) > 1 && relative != relatives[i])
            relative = WithSuffix(relatives[i], suffix, true);
        const QString output = out + u'/' + relative;
        // The same file under another name (a link) counts as the input too.
        const QString existing = QFileInfo(output).canonicalFilePath();
        const bool overwrites =
            seen.contains(output) || (!existing.isEmpty() && canonicalInputs.contains(existing));
        if (outputs.contains(output) || overwrites) {
            plan.error =
                overwrites
                    ? QStringLiteral("%1 would be overwritten by its own reading; choose "
                                     "another output folder")
                          .arg(Shown(output))
                    : QStringLiteral("two pictures would both be written to %1").arg(Shown(output));
            plan.items.clear();
            return plan;
        }
        outputs.insert(output);
        plan.items.push_back({Shown(pictures[i]), Shown(output)});
    }
    return plan;
}

} // namespace vantrel::cli
