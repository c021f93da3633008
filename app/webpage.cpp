#include "app/webpage.h"

#include "special/texts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantrel::app {

QStringList WebPageBases()
{
    QStringList bases;
    // The XDG data folders first ($XDG_DATA_HOME, then $XDG_DATA_DIRS), where
    // an installation puts vantrel/help/.
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        bases << QDir::cleanPath(data + QStringLiteral("/vantrel"));
    // Then relative to the program, for an installation under any prefix and
    // for the build tree, whose share/ holds a copy of the help pages.
    const QString programDir = QCoreApplication::applicationDirPath();
    if (!programDir.isEmpty()) {
        bases << QDir::cleanPath(programDir + QStringLiteral("/../share/vantrel"));
        bases << programDir;
    }
    bases.removeDuplicates();
    return bases;
}

QUrl ResolveWebAddress(const QString& address, const QStringList& bases)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl url(trimmed, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        // The address comes from a key the user can set: only web pages open,
        // never a program, a script or a file elsewhere on the machine.
        const QString scheme = url.scheme().toLower();
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
            !url.host().isEmpty())
            return url;
        return {};
    }
    // A relative address names a file of the help pages.
    const QString relative = QDir::cleanPath(trimmed);
    if (QDir::isAbsolutePath(relative) || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")) || relative.contains(QChar(0)))
        return {};
    for (const QString& base : bases) {
        const QFileInfo file(QDir(base).filePath(relative));
        if (!file.isFile())
            continue;
        // Links must not lead out of the base either.
        const QString root = QFileInfo(base).canonicalFilePath();
        const QString target = file.canonicalFilePath();
        if (root.isEmpty() || !target.startsWith(root + QLatin1Char('/')))
            continue;
        return QUrl::fromLocalFile(target);
    }
    return {};
}

WebPageLauncher::WebPageLauncher(std::string textKey, UrlOpener opener, QStringList bases)
    : m_textKey(std::move(textKey)), m_opener(std::move(opener)), m_bases(std::move(bases))
{
    if (!m_opener)
        m_opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QUrl WebPageLauncher::PageUrl(int page) const
{
    // Deciphered anew at every call: nothing of it stays in memory.
    const std::string address = special::WebPageAddress(page, m_textKey);
    return ResolveWebAddress(QString::fromUtf8(address.data(), qsizetype(address.size())), m_bases);
}

void WebPageLauncher::OpenWebPage(int page) const
{
    const QUrl url = PageUrl(page);
    if (!url.isValid()) {
        qWarning("vantrel: web page %d has no address that can be opened", page);
        return;
    }
    if (m_opener(url))
        return;
    qWarning("vantrel: no browser could open %s", qPrintable(url.toString()));
    if (m_message) {
        const QString address = url.isLocalFile() ? url.toLocalFile() : url.toString();
        m_message(QCoreApplication::translate("webpage", kNoBrowserMessage) + u'\n' + address);
    }
}

} // namespace vantrel::app
