#include "app/aboutdlg.h"

#include "app/dialogunits.h"
#include "app/resources.h"
#include "app/strings.h"
#include "app/textfit.h"

#include <QLabel>
#include <QPushButton>

namespace vantrel::app {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(AppText(kAboutCaption));
    const DialogUnits du(font());

    // Template order: icon, version, OK, usage.
    m_pIcon = new QLabel(this);
    m_pIcon->setPixmap(ProgramIcon(kIconProgram).pixmap(32, 32));
    m_pIcon->setGeometry(du.Rect(17, 15, 20, 20));
    m_pIcon->resize(m_pIcon->size().expandedTo(QSize(32, 32)));

    m_pVersion = new QLabel(AppText(kAboutVersion), this);
    m_pVersion->setTextFormat(Qt::PlainText);
    m_pVersion->setGeometry(du.Rect(50, 14, 119, 8));

    m_pOk = new QPushButton(AppText(kOkButton), this);
    m_pOk->setDefault(true);
    m_pOk->setGeometry(du.Rect(238, 7, 50, 14));
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);

    m_pUsage = new QLabel(AppText(kAboutUsage), this);
    m_pUsage->setGeometry(du.Rect(49, 96, 166, 15));

    setFixedSize(du.Size(295, 130));
    if (Translated())
        FitTexts(this);
}

QStringList CAboutDlg::Texts() const
{
    return {m_pVersion->text(), m_pUsage->text()};
}

} // namespace vantrel::app
