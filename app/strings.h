#pragma once

#include <QCoreApplication>
#include <QString>

// The program's own texts that several parts of the shell share. UTF-8,
// in Chinese; AppText gives them in the language installed.
namespace vantrel::app {

// Application title: caption of every message box without one of its own.
inline constexpr const char* kAppTitle = "Vantrel";
// Idle text of the status bar's prompt pane.
inline constexpr const char* kIdleText = QT_TRANSLATE_NOOP("app", "就绪");
// Lock-key indicators of the status bar, in pane order.
inline constexpr const char* kIndicatorCaps = QT_TRANSLATE_NOOP("app", "大写");
inline constexpr const char* kIndicatorNum = QT_TRANSLATE_NOOP("app", "数字");
inline constexpr const char* kIndicatorScroll = QT_TRANSLATE_NOOP("app", "滚动");

inline constexpr const char* kAboutVersion = QT_TRANSLATE_NOOP("app", "Vantrel 2.40 版");
inline constexpr const char* kAboutUsage = QT_TRANSLATE_NOOP("app", "软件使用方法见说明文档");
inline constexpr const char* kAboutCaption = QT_TRANSLATE_NOOP("app", "关于 Vantrel");
inline constexpr const char* kOkButton = QT_TRANSLATE_NOOP("app", "确定");

/// One of the texts above in the language installed.
inline QString AppText(const char* text)
{
    return QCoreApplication::translate("app", text);
}

/// Whether the program's texts are shown in another language than the one
/// they are written in, so that dialogs drawn for them may need more room.
inline bool Translated()
{
    return AppText(kOkButton) != QString::fromUtf8(kOkButton);
}

} // namespace vantrel::app
