#pragma once

#include "../picture/fixtures.h"
#include "view/commands.h"
#include "view/imageviewerview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

namespace vantrel::test {

/// A view that is on (offscreen) screen, whose messages and web pages are
/// recorded instead of shown.
struct ViewHarness {
    vantrel::view::CImageViewerView view;
    QStringList messages;
    QList<int> pages;
    QStringList status;
    QStringList log; // messages and "page N" in the order they reached the user

    ViewHarness()
    {
        view.SetMessageHook([this](const QString& text) {
            messages << text;
            log << text;
        });
        view.SetWebPageHook([this](int page) {
            pages << page;
            log << QStringLiteral("page %1").arg(page);
        });
        view.SetOpenDialogHook([] { return QString(); });
        QObject::connect(&view, &vantrel::view::CImageViewerView::StatusText,
                         [this](const QString& text) { status << text; });
        view.resize(320, 240);
        view.show();
        // Let the window be exposed, so that repaint() paints at once.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    /// One paint as the window system would ask for it, then the event loop
    /// turn that shows the frame's messages.
    void Paint()
    {
        view.viewport()->repaint();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    void Open(const QString& path)
    {
        view.SetOpenDialogHook([path] { return path; });
        view.ExecuteCommand(vantrel::view::ID_OPEN_PICTURE);
        view.SetOpenDialogHook([] { return QString(); });
    }
};

} // namespace vantrel::test
