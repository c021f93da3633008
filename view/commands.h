#pragma once

#include "picture/readingsession.h"

#include <QKeyCombination>

#include <span>

namespace vantrel::view {

/// Command ids: the program's own (32771..32821) and the framework's standard
/// ones that the program uses.
enum CommandId : int {
    ID_OPEN_PICTURE = 32771,
    ID_NEXT_PICTURE = 32775,
    ID_LEVEL1 = 32776,
    ID_LEVEL2 = 32777,
    ID_LEVEL3 = 32778,
    ID_LEVEL4 = 32779,
    ID_PREV_PICTURE = 32781,
    ID_ORIGINAL = 32797,
    ID_BLANK_32801 = 32801,
    ID_BLANK_32802 = 32802,
    ID_BLANK_32803 = 32803,
    ID_FLIP = 32804,
    ID_BLANK_32811 = 32811,
    ID_BLANK_32812 = 32812,
    ID_SETTINGS = 32813,
    ID_HOME_PAGE = 32814,
    ID_BLANK_32815 = 32815,
    ID_BLANK_32816 = 32816,
    ID_EXTRACT_STEP1 = 32817,
    ID_STEP2_NEXT = 32818,
    ID_EXTRACT_STEP3 = 32819,
    ID_STEP2_PREV = 32820,
    ID_NUMBERING = 32821,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    // Beyond the original program: how the picture is shown, and reading aids.
    ID_VIEW_FIT = 33001,
    ID_VIEW_ACTUAL_SIZE = 33002,
    ID_VIEW_ZOOM_IN = 33003,
    ID_VIEW_ZOOM_OUT = 33004,
    ID_VIEW_FULL_SCREEN = 33005,
    ID_VIEW_KEEP_LEVEL = 33006,
    ID_FIRST_PICTURE = 33007,
    ID_LAST_PICTURE = 33008,
    ID_ASSIST = 33010,
    ID_ASSIST_PROTAN = 33011,
    ID_ASSIST_DEUTAN = 33012,
    ID_AUTO_FIGURE = 33013,
    ID_HIGHLIGHT = 33014,
    ID_CLEAR_HIGHLIGHT = 33015,
    ID_TOLERANCE_WIDER = 33016,
    ID_TOLERANCE_NARROWER = 33017,
    ID_POINTER_COLOUR = 33018,
    ID_COPY_FRAME = 33020,
    ID_PASTE_PICTURE = 33021,
    ID_SAVE_FRAME_AS = 33022,
};

/// A command of the reading session: true when the frame must be drawn again.
using SessionCommand = bool (pictures::ReadingSession::*)();

/// Commands that need something of the screen (a dialog, a printer), run by
/// the view itself.
enum class ViewAction {
    None,
    OpenDialog,
    Settings,
    Print,
    PrintDirect,
    PrintPreview,
    FitToWindow,
    ActualSize,
    ZoomIn,
    ZoomOut,
    CopyFrame,
    PastePicture,
    SaveFrameAs,
};

/// Commands the main window runs itself.
enum class FrameAction { None, Exit, About, FullScreen };

/// What a checkable command shows as its check mark.
enum class Check {
    None,
    Fit,
    FullScreen,
    KeepLevel,
    Assist,
    Protan,
    Deutan,
    AutoFigure,
    Highlight,
    PointerColour
};

/// The menus of the menu bar, in order.
enum class Menu { None, File, Operate, Advanced, Help, View, Assist };
struct MenuInfo {
    Menu menu;
    const char* title;
};
inline constexpr MenuInfo kMenus[] = {
    {Menu::File, "文件(&F)"}, {Menu::Operate, "操作&O"}, {Menu::Advanced, "高级"},
    {Menu::Help, "帮助(&H)"}, {Menu::View, "查看(&V)"},  {Menu::Assist, "辅助(&A)"},
};

/// Separators: before the item in its menu, before the button on the toolbar.
enum Separator : unsigned { kNoSeparator = 0, kMenuSeparator = 1, kToolbarSeparator = 2 };

/// One command: everything the menus, the toolbar, the keys, the status bar
/// and the dispatch need. Texts are UTF-8; empty where there is none. Items of
/// a menu appear in the order of the table; toolbar buttons by `toolbarSlot`
/// (0: no button). A command with no runner at all does nothing; one with no
/// runner and no menu text, label or key is a disabled blank button.
struct Command {
    int id;
    const char* menuText;
    const char* toolbarLabel;
    const char* prompt;
    const char* toolTip;
    QKeyCombination keys[2];
    Menu menu;
    int toolbarSlot;
    unsigned separator;
    SessionCommand session;
    ViewAction view;
    FrameAction frameAction;
    Check check = Check::None;

