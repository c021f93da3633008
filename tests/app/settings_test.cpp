#include "app/settings.h"
#include "special/specialreading.h"
#include "special/texts.h"
#include "testsuites.h"

#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using vantrel::app::Settings;

class SettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void defaultsComeFromTheCore()
    {
        const Settings s;
        QCOMPARE(s.TextKey(), QString::fromLatin1(vantrel::special::kDefaultTextKey));
        QCOMPARE(s.MapKey(), QString::fromLatin1(vantrel::special::kDefaultMapKey));
        QVERIFY(s.ShowSplash());
        QVERIFY(s.RecentFiles().isEmpty());
        for (const char* key : {"keys/text", "keys/map", "startup/splash", "recent/files"})
            QVERIFY2(Settings::Keys().contains(QString::fromLatin1(key)), key);
        // What goes beyond the original program starts off.
        QVERIFY(s.Options() == vantrel::app::ViewOptions());
        QCOMPARE(s.MaxMegapixels(), 128);
    }

    void saveThenLoadGivesTheSameValues()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("vantrel.ini"));
        Settings s;
        s.SetTextKey(QStringLiteral("ABCDEFGHIJKLM"));
        s.SetMapKey(QStringLiteral("12345678"));
        s.SetShowSplash(false);
        s.AddRecentFile(QStringLiteral("/tmp/b.png"));
        s.AddRecentFile(QStringLiteral("/tmp/a.png"));
        s.SetMaxMegapixels(70);
        {
            QSettings store(file, QSettings::IniFormat);
            s.Save(store);
        }
        QSettings store(file, QSettings::IniFormat);
        const Settings loaded = Settings::Load(store);
        QVERIFY(loaded == s);
        QCOMPARE(loaded.RecentFiles(),
                 (QStringList{QStringLiteral("/tmp/a.png"), QStringLiteral("/tmp/b.png")}));
    }

    void defaultsAreNotWritten()
    {
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("d.ini")), QSettings::IniFormat);
        store.setValue(QStringLiteral("startup/splash"), false);
        Settings s;
        s.SetMapKey(QStringLiteral("MINE1234"));
        s.Save(store);
        QCOMPARE(store.allKeys(), QStringList{QStringLiteral("keys/map")});
        QVERIFY(Settings::Load(store) == s);
    }

    void missingAndOddEntriesKeepTheirDefaults()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("odd.ini"));
        {
            QSettings store(file, QSettings::IniFormat);
            store.setValue(QStringLiteral("recent/files"), QStringLiteral("/only/one.png"));
            store.setValue(QStringLiteral("unknown/key"), 7);
            store.setValue(QStringLiteral("limits/max-megapixels"), 0);
        }
        QSettings store(file, QSettings::IniFormat);
        const Settings loaded = Settings::Load(store);
        QCOMPARE(loaded.TextKey(), Settings().TextKey());
        QVERIFY(loaded.ShowSplash());
        QCOMPARE(loaded.RecentFiles(), QStringList{QStringLiteral("/only/one.png")});
        QCOMPARE(loaded.MaxMegapixels(), 128);
    }

    void unusableMapKeysFromTheEnvironmentAreIgnored()
    {
        // Eight printable ASCII characters select the cipher every map is
        // written with; anything else would make maps nothing else can read.
        const QString usable = QStringLiteral("MINE 1~8");
        const QString unusable[] = {QStringLiteral("short"), QStringLiteral("sixteen chars!!!"),
                                    QStringLiteral("tab\there"), QStringLiteral("ключ1234")};
        QVERIFY(Settings::UsableMapKey(usable));
        QVERIFY(Settings::UsableMapKey(Settings().MapKey()));
        for (const QString& key : unusable) {
            QVERIFY2(!Settings::UsableMapKey(key), qPrintable(key));
            QProcessEnvironment env;
            env.insert(QStringLiteral("VANTREL_MAP_KEY"), key);
            Settings s;
            s.SetMapKey(usable);
            s.ApplyEnvironment(env);
            QCOMPARE(s.MapKey(), usable);
        }
        QProcessEnvironment env;
        env.insert(QStringLiteral("VANTREL_MAP_KEY"), usable);
        Settings s;
        s.ApplyEnvironment(env);
        QCOMPARE(s.MapKey(), usable);
    }

    void recentFilesKeepFourNewestWithoutRepeats()
    {
        Settings s;
        for (const char* name : {"1", "2", "3", "2", "4", "5"})
            s.AddRecentFile(QString::fromLatin1(name));
        s.AddRecentFile(QString());
        QCOMPARE(s.RecentFiles(), (QStringList{QStringLiteral("5"), QStringLiteral("4"),
                                               QStringLiteral("2"), QStringLiteral("3")}));
    }

    void environmentOverridesKeysThatAreSetAndNotEmpty()
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("VANTREL_TEXT_KEY"), QStringLiteral("TEXTKEY123456"));
        env.insert(QStringLiteral("VANTREL_MAP_KEY"), QString());
        Settings s;
        s.ApplyEnvironment(env);
        QCOMPARE(s.TextKey(), QStringLiteral("TEXTKEY123456"));
        QCOMPARE(s.MapKey(), Settings().MapKey());
    }
};

std::unique_ptr<QObject> MakeSettingsTest()
{
    return std::make_unique<SettingsTest>();
}

#include "settings_test.moc"
