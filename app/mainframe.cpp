#include "app/mainframe.h"

#include "app/keystate.h"
#include "app/resources.h"
#include "app/strings.h"
#include "i18n/language.h"
#include "view/commands.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QTimerEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace vantrel::app {
namespace {

using namespace vantrel::view;

constexpr const char* kToolTipProperty = "vantrelToolTip";

// A menu separator that shows wherever it stands. The style's own separator
// is a line in the middle of a 2-pixel gap: at the top of a menu it falls on
// the menu's border and cannot be seen.
QAction* MakeMenuSeparator(QMenu* menu)
{
    auto* action = new QWidgetAction(menu);
    action->setSeparator(true);
    auto* room = new QWidget(menu);
    auto* layout = new QVBoxLayout(room);
    layout->setContentsMargins(4, 3, 4, 3);
    auto* line = new QFrame(room);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    action->setDefaultWidget(room);
    return action;
}

} // namespace

CMainFrame::CMainFrame(QWidget* view, CommandFn viewCommands, const QString& caption,
                       CommandFn appCommands, QWidget* parent)
    : QMainWindow(parent), m_viewCommands(std::move(viewCommands)),
      m_appCommands(std::move(appCommands))
{
    // The product title only: never the template's title or a document name.
    setWindowTitle(caption);
    setWindowIcon(ProgramIcon(kIconProgram));
    if (view)
        setCentralWidget(view);

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();

    for (std::size_t i = 0; i < kIconCycle.size(); ++i)
        m_hIcons[i] = ProgramIcon(kIconCycle[i]);
    m_iconTimer.start(kIconTimerMs, this);
    // Wide enough for the whole toolbar, yet never larger than the screen
    // (a scaled desktop has fewer logical pixels).
    QSize size(1000, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.95);
    resize(size);
    // Esc takes a highlight of similar colours away first, and only when
    // there is none leaves full screen.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_checkQuery && m_checkQuery(Check::Highlight))
            OnCommand(ID_CLEAR_HIGHLIGHT);
        else if (isFullScreen())
            ToggleFullScreen();
    });
    RefreshChecks();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateActions()
{
    for (const Command& c : kCommands) {
        auto* action = new QAction(this);
        const int id = c.id;
        action->setText(i18n::CommandText(*c.menuText ? c.menuText : c.toolbarLabel));
        action->setIconText(i18n::CommandText(c.toolbarLabel));
        action->setEnabled(!c.Blank());
        action->setData(id);
        if (*c.prompt || *c.toolTip) {
            action->setStatusTip(i18n::CommandText(c.prompt));
            action->setToolTip(i18n::CommandText(c.toolTip));
            action->setProperty(kToolTipProperty, true);
        }
        QList<QKeySequence> keys;
        for (const QKeyCombination& k : c.keys)
            if (k.key() != Qt::Key(0))
                keys << QKeySequence(k);
        action->setShortcuts(keys);
        action->setCheckable(c.check != Check::None);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // Keys work whether or not the command has a menu item or button.
        addAction(action);
        m_actions.emplace(id, action);
    }
}

void CMainFrame::CreateMenus()
{
    for (const MenuInfo& info : kMenus) {
        QMenu* menu = menuBar()->addMenu(i18n::CommandText(info.title));
        // The File menu opens with a separator, as it always did.
        menu->setSeparatorsCollapsible(false);
        for (const Command& c : kCommands) {
            if (c.menu != info.menu)
                continue;
            if (c.separator & kMenuSeparator)
                menu->addAction(MakeMenuSeparator(menu));
            menu->addAction(Action(c.id));
        }
    }
}

