#pragma once

#include <QObject>

#include <memory>

// Each suite lives in its own file; main() runs them all in one application.
std::unique_ptr<QObject> MakeSettingsTest();
std::unique_ptr<QObject> MakeSettingsDialogTest();
std::unique_ptr<QObject> MakeSplashTest();
std::unique_ptr<QObject> MakeMainFrameTest();
std::unique_ptr<QObject> MakeWebPageTest();
std::unique_ptr<QObject> MakeStartupTest();
std::unique_ptr<QObject> MakeMessageBoxTest();
