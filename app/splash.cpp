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

constexpr Qt::MouseButtons kSplashButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;

} // namespace

CSplashInputFilter* CSplashInputFilter::Of()
{
    return qApp ? qApp->findChild<CSplashInputFilter*>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void CSplashWnd::EnableSplash(bool enable)
{
    if (CSplashInputFilter* state = CSplashInputFilter::Of())
        state->m_bEnabled = enable;
}

CSplashWnd* CSplashWnd::Instance()
{
    const CSplashInputFilter* state = CSplashInputFilter::Of();
    return state ? state->m_pInstance : nullptr;
}

void CSplashWnd::ShowSplash(QWidget* parent)
{
    CSplashInputFilter* state = CSplashInputFilter::Of();
    if (!state || !state->m_bEnabled || state->m_pInstance)
        return;
    state->m_pInstance = new CSplashWnd(parent);
    if (!state->m_pInstance->Create())
        delete state->m_pInstance; // the destructor clears the instance
}

CSplashWnd::CSplashWnd(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCursor(Qt::ArrowCursor);
}

CSplashWnd::~CSplashWnd()
{
    CSplashInputFilter* state = CSplashInputFilter::Of();
    if (state && state->m_pInstance == this)
        state->m_pInstance = nullptr;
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
    CSplashInputFilter* state = CSplashInputFilter::Of();
    if (state && state->m_pInstance == this)
        state->m_pInstance = nullptr;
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
    CSplashInputFilter* state = CSplashInputFilter::Of();
    if (!state)
        return false;
    CSplashWnd* const instance = state->m_pInstance;
    int& swallowedKey = state->m_nSwallowedKey;
    Qt::MouseButtons& swallowedButtons = state->m_swallowedButtons;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        if (!instance)
            return false;
        // A key press starts here, before the shortcuts see it: accepting it
        // keeps every shortcut from running, and the key event that follows
        // is swallowed below.
        swallowedKey = static_cast<QKeyEvent*>(event)->key();
        event->accept();
        instance->HideSplash();
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (swallowedKey != 0 && key == swallowedKey)
            return true;
        if (!instance)
            return false;
        swallowedKey = key;
        instance->HideSplash();
        return true;
    }
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (swallowedKey == 0 || key != swallowedKey)
            return false;
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            swallowedKey = 0;
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (swallowedButtons & button)
            return true;
        if (!instance || !(kSplashButtons & button))
            return false;
        swallowedButtons |= button;
        instance->HideSplash();
        return true;
    }
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return bool(swallowedButtons & static_cast<QMouseEvent*>(event)->button());
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (!(swallowedButtons & button))
            return false;
        swallowedButtons &= ~Qt::MouseButtons(button);
        return true;
    }
    case QEvent::ContextMenu:
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse &&
               (swallowedButtons & Qt::RightButton);
    default:
        return false;
    }
}

bool CSplashInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    return CSplashWnd::FilterInput(watched, event);
}

} // namespace vantrel::app
