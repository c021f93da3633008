#include "app/aboutdlg.h"
#include "app/mainframe.h"
#include "app/resources.h"
#include "testsuites.h"
#include "view/commands.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

using vantrel::app::CMainFrame;
using namespace vantrel::view;

namespace {

struct Frame {
    std::vector<int> viewIds;
    std::vector<int> appIds;
    std::unique_ptr<CMainFrame> frame;

    Frame()
    {
        frame = std::make_unique<CMainFrame>(
            new QWidget,
            [this](int id) {
                // The view handles its own commands only.
                const Command* c = FindCommand(id);
                if (c == nullptr || !c->RunsInView())
                    return false;
                viewIds.push_back(id);
                return true;
            },
            QStringLiteral("Vantrel"),
            [this](int id) {
                appIds.push_back(id);
                return true;
            });
    }
};

// The toolbar as drawn, in order; 0 is the separator.
constexpr int kToolbarIds[] = {ID_OPEN_PICTURE,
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
                               ID_BLANK_32802};

QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void captionIsTheProductTitle()
    {
        Frame f;
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Vantrel"));
        f.frame->OnCommand(ID_FILE_NEW);
        f.frame->OnCommand(ID_FILE_OPEN);
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Vantrel"));
    }

    void toolbarButtonsInOrder()
    {
        Frame f;
        const QList<QAction*> items = f.frame->ToolBar()->actions();
        QCOMPARE(items.size(), 20);
        const QStringList labels{QStringLiteral("打开"),
                                 QStringLiteral("上张"),
                                 QStringLiteral("下张"),
                                 QStringLiteral("原图"),
                                 QStringLiteral("一级"),
                                 QStringLiteral("二级"),
                                 QString(),
                                 QStringLiteral("三级"),
                                 QStringLiteral("四级"),
                                 QStringLiteral("设置"),
                                 QStringLiteral("翻转"),
                                 QStringLiteral("说明"),
                                 QStringLiteral("主页")};
        int buttons = 0;
        for (int i = 0; i < items.size(); ++i) {
            QAction* a = items[i];
            if (i == 6) {
                QVERIFY(a->isSeparator());
                continue;
            }
            ++buttons;
            QCOMPARE(a->data().toInt(), kToolbarIds[i]);
            // The first twelve buttons carry their labels and work; the last
            // seven are blank and disabled.
            if (i < 13) {
                QCOMPARE(a->iconText(), labels[i]);
                QVERIFY(a->isEnabled());
            } else {
                QVERIFY(a->iconText().isEmpty());
                QVERIFY(!a->isEnabled());
            }
        }
        QCOMPARE(buttons, 19);
        QVERIFY(f.frame->ToolBar()->isMovable());
        QCOMPARE(f.frame->ToolBar()->allowedAreas(), Qt::AllToolBarAreas);
        f.frame->addToolBar(Qt::LeftToolBarArea, f.frame->ToolBar());
        QCOMPARE(f.frame->toolBarArea(f.frame->ToolBar()), Qt::LeftToolBarArea);
    }

    void toolbarButtonsRunTheirCommands()
    {
        Frame f;
        f.frame->Action(ID_LEVEL2)->trigger();
        f.frame->Action(ID_HOME_PAGE)->trigger();
        f.frame->Action(ID_APP_ABOUT)->trigger();
        QCOMPARE(f.viewIds, (std::vector<int>{ID_LEVEL2, ID_HOME_PAGE}));
        QCOMPARE(f.appIds, (std::vector<int>{ID_APP_ABOUT}));
    }

    void onlyAboutHasATooltip()
    {
        Frame f;
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
        for (QAction* a : f.frame->ToolBar()->actions()) {
            if (a->isSeparator())
                continue;
            QWidget* button = f.frame->ToolBar()->widgetForAction(a);
            QToolTip::hideText();
            QTRY_VERIFY(!QToolTip::isVisible());
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(button, &help);
            const bool isAbout = a->data().toInt() == ID_APP_ABOUT;
            QCOMPARE(QToolTip::isVisible(), isAbout);
            if (isAbout)
                QCOMPARE(QToolTip::text(), QStringLiteral("关于"));
        }
        QToolTip::hideText();
    }

