#pragma once

#include <QBasicTimer>
#include <QIcon>
#include <QMainWindow>

#include "view/commands.h"

#include <array>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace vantrel::app {

/// The program's main window: the deciphered caption, the menus and
/// accelerators, a movable toolbar of 19 buttons, a status bar with the
/// prompt pane and the CAPS, NUM and SCRL indicators, and a window icon that
/// changes every second. It holds the view as its central widget without
/// knowing its class: commands reach the view through `viewCommands`, and
/// what the view does not handle goes to `appCommands` (About).
class CMainFrame : public QMainWindow {
    Q_OBJECT

  public:
    /// Runs a command id; false when the receiver does not handle it.
    using CommandFn = std::function<bool(int id)>;

    static constexpr int kIconTimerMs = 1000;
    /// Icons the timer installs, in turn.
    static constexpr std::array<int, 3> kIconCycle = {135, 140, 141};

    CMainFrame(QWidget* view, CommandFn viewCommands, const QString& caption,
               CommandFn appCommands = {}, QWidget* parent = nullptr);
    ~CMainFrame() override;

    /// The action of a command id, or null.
    [[nodiscard]] QAction* Action(int id) const;
    [[nodiscard]] QToolBar* ToolBar() const { return m_pToolBar; }
    /// The text of the prompt pane: a hovered command's prompt, else the
    /// view's status text, else the idle text "就绪".
    [[nodiscard]] QString PromptText() const;
    /// The indicator panes CAPS, NUM, SCRL.
    [[nodiscard]] const std::array<QLabel*, 3>& Indicators() const { return m_indicators; }
    /// Id of the icon on the window: 128 until the first tick.
    [[nodiscard]] int CurrentIconId() const { return m_nIconShown; }
    [[nodiscard]] int IconTimerInterval() const { return kIconTimerMs; }

    /// Runs a command as a menu item, toolbar button or key would.
    void OnCommand(int id);
    /// One tick of the icon timer: installs the next icon.
    void OnTimer();
    /// Shows which lock keys are on.
    void SetIndicatorStates(bool caps, bool num, bool scroll);
    /// Where check marks of the view's checkable commands come from.
    void SetCheckQuery(std::function<bool(view::Check)> query);
    /// Sets every check mark from the query and the window's own state.
    void RefreshChecks();
    /// The permanent field that says where the reader is.
    [[nodiscard]] QLabel* InfoField() const { return m_pInfo; }
    /// The field naming the colour under the pointer.
    [[nodiscard]] QLabel* ColourField() const { return m_pColour; }
    /// Full screen on or off; Esc leaves it.
    void ToggleFullScreen();

  public slots:
    /// Status text of the view; empty for none.
    void SetStatusText(const QString& text);
    /// The line that says where the reader is.
    void SetInfoText(const QString& text);
    void SetColourText(const QString& text);

  signals:
    /// A command ran (its check marks are already refreshed).
    void CommandRan(int id);
    /// The window is closing: a last chance to remember its geometry.
    void Closing();

  protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

  private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void PollLockKeys();

    CommandFn m_viewCommands;
    CommandFn m_appCommands;
    std::map<int, QAction*> m_actions;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_pPrompt = nullptr;
    QLabel* m_pInfo = nullptr;
    QLabel* m_pColour = nullptr;
    std::function<bool(view::Check)> m_checkQuery;
    std::array<QLabel*, 3> m_indicators{};
    std::array<QIcon, 3> m_hIcons;
    int m_nIconIndex = 0;
    int m_nIconShown = 128;
    QBasicTimer m_iconTimer;
    QTimer* m_pLockTimer = nullptr;
};

} // namespace vantrel::app
