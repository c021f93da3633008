#include "app/messagebox.h"
#include "app/webpage.h"
#include "special/texts.h"
#include "testsuites.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace vantrel::app;

class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void boxesShowTheirCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("saved") << QString::fromUtf8("文件已保存！") << false;
        QTest::newRow("one letter") << QStringLiteral("x") << false;
        QTest::newRow("two lines")
            << QString::fromUtf8("请在本软件同级目录建立map文件夹！\n磁盘已满") << false;
        QStringList twelve, thirty;
        for (int i = 1; i <= 30; ++i)
            (i <= 12 ? twelve : thirty) << QStringLiteral("/home/reader/photos/%1").arg(i);
        thirty = twelve + thirty;
        QTest::newRow("twelve subfolders") << twelve.join(u'\n') << false;
        QTest::newRow("thirty subfolders") << thirty.join(u'\n') << true;
    }

    void boxesShowTheirCaption()
    {
        QFETCH(QString, text);
        QFETCH(bool, scrolls);
        const std::unique_ptr<QDialog> box = MakeMessageBox(nullptr, text);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(box->windowTitle(), QStringLiteral("Vantrel"));
        QVERIFY2(box->width() >= CaptionWidth(box->windowTitle()),
                 qPrintable(QString::number(box->width())));
        auto* lines = box->findChild<QPlainTextEdit*>();
        QCOMPARE(lines != nullptr, scrolls);
        QCOMPARE(qobject_cast<QMessageBox*>(box.get()) != nullptr, !scrolls);
        if (scrolls) {
            // Every line there, in a box that fits a screen.
            QCOMPARE(lines->toPlainText(), text);
            QVERIFY(lines->isReadOnly());
            QVERIFY(box->height() <= 600);
        } else {
            QCOMPARE(static_cast<QMessageBox*>(box.get())->text(), text);
        }
        // One OK button, in Chinese, that closes the box.
        QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.front()->text(), QString::fromUtf8("确定"));
        buttons.front()->click();
        QVERIFY(!box->isVisible());
        QVERIFY(box->result() != QDialog::Rejected);
    }

    void noBrowserTellsTheAddress()
    {
        const std::string key = vantrel::special::kDefaultTextKey;
        if (vantrel::special::WebPageAddress(0, key).empty())
            QSKIP("the enciphered web addresses are not in this build yet");
        QStringList told;
        struct Case {
            bool opens;
            int told;
        };
        for (const Case c : {Case{true, 0}, Case{false, 1}}) {
            told.clear();
            WebPageLauncher launcher(key, [&c](const QUrl&) { return c.opens; },
                                     {QStringLiteral(VANTREL_SOURCE_DIR)});
            launcher.SetMessageHook([&told](const QString& text) { told << text; });
            launcher.OpenWebPage(0);
            QCOMPARE(told.size(), c.told);
        }
        const QStringList lines = told.front().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QString::fromUtf8(kNoBrowserMessage));
        QVERIFY2(lines[1].endsWith(QStringLiteral("/help/index.html")), qPrintable(lines[1]));
    }
};

std::unique_ptr<QObject> MakeMessageBoxTest()
{
    return std::make_unique<MessageBoxTest>();
}

#include "messagebox_test.moc"