    void menusAndItems()
    {
        Frame f;
        const QList<QAction*> menus = f.frame->menuBar()->actions();
        QStringList titles;
        for (QAction* m : menus)
            titles << m->text();
        // The original menus first, unchanged; the additions after them.
        QCOMPARE(titles.mid(0, 4),
                 (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("操作&O"),
                              QStringLiteral("高级"), QStringLiteral("帮助(&H)")}));
        QCOMPARE(titles.mid(4),
                 (QStringList{QStringLiteral("查看(&V)"), QStringLiteral("辅助(&A)")}));
        auto items = [&](int i) {
            QStringList texts;
            for (QAction* a : menus[i]->menu()->actions())
                texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return texts;
        };
        QCOMPARE(items(0), (QStringList{QStringLiteral("-"), QStringLiteral("退出(&X)")}));
        QCOMPARE(items(1), (QStringList{QStringLiteral("设置"), QStringLiteral("载入图片"),
                                        QStringLiteral("上一张"), QStringLiteral("下一张"),
                                        QStringLiteral("原图")}));
        QCOMPARE(items(2),
                 (QStringList{QStringLiteral("提取数据 步骤1"), QStringLiteral("下一页 步骤2"),
                              QStringLiteral("上一页 步骤2"), QStringLiteral("提取数据 步骤3"),
                              QStringLiteral("编号")}));
        QCOMPARE(items(3), QStringList{QStringLiteral("关于")});
        QVERIFY(!menus[0]->menu()->separatorsCollapsible());

