#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vantrel::app {

/// "关于 Vantrel": the program's icon, its version, where to read how to
/// use it, and one button "确定".
class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    [[nodiscard]] QLabel* IconLabel() const { return m_pIcon; }
    [[nodiscard]] QPushButton* OkButton() const { return m_pOk; }
    /// The texts of the static controls, in template order.
    [[nodiscard]] QStringList Texts() const;

  private:
    QLabel* m_pIcon = nullptr;
    QLabel* m_pVersion = nullptr;
    QLabel* m_pUsage = nullptr;
    QPushButton* m_pOk = nullptr;
};

} // namespace vantrel::app