    [[nodiscard]] constexpr bool RunsInView() const
    {
        return session != nullptr || view != ViewAction::None;
    }
    [[nodiscard]] constexpr bool Blank() const
    {
        return !RunsInView() && frameAction == FrameAction::None && *menuText == '\0' &&
               *toolbarLabel == '\0' && *prompt == '\0';
    }
};

namespace detail {
using S = pictures::ReadingSession;
using K = QKeyCombination;
inline constexpr K kNoKey{};
} // namespace detail

// clang-format off
/// Every command of the program.
inline constexpr Command kCommands[] = {
    // id                    menu text          label   prompt                               tooltip     keys                                                            menu            slot separator          session                  view                     frame
    {ID_APP_EXIT,            "退出(&X)",        "",     "退出应用程序；提示保存文档",         "退出",     {Qt::CTRL | Qt::Key_Q, detail::kNoKey},                               Menu::File,     0,   kMenuSeparator,    nullptr,                 ViewAction::None,        FrameAction::Exit},
    {ID_SETTINGS,            "设置",            "设置", "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::Operate,  9,  kNoSeparator,      nullptr,                 ViewAction::Settings,    FrameAction::None},
    {ID_OPEN_PICTURE,        "载入图片",        "打开", "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::Operate,  1,   kNoSeparator,      nullptr,                 ViewAction::OpenDialog,  FrameAction::None},
    {ID_PREV_PICTURE,        "上一张",          "上张", "",                                   "",         {detail::K(Qt::Key_PageUp), detail::K(Qt::Key_Backspace)},                               Menu::Operate,  2,   kNoSeparator,      &detail::S::Previous,    ViewAction::None,        FrameAction::None},
    {ID_NEXT_PICTURE,        "下一张",          "下张", "",                                   "",         {detail::K(Qt::Key_PageDown), detail::K(Qt::Key_Space)},                               Menu::Operate,  3,   kNoSeparator,      &detail::S::Next,        ViewAction::None,        FrameAction::None},
    {ID_ORIGINAL,            "原图",            "原图", "",                                   "",         {detail::K(Qt::Key_0), detail::kNoKey},                               Menu::Operate,  4,   kNoSeparator,      &detail::S::Original,    ViewAction::None,        FrameAction::None},
    {ID_EXTRACT_STEP1,       "提取数据 步骤1",  "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::Advanced, 0,   kNoSeparator,      &detail::S::ExtractStep1, ViewAction::None,       FrameAction::None},
    {ID_STEP2_NEXT,          "下一页 步骤2",    "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::Advanced, 0,   kNoSeparator,      &detail::S::Step2Next,   ViewAction::None,        FrameAction::None},
    {ID_STEP2_PREV,          "上一页 步骤2",    "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::Advanced, 0,   kNoSeparator,      &detail::S::Step2Prev,   ViewAction::None,        FrameAction::None},
    {ID_EXTRACT_STEP3,       "提取数据 步骤3",  "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::Advanced, 0,   kNoSeparator,      &detail::S::ExtractStep3, ViewAction::None,       FrameAction::None},
    {ID_NUMBERING,           "编号",            "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::Advanced, 0,   kNoSeparator,      &detail::S::Numbering,   ViewAction::None,        FrameAction::None},
    {ID_APP_ABOUT,           "关于",            "说明", "显示程序信息，版本号和版权",         "关于",     {detail::kNoKey, detail::kNoKey},                               Menu::Help,     11,  kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::About},
    {ID_LEVEL1,              "",                "一级", "",                                   "",         {detail::K(Qt::Key_1), detail::kNoKey},                               Menu::None,     5,   kNoSeparator,      &detail::S::Level1,      ViewAction::None,        FrameAction::None},
    {ID_LEVEL2,              "",                "二级", "",                                   "",         {detail::K(Qt::Key_2), detail::kNoKey},                               Menu::None,     6,   kNoSeparator,      &detail::S::Level2,      ViewAction::None,        FrameAction::None},
    {ID_LEVEL3,              "",                "三级", "",                                   "",         {detail::K(Qt::Key_3), detail::kNoKey},                               Menu::None,     7,   kToolbarSeparator, &detail::S::Level3,      ViewAction::None,        FrameAction::None},
    {ID_LEVEL4,              "",                "四级", "",                                   "",         {detail::K(Qt::Key_4), detail::kNoKey},                               Menu::None,     8,   kNoSeparator,      &detail::S::Level4,      ViewAction::None,        FrameAction::None},
    {ID_FLIP,                "",                "翻转", "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     10,  kNoSeparator,      &detail::S::Flip,        ViewAction::None,        FrameAction::None},
    {ID_HOME_PAGE,           "",                "主页", "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     12,  kNoSeparator,      &detail::S::HomePage,    ViewAction::None,        FrameAction::None},
    {ID_FILE_PRINT,          "",                "",     "打印活动文档",                       "打印",     {Qt::CTRL | Qt::Key_P, detail::kNoKey},                          Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::Print,       FrameAction::None},
    {ID_FILE_PRINT_DIRECT,   "",                "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::PrintDirect, FrameAction::None},
    {ID_FILE_PRINT_PREVIEW,  "",                "",     "显示整页",                           "打印预览", {detail::kNoKey, detail::kNoKey},                               Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::PrintPreview, FrameAction::None},
    // Opening a document means opening a picture here.
    {ID_FILE_OPEN,           "",                "",     "打开一个现有文档",                   "打开",     {Qt::CTRL | Qt::Key_O, detail::kNoKey},                          Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::OpenDialog,  FrameAction::None},
    // The document keeps nothing: New has nothing to renew, Save nothing to
    // write (it never touches the picture file), the edit keys nothing to edit.
    {ID_FILE_NEW,            "",                "",     "建立新文档",                         "新建",     {Qt::CTRL | Qt::Key_N, detail::kNoKey},                          Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_FILE_SAVE,           "",                "",     "保存活动文档",                       "保存",     {Qt::CTRL | Qt::Key_S, detail::kNoKey},                          Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_EDIT_UNDO,           "",                "",     "撤消最后一步操作",                   "撤消",     {Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace},              Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_EDIT_CUT,            "",                "",     "剪切被选对象并将其置于剪贴板上",     "剪切",     {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete},               Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_EDIT_COPY,           "",                "",     "复制被选对象并将其置于剪贴板上",     "复制",     {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert},                Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_EDIT_PASTE,          "",                "",     "插入剪贴板内容",                     "粘贴",     {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert},               Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_NEXT_PANE,           "",                "",     "切换到下一个窗格",                   "下一窗格", {detail::K(Qt::Key_F6), detail::kNoKey},                                 Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_PREV_PANE,           "",                "",     "切换回前一个窗格",                   "前一窗格", {Qt::SHIFT | Qt::Key_F6, detail::kNoKey},                        Menu::None,     0,   kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    // How the picture is shown.
    {ID_VIEW_FIT, "适应窗口", "", "大于窗口的图片整张显示在窗口中间", "", {Qt::CTRL | Qt::Key_0, detail::kNoKey}, Menu::View, 0, kNoSeparator, nullptr, ViewAction::FitToWindow, FrameAction::None, Check::Fit},
    {ID_VIEW_ACTUAL_SIZE, "实际大小", "", "按图片的实际大小显示", "", {Qt::CTRL | Qt::Key_1, detail::kNoKey}, Menu::View, 0, kNoSeparator, nullptr, ViewAction::ActualSize, FrameAction::None},
    {ID_VIEW_ZOOM_IN, "放大", "", "放大显示", "", {detail::K(Qt::Key_Plus), detail::K(Qt::Key_Equal)}, Menu::View, 0, kNoSeparator, nullptr, ViewAction::ZoomIn, FrameAction::None},
    {ID_VIEW_ZOOM_OUT, "缩小", "", "缩小显示", "", {detail::K(Qt::Key_Minus), detail::kNoKey}, Menu::View, 0, kNoSeparator, nullptr, ViewAction::ZoomOut, FrameAction::None},
    {ID_VIEW_FULL_SCREEN, "全屏", "", "全屏显示，按 Esc 退出", "", {detail::K(Qt::Key_F11), detail::kNoKey}, Menu::View, 0, kMenuSeparator, nullptr, ViewAction::None, FrameAction::FullScreen, Check::FullScreen},
    {ID_VIEW_KEEP_LEVEL, "翻页保留级别", "", "翻到上一张或下一张时保留当前的增强级别", "", {detail::kNoKey, detail::kNoKey}, Menu::View, 0, kMenuSeparator, &detail::S::ToggleKeepLevel, ViewAction::None, FrameAction::None, Check::KeepLevel},
    {ID_FIRST_PICTURE, "第一张", "", "显示文件夹中的第一张图片", "", {detail::K(Qt::Key_Home), detail::kNoKey}, Menu::View, 0, kMenuSeparator, &detail::S::First, ViewAction::None, FrameAction::None},
    {ID_LAST_PICTURE, "最后一张", "", "显示文件夹中的最后一张图片", "", {detail::K(Qt::Key_End), detail::kNoKey}, Menu::View, 0, kNoSeparator, &detail::S::Last, ViewAction::None, FrameAction::None},
    // Reading aids and export.
    {ID_ASSIST, "辅助阅读", "", "一级到四级按所选的色觉类型辅助着色，代替图片直接阅读", "", {detail::kNoKey, detail::kNoKey}, Menu::Assist, 0, kNoSeparator, &detail::S::ToggleAssist, ViewAction::None, FrameAction::None, Check::Assist},
    {ID_ASSIST_PROTAN, "红色弱/红色盲", "", "为红色弱、红色盲辅助着色", "", {detail::kNoKey, detail::kNoKey}, Menu::Assist, 0, kNoSeparator, &detail::S::ChooseProtan, ViewAction::None, FrameAction::None, Check::Protan},
    {ID_ASSIST_DEUTAN, "绿色弱/绿色盲", "", "为绿色弱、绿色盲辅助着色", "", {detail::kNoKey, detail::kNoKey}, Menu::Assist, 0, kNoSeparator, &detail::S::ChooseDeutan, ViewAction::None, FrameAction::None, Check::Deutan},
    {ID_AUTO_FIGURE, "自动找图", "", "自动找出色觉检测图中隐藏的图形并着色，无需 map 文件", "", {detail::kNoKey, detail::kNoKey}, Menu::Assist, 0, kMenuSeparator, &detail::S::ToggleAutoFigure, ViewAction::None, FrameAction::None, Check::AutoFigure},
    // Esc also takes the highlight away, before it leaves full screen (the main window's Esc).
    {ID_HIGHLIGHT, "高亮相似颜色", "", "单击图片上的一种颜色，其他颜色变淡；也可按住 Ctrl 单击图片", "", {detail::kNoKey, detail::kNoKey}, Menu::Assist, 0, kMenuSeparator, &detail::S::ArmColourPick, ViewAction::None, FrameAction::None, Check::Highlight},
    {ID_CLEAR_HIGHLIGHT, "取消高亮", "", "取消高亮相似颜色（Esc）", "", {detail::kNoKey, detail::kNoKey}, Menu::Assist, 0, kNoSeparator, &detail::S::ClearHighlight, ViewAction::None, FrameAction::None},
    {ID_TOLERANCE_WIDER, "放宽容差", "", "高亮更多相近的颜色（也可 Shift+滚轮）", "", {detail::K(Qt::Key_BracketRight), detail::kNoKey}, Menu::Assist, 0, kNoSeparator, &detail::S::WiderTolerance, ViewAction::None, FrameAction::None},
    {ID_TOLERANCE_NARROWER, "收紧容差", "", "只高亮更接近的颜色（也可 Shift+滚轮）", "", {detail::K(Qt::Key_BracketLeft), detail::kNoKey}, Menu::Assist, 0, kNoSeparator, &detail::S::NarrowerTolerance, ViewAction::None, FrameAction::None},
    {ID_POINTER_COLOUR, "指针旁显示颜色", "", "在指针旁显示所指颜色的名称和数值", "", {detail::kNoKey, detail::kNoKey}, Menu::Assist, 0, kNoSeparator, &detail::S::TogglePointerLabel, ViewAction::None, FrameAction::None, Check::PointerColour},
    {ID_COPY_FRAME, "复制画面", "", "把当前显示的画面复制到剪贴板", "", {Qt::CTRL | Qt::SHIFT | Qt::Key_C, detail::kNoKey}, Menu::Assist, 0, kMenuSeparator, nullptr, ViewAction::CopyFrame, FrameAction::None},
    {ID_PASTE_PICTURE, "粘贴图片", "", "显示剪贴板中的图片", "", {Qt::CTRL | Qt::SHIFT | Qt::Key_V, detail::kNoKey}, Menu::Assist, 0, kNoSeparator, nullptr, ViewAction::PastePicture, FrameAction::None},
    {ID_SAVE_FRAME_AS, "另存为…", "", "把当前显示的画面保存为新文件", "", {Qt::CTRL | Qt::SHIFT | Qt::Key_S, detail::kNoKey}, Menu::Assist, 0, kNoSeparator, nullptr, ViewAction::SaveFrameAs, FrameAction::None},
    // Buttons with no handler anywhere: shown blank and disabled.
    {ID_BLANK_32815,         "",                "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     13,  kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_BLANK_32816,         "",                "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     14,  kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_BLANK_32803,         "",                "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     15,  kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_BLANK_32801,         "",                "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     16,  kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_BLANK_32812,         "",                "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     17,  kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_BLANK_32811,         "",                "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     18,  kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
    {ID_BLANK_32802,         "",                "",     "",                                   "",         {detail::kNoKey, detail::kNoKey},                               Menu::None,     19,  kNoSeparator,      nullptr,                 ViewAction::None,        FrameAction::None},
};
// clang-format on

/// The row of a command id, or null.
constexpr const Command* FindCommand(int id)
{
    for (const Command& c : kCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace vantrel::view
