#include "app/mainframe.h"

#include "app/keystate.h"
#include "app/resources.h"
#include "app/strings.h"
#include "view/commands.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QTimerEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace vantrel::app {
namespace {

using namespace vantrel::view;

// The framework's commands: menu text, toolbar label and handler, beside the
// view's own commands of kViewCommands.
constexpr CommandInfo kFrameCommands[] = {
    {ID_APP_EXIT, "退出(&X)", "", "OnAppExit"},
    {ID_APP_ABOUT, "关于", "说明", "OnAppAbout"},
    {ID_FILE_NEW, "", "", "OnFileNew"},
    {ID_FILE_OPEN, "", "", "OnFileOpen"},
    {ID_FILE_SAVE, "", "", "OnFileSave"},
    {ID_EDIT_UNDO, "", "", ""},
    {ID_EDIT_CUT, "", "", ""},
    {ID_EDIT_COPY, "", "", ""},
    {ID_EDIT_PASTE, "", "", ""},
    {ID_NEXT_PANE, "", "", ""},
    {ID_PREV_PANE, "", "", ""},
};

// Buttons with no handler anywhere: shown blank and disabled.
constexpr int kBlankCommands[] = {ID_BLANK_32815, ID_BLANK_32816, ID_BLANK_32803, ID_BLANK_32801,
                                  ID_BLANK_32812, ID_BLANK_32811, ID_BLANK_32802};

// Status-bar prompt and tooltip of the commands that have a string; the
// program's own commands have none.
struct CommandString {
    int id;
    const char* prompt;
    const char* toolTip;
};
constexpr CommandString kCommandStrings[] = {
    {ID_FILE_NEW, "建立新文档", "新建"},
    {ID_FILE_OPEN, "打开一个现有文档", "打开"},
    {ID_FILE_SAVE, "保存活动文档", "保存"},
    {ID_FILE_PRINT, "打印活动文档", "打印"},
    {ID_FILE_PRINT_PREVIEW, "显示整页", "打印预览"},
    {ID_EDIT_COPY, "复制被选对象并将其置于剪贴板上", "复制"},
    {ID_EDIT_CUT, "剪切被选对象并将其置于剪贴板上", "剪切"},
    {ID_EDIT_PASTE, "插入剪贴板内容", "粘贴"},
    {ID_EDIT_UNDO, "撤消最后一步操作", "撤消"},
    {ID_APP_ABOUT, "显示程序信息，版本号和版权", "关于"},
    {ID_APP_EXIT, "退出应用程序；提示保存文档", "退出"},
    {ID_NEXT_PANE, "切换到下一个窗格", "下一窗格"},
    {ID_PREV_PANE, "切换回前一个窗格", "前一窗格"},
};

// Menu 128: popups and their items; 0 is a separator.
struct MenuRow {
    const char* title;
    int items[6];
    int count;
};
constexpr MenuRow kMenus[] = {
    {"文件(&F)", {0, ID_APP_EXIT}, 2},
    {"操作&O", {ID_SETTINGS, ID_OPEN_PICTURE, ID_PREV_PICTURE, ID_NEXT_PICTURE, ID_ORIGINAL}, 5},
    {"高级", {ID_EXTRACT_STEP1, ID_STEP2_NEXT, ID_STEP2_PREV, ID_EXTRACT_STEP3, ID_NUMBERING}, 5},
    {"帮助(&H)", {ID_APP_ABOUT}, 1},
};

// Accelerator table 128.
struct Accelerator {
    QKeyCombination keys;
    int id;
};
const Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},         {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},        {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
    {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},        {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},        {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO}, {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},   {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE}, {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
};

constexpr const char* kToolTipProperty = "vantrelToolTip";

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
    // Wide enough for the whole toolbar.
    resize(1000, 720);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateActions()
{
    auto add = [this](int id, const char* menuText, const char* label, bool enabled) {
        auto* action = new QAction(this);
        const QString text = QString::fromUtf8(*menuText ? menuText : label);
        action->setText(text);
        action->setIconText(QString::fromUtf8(label));
        action->setEnabled(enabled);
        action->setData(id);
        for (const CommandString& s : kCommandStrings) {
            if (s.id != id)
                continue;
            action->setStatusTip(QString::fromUtf8(s.prompt));
            action->setToolTip(QString::fromUtf8(s.toolTip));
            action->setProperty(kToolTipProperty, true);
        }
        for (const Accelerator& a : kAccelerators)
            if (a.id == id)
                action->setShortcuts(action->shortcuts() << QKeySequence(a.keys));
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // Keys work whether or not the command has a menu item or button.
        addAction(action);
        m_actions.emplace(id, action);
    };
    for (const CommandInfo& c : kViewCommands)
        add(c.id, c.menuText, c.toolbarLabel, true);
    for (const CommandInfo& c : kFrameCommands)
        add(c.id, c.menuText, c.toolbarLabel, true);
    for (int id : kBlankCommands)
        add(id, "", "", false);
}

void CMainFrame::CreateMenus()
{
    for (const MenuRow& row : kMenus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(row.title));
        // The File menu opens with a separator, as it always did.
        menu->setSeparatorsCollapsible(false);
        for (int i = 0; i < row.count; ++i) {
            if (row.items[i] == 0)
                menu->addSeparator();
            else
                menu->addAction(Action(row.items[i]));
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

    int width = 0;
    std::vector<QWidget*> buttons;
    for (int id : kToolbarLayout) {
        if (id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        m_pToolBar->addAction(Action(id));
        QWidget* button = m_pToolBar->widgetForAction(Action(id));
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
    m_pPrompt = new QLabel(QString::fromUtf8(kIdleText), bar);
    bar->addWidget(m_pPrompt, 1);
    const char* texts[] = {kIndicatorCaps, kIndicatorNum, kIndicatorScroll};
    for (std::size_t i = 0; i < m_indicators.size(); ++i) {
        auto* pane = new QLabel(bar);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setProperty("indicatorText", QString::fromUtf8(texts[i]));
        pane->setObjectName(QStringLiteral("indicator%1").arg(i));
        // Sized for its text, which shows only while the key is on.
        const int textWidth = pane->fontMetrics().horizontalAdvance(QString::fromUtf8(texts[i]));
        pane->setFixedWidth(textWidth + 2 * pane->frameWidth() + 12);
        bar->addPermanentWidget(pane);
        m_indicators[i] = pane;
    }
    SetIndicatorStates(false, false, false);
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
    m_pPrompt->setText(text.isEmpty() ? QString::fromUtf8(kIdleText) : text);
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
    switch (id) {
    case ID_APP_EXIT:
        close();
        return;
    // The document keeps nothing: New has nothing to renew, and Save has
    // nothing to write (it never touches the picture file).
    case ID_FILE_NEW:
    case ID_FILE_SAVE:
    case ID_EDIT_UNDO:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        return;
    // Opening a document means opening a picture here.
    case ID_FILE_OPEN:
        id = ID_OPEN_PICTURE;
        break;
    default:
        break;
    }
    if (m_viewCommands && m_viewCommands(id))
        return;
    if (m_appCommands)
        m_appCommands(id);
}

void CMainFrame::OnTimer()
{
    setWindowIcon(m_hIcons[std::size_t(m_nIconIndex)]);
    m_nIconShown = kIconCycle[std::size_t(m_nIconIndex)];
    m_nIconIndex = (m_nIconIndex + 1) % int(kIconCycle.size());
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