void CMainFrame::CreateToolBar()
{
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName(QStringLiteral("toolBar"));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_pToolBar->setMovable(true);
    m_pToolBar->setFloatable(true);
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    std::vector<const Command*> placed;
    for (const Command& c : kCommands)
        if (c.toolbarSlot > 0)
            placed.push_back(&c);
    std::sort(placed.begin(), placed.end(),
              [](const Command* a, const Command* b) { return a->toolbarSlot < b->toolbarSlot; });
    int width = 0;
    std::vector<QWidget*> buttons;
    for (const Command* c : placed) {
        if (c->separator & kToolbarSeparator)
            m_pToolBar->addSeparator();
        m_pToolBar->addAction(Action(c->id));
        QWidget* button = m_pToolBar->widgetForAction(Action(c->id));
        button->installEventFilter(this);
        width = std::max(width, button->sizeHint().width());
        buttons.push_back(button);
    }
    // Every button as wide as the widest label, the blank ones too.
    for (QWidget* button : buttons)
        button->setMinimumWidth(width);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    m_pPrompt = new QLabel(AppText(kIdleText), bar);
    bar->addWidget(m_pPrompt, 1);
    const char* texts[] = {kIndicatorCaps, kIndicatorNum, kIndicatorScroll};
    for (std::size_t i = 0; i < m_indicators.size(); ++i) {
        auto* pane = new QLabel(bar);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setProperty("indicatorText", AppText(texts[i]));
        pane->setObjectName(QStringLiteral("indicator%1").arg(i));
        // Sized for its text, which shows only while the key is on.
        const int textWidth = pane->fontMetrics().horizontalAdvance(AppText(texts[i]));
        pane->setFixedWidth(textWidth + 2 * pane->frameWidth() + 12);
        bar->addPermanentWidget(pane);
        m_indicators[i] = pane;
    }
    SetIndicatorStates(false, false, false);
    m_pInfo = new QLabel(bar);
    m_pInfo->setObjectName(QStringLiteral("info"));
    // Permanent widgets follow the prompt (item 0): the colour under the
    // pointer, then where the reader is, then the lock keys.
    m_pColour = new QLabel(bar);
    m_pColour->setObjectName(QStringLiteral("colour"));
    bar->insertPermanentWidget(1, m_pColour);
    bar->insertPermanentWidget(2, m_pInfo);
    if (QueryLockKeys()) {
        m_pLockTimer = new QTimer(this);
        connect(m_pLockTimer, &QTimer::timeout, this, &CMainFrame::PollLockKeys);
        m_pLockTimer->start(250);
        PollLockKeys();
    }
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QString CMainFrame::PromptText() const
{
    const QString hovered = statusBar()->currentMessage();
    return hovered.isEmpty() ? m_pPrompt->text() : hovered;
}

void CMainFrame::SetStatusText(const QString& text)
{
    m_pPrompt->setText(text.isEmpty() ? AppText(kIdleText) : text);
}

void CMainFrame::SetInfoText(const QString& text)
{
    m_pInfo->setText(text);
    // A pick by Ctrl+click changes a check mark without a command.
    RefreshChecks();
}

void CMainFrame::SetColourText(const QString& text)
{
    m_pColour->setText(text);
}

void CMainFrame::SetCheckQuery(std::function<bool(view::Check)> query)
{
    m_checkQuery = std::move(query);
    RefreshChecks();
}

void CMainFrame::RefreshChecks()
{
    for (const Command& c : kCommands) {
        if (c.check == Check::None)
            continue;
        const bool on = c.check == Check::FullScreen ? isFullScreen()
                        : m_checkQuery               ? m_checkQuery(c.check)
                                                     : false;
        Action(c.id)->setChecked(on);
    }
}

void CMainFrame::ToggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    RefreshChecks();
}

void CMainFrame::SetIndicatorStates(bool caps, bool num, bool scroll)
{
    const bool on[] = {caps, num, scroll};
    for (std::size_t i = 0; i < m_indicators.size(); ++i)
        m_indicators[i]->setText(on[i] ? m_indicators[i]->property("indicatorText").toString()
                                       : QString());
}

void CMainFrame::PollLockKeys()
{
    if (const auto keys = QueryLockKeys())
        SetIndicatorStates(keys->caps, keys->num, keys->scroll);
}

void CMainFrame::OnCommand(int id)
{
    const Command* command = FindCommand(id);
    if (command == nullptr)
        return;
    switch (command->frameAction) {
    case FrameAction::Exit:
        close();
        return;
    case FrameAction::About:
        if (m_appCommands)
            m_appCommands(id);
        return;
    case FrameAction::FullScreen:
        ToggleFullScreen();
        emit CommandRan(id);
        return;
    case FrameAction::None:
        break;
    }
    // Open runs the view's open command whichever id asked for it.
    if (command->view == ViewAction::OpenDialog)
        id = ID_OPEN_PICTURE;
    if (command->RunsInView() && m_viewCommands)
        m_viewCommands(id);
    RefreshChecks();
    emit CommandRan(id);
}

void CMainFrame::OnTimer()
{
    setWindowIcon(m_hIcons[std::size_t(m_nIconIndex)]);
    m_nIconShown = kIconCycle[std::size_t(m_nIconIndex)];
    m_nIconIndex = (m_nIconIndex + 1) % int(kIconCycle.size());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    emit Closing();
    QMainWindow::closeEvent(event);
}

void CMainFrame::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_iconTimer.timerId())
        OnTimer();
    else
        QMainWindow::timerEvent(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Only commands with a string have a tooltip; the others show none, not
    // even their label.
    if (event->type() == QEvent::ToolTip) {
        if (auto* button = qobject_cast<QToolButton*>(watched)) {
            const QAction* action = button->defaultAction();
            if (!action || !action->property(kToolTipProperty).toBool()) {
                QToolTip::hideText();
                event->accept(); // taken: no parent shows one either
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QMenu* CMainFrame::createPopupMenu()
{
    return nullptr; // no toolbar switch menu: the frame has none
}

} // namespace vantrel::app
