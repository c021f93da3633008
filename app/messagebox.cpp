#include "app/messagebox.h"

#include "app/strings.h"

#include <QMessageBox>

namespace vantrel::app {

void ShowMessageBox(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace vantrel::app
