#include "app/splash.h"
#include "testsuites.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using vantrel::app::CSplashWnd;

namespace {

// Counts the input that reaches it.
class Target : public QWidget {
  public:
    Target() { setMouseTracking(true); }
    int presses = 0;
    int others = 0;

  protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            ++presses;
            return true;
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
            ++others;
            return true;
        default:
            return QWidget::event(e);
        }
    }
};

using EventMaker = std::function<QEvent*()>;

QMouseEvent* Mouse(QEvent::Type type, Qt::MouseButton button)
{
    return new QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
}

void DropSplash()
{
    if (CSplashWnd* splash = CSplashWnd::Instance())
        splash->HideSplash();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

Q_DECLARE_METATYPE(EventMaker)

class SplashTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup()
    {
        DropSplash();
        CSplashWnd::EnableSplash(false);
    }

    void showsCentredPictureWhenEnabled()
    {
        CSplashWnd::ShowSplash(nullptr);
        QVERIFY(CSplashWnd::Instance() == nullptr); // off until enabled
        CSplashWnd::EnableSplash(true);
        QWidget owner;
        CSplashWnd::ShowSplash(&owner);
        CSplashWnd* splash = CSplashWnd::Instance();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->size(), QSize(500, 300));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash->parentWidget(), &owner);
        const QRect area = splash->screen()->availableGeometry();
        QVERIFY(qAbs(splash->geometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(splash->geometry().center().y() - area.center().y()) <= 1);
        // A second call while one is up changes nothing.
        CSplashWnd::ShowSplash(&owner);
        QCOMPARE(CSplashWnd::Instance(), splash);
        QPointer<CSplashWnd> watch(splash);
        splash->HideSplash();
        QVERIFY(CSplashWnd::Instance() == nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watch.isNull());
    }

    void input_data()
    {
        QTest::addColumn<EventMaker>("make");
        QTest::addColumn<bool>("hides");
        // The eight presses that take the splash down.
        QTest::newRow("key") << EventMaker([] {
            return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        }) << true;
        QTest::newRow("system key") << EventMaker([] {
            return new QKeyEvent(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier);
        }) << true;
        QTest::newRow("left button")
            << EventMaker([] { return Mouse(QEvent::MouseButtonPress, Qt::LeftButton); }) << true;
        QTest::newRow("right button")
            << EventMaker([] { return Mouse(QEvent::MouseButtonPress, Qt::RightButton); }) << true;
        QTest::newRow("middle button")
            << EventMaker([] { return Mouse(QEvent::MouseButtonPress, Qt::MiddleButton); }) << true;
        QTest::newRow("title bar left") << EventMaker([] {
            return Mouse(QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton);
        }) << true;
        QTest::newRow("title bar right") << EventMaker([] {
            return Mouse(QEvent::NonClientAreaMouseButtonPress, Qt::RightButton);
        }) << true;
        QTest::newRow("title bar middle") << EventMaker([] {
            return Mouse(QEvent::NonClientAreaMouseButtonPress, Qt::MiddleButton);
        }) << true;
        // Everything else leaves it up.
        QTest::newRow("mouse move") << EventMaker([] {
            return new QMouseEvent(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton,
                                   Qt::NoButton, Qt::NoModifier);
        }) << false;
        QTest::newRow("wheel") << EventMaker([] {
            return new QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        }) << false;
        QTest::newRow("key release") << EventMaker([] {
            return new QKeyEvent(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier);
        }) << false;
        QTest::newRow("back button")
            << EventMaker([] { return Mouse(QEvent::MouseButtonPress, Qt::BackButton); }) << false;
    }

    void input()
    {
        QFETCH(EventMaker, make);
        QFETCH(bool, hides);
        Target target;
        CSplashWnd::EnableSplash(true);
        CSplashWnd::ShowSplash(&target);
        QVERIFY(CSplashWnd::Instance());

        std::unique_ptr<QEvent> event(make());
        QApplication::sendEvent(&target, event.get());
        QCOMPARE(CSplashWnd::Instance() == nullptr, hides);
        // The press that hid the splash goes no further; other input does.
        const bool isPress = event->type() == QEvent::KeyPress ||
                             event->type() == QEvent::MouseButtonPress ||
                             event->type() == QEvent::NonClientAreaMouseButtonPress;
        QCOMPARE(target.presses, !hides && isPress ? 1 : 0);
        QCOMPARE(target.others, !hides && !isPress ? 1 : 0);

        // Once the splash is gone the same kind of input passes.
        if (hides) {
            if (auto* key = dynamic_cast<QKeyEvent*>(event.get())) {
                QKeyEvent release(QEvent::KeyRelease, key->key(), key->modifiers());
                QApplication::sendEvent(&target, &release);
            } else if (auto* mouse = dynamic_cast<QMouseEvent*>(event.get())) {
                const auto type = event->type() == QEvent::MouseButtonPress
                                      ? QEvent::MouseButtonRelease
                                      : QEvent::NonClientAreaMouseButtonRelease;
                std::unique_ptr<QMouseEvent> release(Mouse(type, mouse->button()));
                QApplication::sendEvent(&target, release.get());
            }
            QCOMPARE(target.others, 0); // the release of a swallowed press is swallowed too
            std::unique_ptr<QEvent> again(make());
            QApplication::sendEvent(&target, again.get());
            QCOMPARE(target.presses, 1);
        }
    }

    void disabledSplashFiltersNothing()
    {
        CSplashWnd::EnableSplash(false);
        Target target;
        CSplashWnd::ShowSplash(&target);
        QVERIFY(CSplashWnd::Instance() == nullptr);
        QTest::keyClick(&target, Qt::Key_A);
        QCOMPARE(target.presses, 1);
    }

    void keyDoesNotReachShortcutsEither()
    {
        QMainWindow window;
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence(Qt::Key_F5));
        window.addAction(action);
        int triggered = 0;
        connect(action, &QAction::triggered, &window, [&] { ++triggered; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(triggered, 1);
        triggered = 0;

        CSplashWnd::EnableSplash(true);
        CSplashWnd::ShowSplash(&window);
        QVERIFY(CSplashWnd::Instance());
        QApplication::setActiveWindow(&window);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(CSplashWnd::Instance() == nullptr);
        QCOMPARE(triggered, 0);
        // The offscreen platform does not hand activation back by itself.
        QApplication::setActiveWindow(&window);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(triggered, 1);
    }

    void goesAfterThreeSeconds()
    {
        QWidget owner;
        CSplashWnd::EnableSplash(true);
        CSplashWnd::ShowSplash(&owner);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(CSplashWnd::Instance());
        // A loaded machine may fire the timer late, never much early (coarse
        // timers may run up to 5% ahead): bound it below, wait generously.
        QTRY_VERIFY_WITH_TIMEOUT(CSplashWnd::Instance() == nullptr, 30000);
        QVERIFY2(clock.elapsed() >= CSplashWnd::kTimeoutMs * 95 / 100,
                 qPrintable(QString::number(clock.elapsed())));
    }
};

std::unique_ptr<QObject> MakeSplashTest()
{
    return std::make_unique<SplashTest>();
}

#include "splash_test.moc"
