#include "app/webpage.h"
#include "special/texts.h"
#include "testsuites.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using vantrel::app::ResolveWebAddress;
using vantrel::app::WebPageLauncher;

namespace {

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
}

} // namespace

class WebPageTest : public QObject {
    Q_OBJECT

  private slots:
    void resolve_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected"); // "first:", "second:" + relative path, or a URL

        QTest::newRow("help page") << "help/index.html"
                                   << "first:help/index.html";
        QTest::newRow("only in the second base") << "help/about.html"
                                                 << "second:help/about.html";
        QTest::newRow("dot segments inside") << "help/../help/index.html"
                                             << "first:help/index.html";
        QTest::newRow("https") << "https://vantrel.example/home"
                               << "https://vantrel.example/home";
        QTest::newRow("http") << "http://vantrel.example/blog"
                              << "http://vantrel.example/blog";
        QTest::newRow("missing file") << "help/none.html"
                                      << "";
        QTest::newRow("leaves the base") << "../outside.html"
                                         << "";
        QTest::newRow("absolute path") << "/etc/passwd"
                                       << "";
        QTest::newRow("file scheme") << "file:///etc/passwd"
                                     << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("no host") << "http://"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("garbage") << QString::fromUtf8("\xe2\x80\x8f%%:\x01") << "";
    }

    void resolve()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QTemporaryDir first, second;
        // The first base lies inside `first`, so "../outside.html" exists but is refused.
        const QString firstBase = first.filePath(QStringLiteral("base"));
        Touch(firstBase + QStringLiteral("/help/index.html"));
        Touch(first.filePath(QStringLiteral("outside.html")));
        Touch(second.filePath(QStringLiteral("help/about.html")));
        const QUrl url = ResolveWebAddress(address, {firstBase, second.path()});
        if (expected.isEmpty()) {
            QVERIFY2(!url.isValid(), qPrintable(url.toString()));
        } else if (expected.startsWith(QLatin1String("first:"))) {
            QCOMPARE(url, QUrl::fromLocalFile(
                              QFileInfo(firstBase + u'/' + expected.mid(6)).canonicalFilePath()));
        } else if (expected.startsWith(QLatin1String("second:"))) {
            QCOMPARE(url,
                     QUrl::fromLocalFile(
                         QFileInfo(second.path() + u'/' + expected.mid(7)).canonicalFilePath()));
        } else {
            QCOMPARE(url, QUrl(expected));
        }
    }

    void linkLeadingOutIsRefused()
    {
        QTemporaryDir base, elsewhere;
        Touch(elsewhere.filePath(QStringLiteral("secret.html")));
        QDir().mkpath(base.filePath(QStringLiteral("help")));
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("secret.html")),
                            base.filePath(QStringLiteral("help/index.html"))));
        QVERIFY(!ResolveWebAddress(QStringLiteral("help/index.html"), {base.path()}).isValid());
    }

    void pagesOpenTheirOwnAddress()
    {
        const std::string key = vantrel::special::kDefaultTextKey;
        if (vantrel::special::WebPageAddress(0, key).empty())
            QSKIP("the enciphered web addresses are not in this build yet");
        std::vector<QUrl> opened;
        const WebPageLauncher launcher(key,
                                       [&](const QUrl& url) {
                                           opened.push_back(url);
                                           return true;
                                       },
                                       {QStringLiteral(VANTREL_SOURCE_DIR)});
        launcher.OpenWebPage(0);
        launcher.OpenWebPage(2);
        launcher.OpenWebPage(0); // deciphered anew, same address
        launcher.OpenWebPage(1); // no such page
        QCOMPARE(opened.size(), std::size_t(3));
        QVERIFY(opened[0].isLocalFile());
        QVERIFY(opened[0].toLocalFile().endsWith(QLatin1String("/help/index.html")));
        QVERIFY(opened[1].toLocalFile().endsWith(QLatin1String("/help/about.html")));
        QCOMPARE(opened[2], opened[0]);
        QVERIFY(QFileInfo::exists(opened[0].toLocalFile()));
        QVERIFY(QFileInfo::exists(opened[1].toLocalFile()));

        // Another key deciphers to garbage, which opens nothing.
        opened.clear();
        const WebPageLauncher wrong("WRONGKEY12345",
                                    [&](const QUrl& url) {
                                        opened.push_back(url);
                                        return true;
                                    },
                                    {QStringLiteral(VANTREL_SOURCE_DIR)});
        wrong.OpenWebPage(0);
        wrong.OpenWebPage(2);
        QVERIFY(opened.empty());
    }

    void helpPagesAreFoundFromTheBuildTree()
    {
        // Without an installation the build tree's copy serves, found through
        // XDG_DATA_DIRS as the test runner sets it.
        const QUrl url =
            ResolveWebAddress(QStringLiteral("help/index.html"), vantrel::app::WebPageBases());
        QVERIFY(url.isLocalFile());
        QVERIFY(QFileInfo::exists(url.toLocalFile()));
        QVERIFY(ResolveWebAddress(QStringLiteral("help/about.html"), vantrel::app::WebPageBases())
                    .isLocalFile());
    }

    void helpPagesAreFoundThroughTheXdgDataFolders()
    {
        // The first data folder holding the page wins: the user's own, then
        // those of XDG_DATA_DIRS in their order.
        QTemporaryDir home, first, second;
        Touch(second.filePath(QStringLiteral("vantrel/help/index.html")));
        Touch(second.filePath(QStringLiteral("vantrel/help/about.html")));
        Touch(first.filePath(QStringLiteral("vantrel/help/about.html")));
        const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
        const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        qputenv("XDG_DATA_DIRS", (first.path() + QLatin1Char(':') + second.path()).toUtf8());
        const QStringList bases = vantrel::app::WebPageBases();
        const QUrl index = ResolveWebAddress(QStringLiteral("help/index.html"), bases);
        const QUrl about = ResolveWebAddress(QStringLiteral("help/about.html"), bases);
        Touch(home.filePath(QStringLiteral("vantrel/help/index.html")));
        const QUrl own =
            ResolveWebAddress(QStringLiteral("help/index.html"), vantrel::app::WebPageBases());
        qputenv("XDG_DATA_HOME", savedHome);
        qputenv("XDG_DATA_DIRS", savedDirs);
        const auto canonical = [](const QTemporaryDir& dir, const char* name) {
            return QFileInfo(dir.filePath(QString::fromLatin1(name))).canonicalFilePath();
        };
        QCOMPARE(index.toLocalFile(), canonical(second, "vantrel/help/index.html"));
        QCOMPARE(about.toLocalFile(), canonical(first, "vantrel/help/about.html"));
        QCOMPARE(own.toLocalFile(), canonical(home, "vantrel/help/index.html"));
    }
};

std::unique_ptr<QObject> MakeWebPageTest()
{
    return std::make_unique<WebPageTest>();
}

#include "webpage_test.moc"
