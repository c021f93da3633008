#include "app/splash.h"

#include "app/resources.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

namespace vantrel::app {
namespace {

bool s_bEnabled = false;
CSplashWnd* s_pInstance = nullptr;

// What belongs to a press that hid the splash and must not reach the program
// either: the key event after its shortcut check, its release, and the rest
// of a swallowed click (release, double click, context menu).
int s_nSwallowedKey = 0;
Qt::MouseButtons s_swallowedButtons;

constexpr Qt::MouseButtons kSplashButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;

} // namespace

void CSplashWnd::EnableSplash(bool enable)
{
    s_bEnabled = enable;
}

CSplashWnd* CSplashWnd::Instance()
{
    return s_pInstance;
}

void CSplashWnd::ShowSplash(QWidget* parent)
{
    if (!s_bEnabled || s_pInstance)
        return;
    s_pInstance = new CSplashWnd(parent);
    if (!s_pInstance->Create())
        delete s_pInstance; // the destructor clears s_pInstance
}

CSplashWnd::CSplashWnd(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCursor(Qt::ArrowCursor);
}

CSplashWnd::~CSplashWnd()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

bool CSplashWnd::Create()
{
    QWidget* owner = parentWidget();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    m_bitmap = SplashPicture(ratio);
    if (m_bitmap.isNull())
        return false;
    const QSize size = m_bitmap.deviceIndependentSize().toSize();
    setFixedSize(size);
    // Owned by the main window so that it stays above it; the owner is not
    // on screen yet, so the splash sits in the middle of the screen.
    if (owner)
        owner->window()->winId();
    if (screen) {
        QRect area(QPoint(0, 0), size);
        area.moveCenter(screen->availableGeometry().center());
        move(area.topLeft());
    }
    m_timer.start(kTimeoutMs, this);
    show();
    repaint();
    return true;
}

void CSplashWnd::HideSplash()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
    m_timer.stop();
    hide();
    deleteLater();
    if (QWidget* owner = parentWidget())
        owner->window()->update();
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}

void CSplashWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        HideSplash();
}

bool CSplashWnd::FilterInput(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        if (!s_pInstance)
            return false;
        // A key press starts here, before the shortcuts see it: accepting it
        // keeps every shortcut from running, and the key event that follows
        // is swallowed below.
        s_nSwallowedKey = static_cast<QKeyEvent*>(event)->key();
        event->accept();
        s_pInstance->HideSplash();
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (s_nSwallowedKey != 0 && key == s_nSwallowedKey)
            return true;
        if (!s_pInstance)
            return false;
        s_nSwallowedKey = key;
        s_pInstance->HideSplash();
        return true;
    }
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (s_nSwallowedKey == 0 || key != s_nSwallowedKey)
            return false;
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            s_nSwallowedKey = 0;
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (s_swallowedButtons & button)
            return true;
        if (!s_pInstance || !(kSplashButtons & button))
            return false;
        s_swallowedButtons |= button;
        s_pInstance->HideSplash();
        return true;
    }
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return bool(s_swallowedButtons & static_cast<QMouseEvent*>(event)->button());
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (!(s_swallowedButtons & button))
            return false;
        s_swallowedButtons &= ~Qt::MouseButtons(button);
        return true;
    }
    case QEvent::ContextMenu:
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse &&
               (s_swallowedButtons & Qt::RightButton);
    default:
        return false;
    }
}

bool CSplashInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    return CSplashWnd::FilterInput(watched, event);
}

} // namespace vantrel::app
