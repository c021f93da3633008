#pragma once

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

namespace vantrel::app {

/// The start-up picture: a borderless 500 × 300 window in the middle of the
/// screen, above the main window, gone after 3 seconds or at the first key or
/// mouse-button press anywhere in the program (that press is swallowed). At
/// most one exists; it deletes itself when it goes.
class CSplashWnd : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kTimeoutMs = 3000;

    /// Whether a splash may be shown (the command line decides); off at start.
    static void EnableSplash(bool enable);

    /// Creates and shows the splash above `parent` when enabled and none is up.
    static void ShowSplash(QWidget* parent);

    /// The splash that is up, or null.
    [[nodiscard]] static CSplashWnd* Instance();

    /// Offered every event of the program first: true when it was a key or
    /// mouse-button press (or what belongs to one) that hid the splash or
    /// follows such a press; the event must then go no further.
    static bool FilterInput(QObject* receiver, QEvent* event);

    /// Hides and deletes the splash, and repaints the main window.
    void HideSplash();

    ~CSplashWnd() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    explicit CSplashWnd(QWidget* parent);
    bool Create();

    QPixmap m_bitmap;
    QBasicTimer m_timer;
};

/// The splash's state for the whole program, and the application-wide input
/// filter that hands every event to CSplashWnd::FilterInput. Create it as a
/// child of the application object and install it there; the splash finds it
/// among the application's children.
class CSplashInputFilter : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    /// The filter of the running application, or null.
    static CSplashInputFilter* Of();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class CSplashWnd;

    bool m_bEnabled = false;
    CSplashWnd* m_pInstance = nullptr;
    // What belongs to a press that hid the splash and must not reach the
    // program either: the key event after its shortcut check, its release,
    // and the rest of a swallowed click (release, double click, context menu).
    int m_nSwallowedKey = 0;
    Qt::MouseButtons m_swallowedButtons;
};

} // namespace vantrel::app
