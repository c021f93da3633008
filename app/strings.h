#pragma once

// The program's own texts that several parts of the shell share. UTF-8.
namespace vantrel::app {

// Application title: caption of every message box without one of its own.
inline constexpr const char* kAppTitle = "Vantrel";
// Idle text of the status bar's prompt pane.
inline constexpr const char* kIdleText = "就绪";
// Lock-key indicators of the status bar, in pane order.
inline constexpr const char* kIndicatorCaps = "大写";
inline constexpr const char* kIndicatorNum = "数字";
inline constexpr const char* kIndicatorScroll = "滚动";

inline constexpr const char* kAboutVersion = "Vantrel 2.40 版";
inline constexpr const char* kAboutUsage = "软件使用方法见说明文档";
inline constexpr const char* kAboutCaption = "关于 Vantrel";
inline constexpr const char* kOkButton = "确定";

} // namespace vantrel::app
