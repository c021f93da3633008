#include "view/opendialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>

namespace vantrel::view {

void SetUpOpenDialog(QFileDialog& dialog, const QString& folder)
{
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.setWindowTitle(QCoreApplication::translate("opendialog", kOpenDialogTitle));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt separates patterns by spaces; the first filter offers every format we read.
    dialog.setNameFilters({
        QStringLiteral("Supported Files Types(*.bmp *.gif *.jpg *.ico *.emf *.wmf *.png *.jpeg "
                       "*.tif *.tiff *.webp)"),
        QStringLiteral("Bitmaps(*.bmp)"),
        QStringLiteral("GIF Files(*.gif)"),
        QString::fromUtf8(kJpegFilter),
        QStringLiteral("Icons(*.ico)"),
        QStringLiteral("Enhanced Metafiles(*.emf)"),
        QStringLiteral("Windows Metafiles(*.wmf)"),
    });
    dialog.selectNameFilter(QString::fromUtf8(kJpegFilter));
}

QString RunOpenDialog(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent);
    SetUpOpenDialog(dialog, folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace vantrel::view
