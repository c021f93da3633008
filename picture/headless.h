#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace vantrel::pictures {

/// Readies a program that draws but never shows a window: off-screen
/// rendering whatever the desktop, and only Qt's critical messages on stderr,
/// since its notes (a missing runtime folder, fonts) would break one-line
/// errors and tables (VANTREL_QT_DEBUG lets every note through). Call it
/// before the QGuiApplication is made.
inline void PrepareHeadless()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg ||
            qEnvironmentVariableIsSet("VANTREL_QT_DEBUG"))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

} // namespace vantrel::pictures
