#include "app/messagebox.h"

#include "app/strings.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace vantrel::app {

void ShowMessageBox(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText);
    // The program speaks Chinese whatever the desktop's language.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->setText(QString::fromUtf8(kOkButton));
        ok->setIcon(QIcon());
    }
    box.exec();
}

} // namespace vantrel::app
