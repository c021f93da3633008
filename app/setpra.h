#pragma once

#include "app/messagebox.h"
#include "special/specialreading.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace vantrel::app {

/// The settings dialog "参数设置 Vantrel": the reading mode (six radio
/// buttons) and the recognition base point (1..800000). The caller sets
/// m_nMode and m_nBasePoint, runs DoModal and reads them back; Esc and the
/// close box hand back the values the dialog was given.
class CSETPRA : public QDialog {
    Q_OBJECT

  public:
    // Control ids of the dialog.
    static constexpr int IDOK = 1;
    static constexpr int IDC_BLOG = 1004;
    static constexpr int IDC_MODE_DIRECT = 1005; // first of the six radio buttons
    static constexpr int IDC_HOME_PAGE = 1011;
    static constexpr int IDC_BASE_POINT = 1014;
    static constexpr int kMinBasePoint = special::kMinBasePoint;
    static constexpr int kMaxBasePoint = special::kMaxBasePoint;

    /// `openWebPage` opens web page 0 or 2; `message` shows a message owned
    /// by the dialog.
    explicit CSETPRA(QWidget* parent = nullptr, std::function<void(int page)> openWebPage = {},
                     MessageFn message = ShowMessageBox);

    /// Reading mode: index of the checked radio button 0..5, -1 when none.
    int m_nMode = 0;
    /// Recognition base point.
    int m_nBasePoint = 0;

    /// Fills the controls from the members, runs the dialog modally and
    /// returns QDialog::Accepted or QDialog::Rejected.
    int DoModal();

    /// Exchanges the members with the controls: fills the controls when
    /// `save` is false; reads and checks them when true, complaining (and
    /// returning false) when the base point is no number in range.
    bool UpdateData(bool save);

    /// OK or Enter: the messages of the chosen mode, the advice, then closes
    /// when the controls pass.
    void OnOK();
    /// Button "Vantrel 主页": web page 0.
    void OnHomePageButton();
    /// Button "作者博客": web page 2.
    void OnBlogButton();

    // The controls, for tests.
    [[nodiscard]] QAbstractButton* ModeButton(int mode) const;
    [[nodiscard]] QLineEdit* BasePointEdit() const { return m_pEdit; }
    [[nodiscard]] QPushButton* Button(int id) const;

  public slots:
    void accept() override;
    void reject() override;

  private:
    void BuildControls();
    bool Complain(const QString& text);

    std::function<void(int)> m_openWebPage;
    MessageFn m_message;
    QButtonGroup* m_pModes = nullptr;
    QLineEdit* m_pEdit = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pBlog = nullptr;
    QPushButton* m_pHome = nullptr;
    int m_nGivenMode = 0;
    int m_nGivenBasePoint = 0;
};

} // namespace vantrel::app