        // The program's own commands have no prompt; About and Exit have one.
        QVERIFY(f.frame->Action(ID_SETTINGS)->statusTip().isEmpty());
        QCOMPARE(f.frame->Action(ID_APP_ABOUT)->statusTip(),
                 QStringLiteral("显示程序信息，版本号和版权"));
        QCOMPARE(f.frame->Action(ID_APP_EXIT)->statusTip(),
                 QStringLiteral("退出应用程序；提示保存文档"));
    }

    void fileMenuShowsItsSeparator()
    {
        Frame f;
        f.frame->show();
        QMenu* file = f.frame->menuBar()->actions().front()->menu();
        file->popup(f.frame->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QAction* first = file->actions().front();
        QVERIFY(first->isSeparator());
        QVERIFY(first->isVisible());
        // It takes room above Exit, and a line is drawn there clear of the
        // menu's border (the style's own separator falls on the border there).
        const QRect room = file->actionGeometry(first);
        const QRect exit = file->actionGeometry(f.frame->Action(ID_APP_EXIT));
        QVERIFY2(room.height() > 0, "the leading separator was dropped");
        QVERIFY(room.bottom() < exit.top());
        const QImage drawn = file->grab().toImage();
        const int x = drawn.width() / 2;
        const QRgb background = drawn.pixel(x, exit.bottom() - 1);
        int lineAt = -1;
        for (int y = room.top(); y <= room.bottom() && lineAt < 0; ++y)
            if (y >= 2 && drawn.pixel(x, y) != background)
                lineAt = y;
        QVERIFY2(lineAt >= 0, "no line is drawn where the separator stands");
        file->hide();
    }

    void accelerators()
    {
        Frame f;
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
        // Undo, Cut, Copy, Paste, New, Save and the pane keys do nothing.
        const QKeyCombination idle[] = {
            Qt::CTRL | Qt::Key_Z,      Qt::CTRL | Qt::Key_X,        Qt::CTRL | Qt::Key_C,
            Qt::CTRL | Qt::Key_V,      Qt::ALT | Qt::Key_Backspace, Qt::SHIFT | Qt::Key_Delete,
            Qt::CTRL | Qt::Key_Insert, Qt::SHIFT | Qt::Key_Insert,  Qt::CTRL | Qt::Key_N,
            Qt::CTRL | Qt::Key_S,      QKeyCombination(Qt::Key_F6), Qt::SHIFT | Qt::Key_F6};
        for (QKeyCombination keys : idle)
            QTest::keyClick(f.frame.get(), keys.key(), keys.keyboardModifiers());
        QVERIFY(f.viewIds.empty());
        QVERIFY(f.appIds.empty());
        // Ctrl+O opens a picture, Ctrl+P prints.
        QTest::keyClick(f.frame.get(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(f.frame.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(f.viewIds, (std::vector<int>{ID_OPEN_PICTURE, ID_FILE_PRINT}));
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Vantrel"));
    }

    // Esc takes a highlight away first; only then does it leave full screen.
    void escapeClearsTheHighlightBeforeFullScreen()
    {
        Frame f;
        bool highlighted = true;
        f.frame->SetCheckQuery(
            [&](Check check) { return check == Check::Highlight && highlighted; });
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
        f.frame->ToggleFullScreen();
        QVERIFY(f.frame->isFullScreen());
        QTest::keyClick(f.frame.get(), Qt::Key_Escape);
        QCOMPARE(f.viewIds, std::vector<int>{ID_CLEAR_HIGHLIGHT});
        QVERIFY(f.frame->isFullScreen());
        highlighted = false;
        QTest::keyClick(f.frame.get(), Qt::Key_Escape);
        QVERIFY(!f.frame->isFullScreen());
        QCOMPARE(f.viewIds, std::vector<int>{ID_CLEAR_HIGHLIGHT});
        // [ and ] step the tolerance.
        QTest::keyClick(f.frame.get(), Qt::Key_BracketRight);
        QTest::keyClick(f.frame.get(), Qt::Key_BracketLeft);
        QCOMPARE(f.viewIds,
                 (std::vector<int>{ID_CLEAR_HIGHLIGHT, ID_TOLERANCE_WIDER, ID_TOLERANCE_NARROWER}));
    }

    void statusBarPanes()
    {
        Frame f;
        QCOMPARE(f.frame->PromptText(), QStringLiteral("就绪"));
        f.frame->SetStatusText(QStringLiteral("无法载入"));
        QCOMPARE(f.frame->PromptText(), QStringLiteral("无法载入"));
        f.frame->SetStatusText(QString());
        QCOMPARE(f.frame->PromptText(), QStringLiteral("就绪"));

        // Hovering About shows its prompt; leaving it brings the idle text back.
        f.frame->Action(ID_APP_ABOUT)->showStatusText(f.frame.get());
        QCOMPARE(f.frame->PromptText(), QStringLiteral("显示程序信息，版本号和版权"));
        f.frame->statusBar()->clearMessage();
        QCOMPARE(f.frame->PromptText(), QStringLiteral("就绪"));

        const auto& panes = f.frame->Indicators();
        QCOMPARE(panes.size(), std::size_t(3));
        f.frame->SetIndicatorStates(true, true, true);
        QCOMPARE(panes[0]->text(), QStringLiteral("大写"));
        QCOMPARE(panes[1]->text(), QStringLiteral("数字"));
        QCOMPARE(panes[2]->text(), QStringLiteral("滚动"));
        f.frame->SetIndicatorStates(false, true, false);
        QVERIFY(panes[0]->text().isEmpty());
        QCOMPARE(panes[1]->text(), QStringLiteral("数字"));
        QVERIFY(panes[2]->text().isEmpty());
        for (QLabel* pane : panes)
            QVERIFY(pane->width() >= pane->fontMetrics().horizontalAdvance(QStringLiteral("大写")));
    }

    void iconCyclesEverySecond()
    {
        using vantrel::app::ProgramIcon;
        Frame f;
        QCOMPARE(f.frame->CurrentIconId(), 128);
        QCOMPARE(IconImage(f.frame->windowIcon()), IconImage(ProgramIcon(128)));
        QCOMPARE(f.frame->IconTimerInterval(), 1000);
        for (int expected : {135, 140, 141, 135, 140}) {
            f.frame->OnTimer();
            QCOMPARE(f.frame->CurrentIconId(), expected);
            QCOMPARE(IconImage(f.frame->windowIcon()), IconImage(ProgramIcon(expected)));
        }
        QVERIFY(IconImage(ProgramIcon(140)) != IconImage(ProgramIcon(141)));
        QCOMPARE(IconImage(ProgramIcon(135)), IconImage(ProgramIcon(128)));
        // And the timer itself ticks.
        Frame g;
        QTRY_COMPARE_WITH_TIMEOUT(g.frame->CurrentIconId(), 135, 30000);
    }

    void checkerboardIcon()
    {
        const QImage icon = IconImage(vantrel::app::ProgramIcon(128));
        QCOMPARE(icon.pixel(4, 4), qRgb(0, 0, 0));
        QCOMPARE(icon.pixel(20, 4), qRgb(255, 255, 255));
        QCOMPARE(icon.pixel(4, 20), qRgb(255, 255, 255));
        QCOMPARE(icon.pixel(20, 20), qRgb(0, 0, 0));
        QCOMPARE(vantrel::app::SplashPicture().size(), QSize(500, 300));
    }

    void aboutDialog()
    {
        vantrel::app::CAboutDlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("关于 Vantrel"));
        QCOMPARE(dlg.Texts(), (QStringList{QStringLiteral("Vantrel 2.40 版"),
                                           QStringLiteral("软件使用方法见说明文档")}));
        QVERIFY(!dlg.IconLabel()->pixmap().isNull());
        const QList<QPushButton*> buttons = dlg.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.front()->text(), QStringLiteral("确定"));
        QTimer::singleShot(0, &dlg, [&] { dlg.OkButton()->click(); });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    }
};

std::unique_ptr<QObject> MakeMainFrameTest()
{
    return std::make_unique<MainFrameTest>();
}

#include "mainframe_test.moc"
