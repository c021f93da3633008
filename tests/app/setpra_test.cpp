#include "app/setpra.h"
#include "testsuites.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <climits>

using vantrel::app::CSETPRA;

namespace {

const QString kWrong = QStringLiteral("请设置正确参数!");
const QString kDirect = QStringLiteral(
    "注意：此选项只适合Quelvo版色觉检测图！其他版本图片不保证正确识别！建议使用专用格式阅读选项");
const QString kBackup =
    QStringLiteral("高级功能，请备份您先前的data.dat和mapx.dat数据后进行操作！");
const QString kAdvice =
    QStringLiteral("忠告：如果图片经过本软件处理后，您仍然较难分辨正确答案，\n"
                   "说明你对红绿颜色的确太不敏感，请不要从事驾驶等相关工作！！\n"
                   "推荐使用“专用格式阅读”功能");
const QString kNaN = QStringLiteral("图像识别基点必须是整数，请重新输入。");
const QString kRange = QStringLiteral("图像识别基点必须在 1 到 800000 之间，请重新输入。");

struct Recorder {
    QStringList messages;
    std::vector<int> pages;
    CSETPRA Make()
    {
        return CSETPRA(
            nullptr, [this](int page) { pages.push_back(page); },
            [this](QWidget* owner, const QString& text) {
                QVERIFY(owner != nullptr);
                messages << text;
            });
    }
};

} // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void okClick_data()
    {
        QTest::addColumn<int>("given");  // mode the dialog is given
        QTest::addColumn<int>("choice"); // radio clicked, -1 none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("basePoint");

        QTest::newRow("special") << 1 << 1 << "60060" << QStringList{kAdvice} << true << 1 << 60060;
        QTest::newRow("reserved 2")
            << 1 << 2 << "60060" << QStringList{kAdvice} << true << 2 << 60060;
        QTest::newRow("reserved 3") << 1 << 3 << "123" << QStringList{kAdvice} << true << 3 << 123;
        QTest::newRow("direct") << 1 << 0 << "60060" << QStringList{kDirect, kAdvice} << true << 0
                                << 60060;
        QTest::newRow("numbering")
            << 1 << 4 << "60060" << QStringList{kBackup, kAdvice} << true << 4 << 60060;
        QTest::newRow("map extraction")
            << 1 << 5 << "500" << QStringList{kBackup, kAdvice} << true << 5 << 500;
        QTest::newRow("none checked")
            << 9 << -1 << "60060" << QStringList{kWrong, kAdvice} << true << -1 << 60060;
        QTest::newRow("lowest") << 1 << 1 << "1" << QStringList{kAdvice} << true << 1 << 1;
        QTest::newRow("highest") << 1 << 1 << "800000" << QStringList{kAdvice} << true << 1
                                 << 800000;
        QTest::newRow("blanks and sign")
            << 1 << 1 << " \t+007 " << QStringList{kAdvice} << true << 1 << 7;
        QTest::newRow("zero") << 1 << 1 << "0" << QStringList{kRange, kAdvice, kRange} << false << 1
                              << 0;
        QTest::newRow("one too many")
            << 1 << 2 << "800001" << QStringList{kRange, kAdvice, kRange} << false << 2 << 800001;
        QTest::newRow("negative") << 1 << 1 << "-5" << QStringList{kRange, kAdvice, kRange} << false
                                  << 1 << -5;
        QTest::newRow("huge") << 1 << 1 << "99999999999" << QStringList{kRange, kAdvice, kRange}
                              << false << 1 << INT_MAX;
        QTest::newRow("direct, not a number")
            << 1 << 0 << "abc" << QStringList{kNaN, kDirect, kNaN, kAdvice, kNaN} << false << 0
            << 60060;
        QTest::newRow("numbering, empty")
            << 1 << 4 << "" << QStringList{kNaN, kBackup, kNaN, kAdvice, kNaN} << false << 4
            << 60060;
        QTest::newRow("map, out of range")
            << 1 << 5 << "900000" << QStringList{kRange, kBackup, kRange, kAdvice, kRange} << false
            << 5 << 900000;
        QTest::newRow("none checked, not a number")
            << 9 << -1 << "12x" << QStringList{kNaN, kWrong, kAdvice, kNaN} << false << -1 << 60060;
        QTest::newRow("signed zero")
            << 1 << 1 << "-0" << QStringList{kNaN, kAdvice, kNaN} << false << 1 << 60060;
    }

    void okClick()
    {
        QFETCH(int, given);
        QFETCH(int, choice);
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        QFETCH(bool, closes);
        QFETCH(int, mode);
        QFETCH(int, basePoint);

        Recorder rec;
        CSETPRA dlg = rec.Make();
        dlg.m_nMode = given;
        dlg.m_nBasePoint = 60060;
        dlg.UpdateData(false);
        if (choice >= 0)
            dlg.ModeButton(choice)->click();
        dlg.BasePointEdit()->setText(text);
        dlg.Button(CSETPRA::IDOK)->click();

        QCOMPARE(rec.messages, messages);
        QCOMPARE(dlg.result() == QDialog::Accepted, closes);
        QCOMPARE(dlg.m_nMode, mode);
        QCOMPARE(dlg.m_nBasePoint, basePoint);
    }

    void opensWithTheGivenValues()
    {
        Recorder rec;
        CSETPRA dlg = rec.Make();
        dlg.m_nMode = 1;
        dlg.m_nBasePoint = 60060;
        dlg.UpdateData(false);
        QVERIFY(dlg.ModeButton(1)->isChecked());
        QCOMPARE(dlg.BasePointEdit()->text(), QStringLiteral("60060"));
        dlg.m_nMode = 6; // outside 0..5: nothing checked
        dlg.UpdateData(false);
        for (int i = 0; i < 6; ++i)
            QVERIFY(!dlg.ModeButton(i)->isChecked());
    }

    void escapeHandsBackTheGivenValuesSilently()
    {
        Recorder rec;
        CSETPRA dlg = rec.Make();
        dlg.m_nMode = 1;
        dlg.m_nBasePoint = 60060;
        int result = -1;
        QStringList beforeEscape;
        QTimer::singleShot(0, &dlg, [&] {
            QVERIFY(dlg.isVisible());
            // A failed OK click leaves other values in the members first.
            dlg.ModeButton(5)->click();
            dlg.BasePointEdit()->setText(QStringLiteral("0"));
            dlg.Button(CSETPRA::IDOK)->click();
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.m_nBasePoint, 0);
            beforeEscape = rec.messages;
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        result = dlg.DoModal();
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(rec.messages, beforeEscape);
        QCOMPARE(dlg.m_nMode, 1);
        QCOMPARE(dlg.m_nBasePoint, 60060);
    }

    void enterRunsOk()
    {
        Recorder rec;
        CSETPRA dlg = rec.Make();
        dlg.m_nMode = 0;
        dlg.m_nBasePoint = 70000;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.BasePointEdit()->setFocus();
            QTest::keyClick(dlg.BasePointEdit(), Qt::Key_Return);
        });
        QCOMPARE(dlg.DoModal(), int(QDialog::Accepted));
        QCOMPARE(rec.messages, (QStringList{kDirect, kAdvice}));
        QCOMPARE(dlg.m_nMode, 0);
        QCOMPARE(dlg.m_nBasePoint, 70000);
    }

    void webButtonsOpenTheirPagesAndLeaveTheDialogAlone()
    {
        Recorder rec;
        CSETPRA dlg = rec.Make();
        dlg.m_nMode = 4;
        dlg.m_nBasePoint = 1234;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.Button(CSETPRA::IDC_HOME_PAGE)->click();
            dlg.Button(CSETPRA::IDC_BLOG)->click();
            QVERIFY(dlg.isVisible());
            QVERIFY(dlg.ModeButton(4)->isChecked());
            QCOMPARE(dlg.BasePointEdit()->text(), QStringLiteral("1234"));
            dlg.close(); // the close box: like Esc
        });
        QCOMPARE(dlg.DoModal(), int(QDialog::Rejected));
        QCOMPARE(rec.pages, (std::vector<int>{0, 2}));
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(dlg.m_nMode, 4);
        QCOMPARE(dlg.m_nBasePoint, 1234);
    }

    void controlsTextsAndGroups()
    {
        Recorder rec;
        CSETPRA dlg = rec.Make();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("参数设置 Vantrel"));
        const QStringList radios{QStringLiteral("图片直接阅读"), QStringLiteral("专用格式阅读"),
                                 QStringLiteral("（预留）"),     QStringLiteral("（预留）"),
                                 QStringLiteral("图片编号"),     QStringLiteral("提取map图")};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(dlg.ModeButton(i)->text(), radios[i]);
        QCOMPARE(dlg.Button(CSETPRA::IDOK)->text(), QStringLiteral("确定"));
        QVERIFY(dlg.Button(CSETPRA::IDOK)->isDefault());
        QCOMPARE(dlg.Button(CSETPRA::IDC_BLOG)->text(), QStringLiteral("作者博客"));
        QCOMPARE(dlg.Button(CSETPRA::IDC_HOME_PAGE)->text(), QStringLiteral("Vantrel 主页"));

        QStringList labels;
        for (const QLabel* label : dlg.findChildren<QLabel*>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("图像识别基点")));
        QVERIFY(labels.contains(QStringLiteral("其他精彩创意软件，请点击：")));

        // The radio buttons and the edit box sit in "功能选择", the web buttons in "Vantrel".
        QRect modeBox, linkBox;
        for (const QGroupBox* box : dlg.findChildren<QGroupBox*>()) {
            if (box->title() == QStringLiteral("功能选择"))
                modeBox = box->geometry();
            if (box->title() == QStringLiteral("Vantrel"))
                linkBox = box->geometry();
        }
        for (int i = 0; i < 6; ++i)
            QVERIFY(modeBox.contains(dlg.ModeButton(i)->geometry()));
        QVERIFY(modeBox.contains(dlg.BasePointEdit()->geometry()));
        QVERIFY(linkBox.contains(dlg.Button(CSETPRA::IDC_BLOG)->geometry()));
        QVERIFY(linkBox.contains(dlg.Button(CSETPRA::IDC_HOME_PAGE)->geometry()));
        QVERIFY(!modeBox.intersects(linkBox));
        // Clicking a radio button reaches it, not the group box around it.
        QVERIFY(dlg.childAt(dlg.ModeButton(3)->geometry().center()) == dlg.ModeButton(3));
    }

    void tabOrderFollowsTheTemplate()
    {
        Recorder rec;
        CSETPRA dlg = rec.Make();
        QList<QWidget*> expected{dlg.Button(CSETPRA::IDOK)};
        for (int i = 0; i < 6; ++i)
            expected << dlg.ModeButton(i);
        expected << dlg.BasePointEdit() << dlg.Button(CSETPRA::IDC_BLOG)
                 << dlg.Button(CSETPRA::IDC_HOME_PAGE);
        QList<QWidget*> chain;
        QWidget* w = expected.front();
        do {
            if (expected.contains(w))
                chain << w;
            w = w->nextInFocusChain();
        } while (w != expected.front());
        QCOMPARE(chain, expected);
    }
};

std::unique_ptr<QObject> MakeSettingsDialogTest()
{
    return std::make_unique<SettingsDialogTest>();
}

#include "setpra_test.moc"
