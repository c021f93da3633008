#pragma once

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
};

/// One command: its id, its menu text (empty when it has no menu item), its
/// toolbar label (empty when it has no button or a blank one), and the name
/// of the handler that runs it. UTF-8.
struct CommandInfo {
    int id;
    const char* menuText;
    const char* toolbarLabel;
    const char* handler;
};

/// Every command the view handles, in the order of the view's command table.
inline constexpr CommandInfo kViewCommands[] = {
    {ID_OPEN_PICTURE, "载入图片", "打开", "OnOpenPicture"},
    {ID_PREV_PICTURE, "上一张", "上张", "OnPrevPicture"},
    {ID_NEXT_PICTURE, "下一张", "下张", "OnNextPicture"},
    {ID_ORIGINAL, "原图", "原图", "OnOriginal"},
    {ID_LEVEL1, "", "一级", "OnLevel1"},
    {ID_LEVEL2, "", "二级", "OnLevel2"},
    {ID_LEVEL3, "", "三级", "OnLevel3"},
    {ID_LEVEL4, "", "四级", "OnLevel4"},
    {ID_FLIP, "", "翻转", "OnFlip"},
    {ID_SETTINGS, "设置", "设置", "OnSettings"},
    {ID_HOME_PAGE, "", "主页", "OnHomePage"},
    {ID_NUMBERING, "编号", "", "OnNumbering"},
    {ID_EXTRACT_STEP1, "提取数据 步骤1", "", "OnExtractStep1"},
    {ID_STEP2_NEXT, "下一页 步骤2", "", "OnStep2Next"},
    {ID_STEP2_PREV, "上一页 步骤2", "", "OnStep2Prev"},
    {ID_EXTRACT_STEP3, "提取数据 步骤3", "", "OnExtractStep3"},
    {ID_FILE_PRINT, "", "", "OnFilePrint"},
    {ID_FILE_PRINT_DIRECT, "", "", "OnFilePrint"},
    {ID_FILE_PRINT_PREVIEW, "", "", "OnFilePrintPreview"},
};

/// The toolbar, in order: 0 stands for the separator. The seven trailing ids
/// have no handler and show as disabled blank buttons.
inline constexpr int kToolbarLayout[] = {
    ID_OPEN_PICTURE,
    ID_PREV_PICTURE,
    ID_NEXT_PICTURE,
    ID_ORIGINAL,
    ID_LEVEL1,
    ID_LEVEL2,
    0,
    ID_LEVEL3,
    ID_LEVEL4,
    ID_SETTINGS,
    ID_FLIP,
    ID_APP_ABOUT,
    ID_HOME_PAGE,
    ID_BLANK_32815,
    ID_BLANK_32816,
    ID_BLANK_32803,
    ID_BLANK_32801,
    ID_BLANK_32812,
    ID_BLANK_32811,
    ID_BLANK_32802,
};

} // namespace vantrel::view
