#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>

#include <functional>
#include <string>

namespace vantrel::app {

/// Said when no browser could be started; the address follows on the next line.
inline constexpr const char* kNoBrowserMessage =
    QT_TRANSLATE_NOOP("webpage", "无法启动浏览器，请手动打开以下地址：");

/// Opens a URL in the desktop's browser; replaced by a recorder in tests.
using UrlOpener = std::function<bool(const QUrl& url)>;

/// The folders a relative web address is resolved against, in the order
/// tried: vantrel/ in each XDG data folder, the data folder relative to the
/// program (../share/vantrel), the program's own folder.
QStringList WebPageBases();

/// The URL a deciphered web address stands for: an http or https address as
/// it is; a relative address as the file it names below the first of `bases`
/// that holds it. Anything else (another scheme, a path leaving the base,
/// a file that exists nowhere, garbage from a wrong key) gives an invalid URL.
QUrl ResolveWebAddress(const QString& address, const QStringList& bases);

/// Opens web page 0 (the home page) or 2 (the second page): deciphers the
/// page's address with the text key each time and hands it to the browser.
class WebPageLauncher {
  public:
    explicit WebPageLauncher(std::string textKey, UrlOpener opener = {},
                             QStringList bases = WebPageBases());

    /// Where the reader is told that no browser could be started, with the
    /// address to open by hand; without it, only stderr hears of it.
    void SetMessageHook(std::function<void(const QString&)> hook) { m_message = std::move(hook); }

    /// Opens the page. A page without an address that can be opened is noted
    /// on stderr; one that no browser could open is told through the message
    /// hook, with its address.
    void OpenWebPage(int page) const;

    /// The URL OpenWebPage would open for `page`, invalid when none.
    [[nodiscard]] QUrl PageUrl(int page) const;

  private:
    std::string m_textKey;
    UrlOpener m_opener;
    QStringList m_bases;
    std::function<void(const QString&)> m_message;
};

} // namespace vantrel::app
