#include "app/application.h"
#include "app/setpra.h"
#include "app/splash.h"
#include "fakeview.h"
#include "testsuites.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using vantrel::app::AsksOnlyForText;
using vantrel::app::CImageViewerApp;
using vantrel::app::CSETPRA;
using vantrel::app::CSplashWnd;
using vantrel::app::ParseCommandLine;
using vantrel::app::Settings;

namespace {

// Records the top-level windows in the order they appear.
class ShowRecorder : public QObject {
  public:
    QStringList shown;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow())
                shown << QString::fromLatin1(w->metaObject()->className());
        }
        return false;
    }
};

CImageViewerApp& App()
{
    return *static_cast<CImageViewerApp*>(qApp);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void commandLine()
    {
        int code = -1;
        auto line = ParseCommandLine(
            {QStringLiteral("vantrel"), QStringLiteral("--no-splash"), QStringLiteral("--text-key"),
             QStringLiteral("T"), QStringLiteral("--map-key=M1234567"), QStringLiteral("a.png")},
            &code);
        QVERIFY(line);
        QVERIFY(!line->showSplash);
        QCOMPARE(*line->textKey, QStringLiteral("T"));
        QCOMPARE(*line->mapKey, QStringLiteral("M1234567"));
        QCOMPARE(line->picture, QDir::current().absoluteFilePath(QStringLiteral("a.png")));

        line = ParseCommandLine({QStringLiteral("vantrel")}, &code);
        QVERIFY(line);
        QVERIFY(line->showSplash);
        QVERIFY(!line->textKey && !line->mapKey && line->picture.isEmpty());

        QVERIFY(!ParseCommandLine({QStringLiteral("vantrel"), QStringLiteral("--bogus")}, &code));
        QCOMPARE(code, 2);
        QVERIFY(!ParseCommandLine(
            {QStringLiteral("vantrel"), QStringLiteral("a.png"), QStringLiteral("b.png")}, &code));
        QCOMPARE(code, 2);
        // A map key of another length would write maps nothing else can read.
        line = ParseCommandLine(
            {QStringLiteral("vantrel"), QStringLiteral("--max-megapixels"), QStringLiteral("70")},
            &code);
        QVERIFY(line);
        QCOMPARE(*line->maxMegapixels, 70);
        for (const char* value : {"0", "-5", "1.5", "many", "1000001"}) {
            code = -1;
            QVERIFY(
                !ParseCommandLine({QStringLiteral("vantrel"), QStringLiteral("--max-megapixels"),
                                   QString::fromLatin1(value)},
                                  &code));
            QCOMPARE(code, 2);
        }
        for (const char* key : {"", "1234567", "123456789", "sixteen chars!!!"}) {
            code = -1;
            QVERIFY(!ParseCommandLine(
                {QStringLiteral("vantrel"), QStringLiteral("--map-key"), QString::fromLatin1(key)},
                &code));
            QCOMPARE(code, 2);
        }
    }

    void helpAndVersionNeedNoWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("textOnly");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("picture") << QStringList{QStringLiteral("p.png")} << false;
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            QTest::newRow(option) << QStringList{QStringLiteral("--no-splash"),
                                                 QString::fromLatin1(option)}
                                  << true;
        QTest::newRow("file named --help")
            << QStringList{QStringLiteral("--"), QStringLiteral("--help")} << false;
        QTest::newRow("key that looks like one")
            << QStringList{QStringLiteral("--text-key=--help")} << false;
    }

    void helpAndVersionNeedNoWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, textOnly);
        arguments.prepend(QStringLiteral("vantrel"));
        QCOMPARE(AsksOnlyForText(arguments), textOnly);
        if (textOnly) {
            // ParseCommandLine then prints it and stops with success.
            int code = -1;
            QVERIFY(!ParseCommandLine(arguments, &code));
            QCOMPARE(code, 0);
        }
    }

    void settingsDialogThenSplashThenMainWindow()
    {
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("v.ini")), QSettings::IniFormat);
        FakeView view;
        ShowRecorder recorder;
        qApp->installEventFilter(&recorder);
        bool frameExistedDuringDialog = true;
        QTimer::singleShot(0, qApp, [&] {
            auto* dialog = qobject_cast<CSETPRA*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(dialog->parentWidget() == nullptr);
            frameExistedDuringDialog = App().MainFrame() != nullptr;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        int code = -1;
        QVERIFY(App().InitInstance(view, store,
                                   {QStringLiteral("vantrel"), QStringLiteral("--map-key"),
                                    QStringLiteral("MAPKEY01"), QStringLiteral("--max-megapixels"),
                                    QStringLiteral("9"), QStringLiteral("/x/p.png")},
                                   &code));
        qApp->removeEventFilter(&recorder);

        QVERIFY(!frameExistedDuringDialog);
        QCOMPARE(recorder.shown.mid(0, 3),
                 (QStringList{QStringLiteral("vantrel::app::CSETPRA"),
                              QStringLiteral("vantrel::app::CSplashWnd"),
                              QStringLiteral("vantrel::app::CMainFrame")}));
        QVERIFY(App().MainFrame()->isVisible());
        QCOMPARE(App().MainFrame()->centralWidget(), view.Widget());
        QVERIFY(CSplashWnd::Instance());
        // Esc kept the view's start values.
        QCOMPARE(view.mode, 1);
        QCOMPARE(view.basePoint, 60060);
        QCOMPARE(view.commands, std::vector<int>{vantrel::view::ID_SETTINGS});
        QCOMPARE(view.mapKey, std::string("MAPKEY01"));
        QVERIFY(view.budget);
        QCOMPARE(view.budget->MaxPixels(), 9'000'000);
        QVERIFY(view.messageHook);
        QCOMPARE(view.opened, std::vector<QString>{QStringLiteral("/x/p.png")});

        // A picture shown goes into the stored recent list; the key does not.
        view.pictureSink(QStringLiteral("/x/p.png"));
        QCOMPARE(store.value(QStringLiteral("recent/files")).toStringList(),
                 QStringList{QStringLiteral("/x/p.png")});
        QVERIFY(store.value(QStringLiteral("keys/map")).toString() != QStringLiteral("MAPKEY01"));
        view.statusSink(QStringLiteral("坏图片"));
        QCOMPARE(App().MainFrame()->PromptText(), QStringLiteral("坏图片"));

        CSplashWnd::Instance()->HideSplash();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Run again from the toolbar, the dialog belongs to the main window.
        QWidget* owner = nullptr;
        QTimer::singleShot(0, qApp, [&] {
            auto* dialog = qobject_cast<CSETPRA*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            owner = dialog->parentWidget();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        view.ExecuteCommand(vantrel::view::ID_SETTINGS);
        QVERIFY(owner != nullptr);
        QCOMPARE(owner, static_cast<QWidget*>(App().MainFrame()));
        QCOMPARE(view.mode, 1);
        QCOMPARE(view.basePoint, 60060);
    }

    void settingsChosenAtStartReachTheView()
    {
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("v.ini")), QSettings::IniFormat);
        // An unusable map key in the file is not used, and not thrown away.
        store.setValue(QStringLiteral("keys/map"), QStringLiteral("short"));
        store.setValue(QStringLiteral("limits/max-megapixels"), 50);
        FakeView view;
        QTimer::singleShot(0, qApp, [&] {
            auto* dialog = qobject_cast<CSETPRA*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->ModeButton(1)->click();
            dialog->BasePointEdit()->setText(QStringLiteral("1234"));
            // The advice box that OK shows is modal too: confirm it.
            QTimer::singleShot(0, qApp, [] {
                if (QWidget* box = QApplication::activeModalWidget())
                    QTest::keyClick(box, Qt::Key_Return);
            });
            dialog->Button(CSETPRA::IDOK)->click();
        });
        int code = -1;
        QVERIFY(App().InitInstance(
            view, store, {QStringLiteral("vantrel"), QStringLiteral("--no-splash")}, &code));
        QVERIFY(CSplashWnd::Instance() == nullptr);
        QCOMPARE(view.mode, 1);
        QCOMPARE(view.basePoint, 1234);
        QVERIFY(view.opened.empty());
        QVERIFY(Settings::UsableMapKey(QString::fromStdString(view.mapKey)));
        QVERIFY(view.budget);
        QCOMPARE(view.budget->MaxPixels(), 50'000'000);
        view.pictureSink(QStringLiteral("/y/q.png"));
        QCOMPARE(store.value(QStringLiteral("keys/map")).toString(), QStringLiteral("short"));
    }

    // --lang, else the stored setting, chooses the language of every window;
    // Chinese keeps the texts exactly as written.
    void languageOfTheWindows()
    {
        const struct {
            QStringList extra;
            QString stored;
            QString dialogTitle;
            QString firstMenu;
        } cases[] = {
            {{QStringLiteral("--lang"), QStringLiteral("en")},
             QString(),
             QStringLiteral("Settings Vantrel"),
             QStringLiteral("&File")},
            {{}, QStringLiteral("en"), QStringLiteral("Settings Vantrel"), QStringLiteral("&File")},
            {{QStringLiteral("--lang=zh")},
             QStringLiteral("en"),
             QStringLiteral("参数设置 Vantrel"),
             QStringLiteral("文件(&F)")},
        };
        for (const auto& c : cases) {
            QTemporaryDir dir;
            QSettings store(dir.filePath(QStringLiteral("v.ini")), QSettings::IniFormat);
            if (!c.stored.isEmpty())
                store.setValue(QStringLiteral("view/language"), c.stored);
            FakeView view;
            QString title;
            QTimer::singleShot(0, qApp, [&] {
                auto* dialog = qobject_cast<CSETPRA*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                title = dialog->windowTitle();
                // The dialog is laid out for its texts: none is cut short.
                for (QWidget* w : dialog->findChildren<QWidget*>()) {
                    if (w->isVisible() &&
                        (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                        QVERIFY2(
                            w->width() >= w->minimumSizeHint().width(),
                            qPrintable(w->objectName() + u' ' + w->property("text").toString()));
                }
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            int code = -1;
            QVERIFY(App().InitInstance(
                view, store,
                QStringList{QStringLiteral("vantrel"), QStringLiteral("--no-splash")} + c.extra,
                &code));
            QCOMPARE(title, c.dialogTitle);
            const auto menus = App().MainFrame()->menuBar()->actions();
            QVERIFY(!menus.isEmpty());
            QCOMPARE(menus.front()->text(), c.firstMenu);
            if (c.firstMenu == QStringLiteral("&File")) {
                // Nothing of the menus or the toolbar is left in Chinese.
                static const QRegularExpression han(QStringLiteral("\\p{Han}"));
                for (QAction* menu : menus) {
                    QVERIFY2(!menu->text().contains(han), qPrintable(menu->text()));
                    for (QAction* item : menu->menu()->actions())
                        QVERIFY2(!item->text().contains(han) && !item->statusTip().contains(han),
                                 qPrintable(item->text()));
                }
            }
        }
    }
};

std::unique_ptr<QObject> MakeStartupTest()
{
    return std::make_unique<StartupTest>();
}

#include "startup_test.moc"
