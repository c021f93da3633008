#include "app/setpra.h"

#include "app/dialogunits.h"
#include "app/strings.h"
#include "app/textfit.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace vantrel::app {
namespace {

constexpr const char* kCaption = QT_TRANSLATE_NOOP("CSETPRA", "参数设置 Vantrel");
constexpr const char* kWrongParameters = QT_TRANSLATE_NOOP("CSETPRA", "请设置正确参数!");
constexpr const char* kDirectWarning = QT_TRANSLATE_NOOP(
    "CSETPRA",
    "注意：此选项只适合Quelvo版色觉检测图！其他版本图片不保证正确识别！建议使用专用格式阅读选项");
constexpr const char* kBackupWarning =
    QT_TRANSLATE_NOOP("CSETPRA", "高级功能，请备份您先前的data.dat和mapx.dat数据后进行操作！");
constexpr const char* kAdvice =
    QT_TRANSLATE_NOOP("CSETPRA", "忠告：如果图片经过本软件处理后，您仍然较难分辨正确答案，\n"
                                 "说明你对红绿颜色的确太不敏感，请不要从事驾驶等相关工作！！\n"
                                 "推荐使用“专用格式阅读”功能");
constexpr const char* kNotANumber =
    QT_TRANSLATE_NOOP("CSETPRA", "图像识别基点必须是整数，请重新输入。");
constexpr const char* kOutOfRange =
    QT_TRANSLATE_NOOP("CSETPRA", "图像识别基点必须在 1 到 800000 之间，请重新输入。");

struct RadioRow {
    const char* text;
    int x, y, width, height;
};
// Radio buttons 1005..1010 in template order; their index is the mode.
constexpr RadioRow kRadios[] = {
    {QT_TRANSLATE_NOOP("CSETPRA", "图片直接阅读"), 14, 20, 64, 10},
    {QT_TRANSLATE_NOOP("CSETPRA", "专用格式阅读"), 14, 35, 64, 10},
    {QT_TRANSLATE_NOOP("CSETPRA", "（预留）"), 14, 50, 48, 10},
    {QT_TRANSLATE_NOOP("CSETPRA", "（预留）"), 14, 64, 48, 10},
    {QT_TRANSLATE_NOOP("CSETPRA", "图片编号"), 78, 21, 48, 10},
    {QT_TRANSLATE_NOOP("CSETPRA", "提取map图"), 78, 37, 54, 10},
};

// A signed decimal as dialog data exchange reads it: blanks around it, an
// optional sign, digits; a value beyond 32 bits is clamped like strtol does,
// so the range check rejects it. False when the text holds no such number.
bool ParseLong(const QString& text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto blank = [&](qsizetype k) { return text[k] == u' ' || text[k] == u'\t'; };
    while (i < n && blank(i))
        ++i;
    const QChar first = i < n ? text[i] : QChar();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 magnitude = 0;
    qsizetype digits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        magnitude = std::min<qint64>(magnitude * 10 + (text[i].unicode() - u'0'),
                                     qint64(std::numeric_limits<int>::max()) + 1);
        ++i;
        ++digits;
    }
    while (i < n && blank(i))
        ++i;
    if (digits == 0 || i != n)
        return false;
    // "0" is the only way to write zero that the exchange accepts.
    if (magnitude == 0 && first != u'0')
        return false;
    const qint64 signedValue = negative ? -magnitude : magnitude;
    value = int(std::clamp<qint64>(signedValue, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
    return true;
}

// A text of this dialog in the language installed.
QString Text(const char* text)
{
    return QCoreApplication::translate("CSETPRA", text);
}

} // namespace

CSETPRA::CSETPRA(QWidget* parent, std::function<void(int)> openWebPage, MessageFn message)
    : QDialog(parent), m_openWebPage(std::move(openWebPage)), m_message(std::move(message))
{
    if (!m_message)
        m_message = ShowMessageBox;
    setWindowTitle(Text(kCaption));
    BuildControls();
}

void CSETPRA::BuildControls()
{
    const DialogUnits du(font());
    auto place = [&](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(du.Rect(x, y, width, height));
    };

    // Created in template order, which is also the tab order.
    m_pOk = new QPushButton(AppText(kOkButton), this);
    m_pOk->setDefault(true);
    place(m_pOk, 7, 138, 50, 14);
    connect(m_pOk, &QPushButton::clicked, this, &CSETPRA::OnOK);

    m_pModes = new QButtonGroup(this);
    auto addRadio = [&](int index) {
        const RadioRow& row = kRadios[index];
        auto* radio = new QRadioButton(Text(row.text), this);
        radio->setObjectName(QStringLiteral("radio%1").arg(IDC_MODE_DIRECT + index));
        place(radio, row.x, row.y, row.width, row.height);
        m_pModes->addButton(radio, index);
    };
    addRadio(0);
    addRadio(1);
    addRadio(2);
    auto* modeBox = new QGroupBox(Text(QT_TRANSLATE_NOOP("CSETPRA", "功能选择")), this);
    place(modeBox, 7, 7, 129, 105);
    addRadio(3);
    addRadio(4);
    addRadio(5);

    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("edit%1").arg(IDC_BASE_POINT));
    place(m_pEdit, 71, 86, 54, 14);
    auto* baseLabel = new QLabel(Text(QT_TRANSLATE_NOOP("CSETPRA", "图像识别基点")), this);
    place(baseLabel, 14, 89, 49, 8);
    baseLabel->setBuddy(m_pEdit);

    auto* linkBox = new QGroupBox(QStringLiteral("Vantrel"), this);
    place(linkBox, 146, 7, 130, 145);
    m_pBlog = new QPushButton(Text(QT_TRANSLATE_NOOP("CSETPRA", "作者博客")), this);
    place(m_pBlog, 202, 32, 65, 15);
    connect(m_pBlog, &QPushButton::clicked, this, &CSETPRA::OnBlogButton);
    m_pHome = new QPushButton(Text(QT_TRANSLATE_NOOP("CSETPRA", "Vantrel 主页")), this);
    place(m_pHome, 203, 73, 65, 15);
    connect(m_pHome, &QPushButton::clicked, this, &CSETPRA::OnHomePageButton);
    auto* linkLabel =
        new QLabel(Text(QT_TRANSLATE_NOOP("CSETPRA", "其他精彩创意软件，请点击：")), this);
    place(linkLabel, 149, 20, 118, 11);

    // Group boxes only frame their controls: keep them under, so that they
    // take no clicks meant for the buttons.
    modeBox->lower();
    linkBox->lower();
    setFixedSize(du.Size(283, 159));
    // The places were drawn for the Chinese texts; others may need more room.
    if (Translated())
        FitTexts(this);
}

QAbstractButton* CSETPRA::ModeButton(int mode) const
{
    return m_pModes->button(mode);
}

QPushButton* CSETPRA::Button(int id) const
{
    switch (id) {
    case IDOK:
        return m_pOk;
    case IDC_BLOG:
        return m_pBlog;
    case IDC_HOME_PAGE:
        return m_pHome;
    default:
        return nullptr;
    }
}

int CSETPRA::DoModal()
{
    m_nGivenMode = m_nMode;
    m_nGivenBasePoint = m_nBasePoint;
    UpdateData(false);
    m_pOk->setFocus();
    return exec();
}

bool CSETPRA::Complain(const QString& text)
{
    m_message(this, text);
    m_pEdit->setFocus();
    m_pEdit->selectAll();
    return false;
}

bool CSETPRA::UpdateData(bool save)
{
    if (!save) {
        // A mode outside 0..5 leaves every radio button clear.
        m_pModes->setExclusive(false);
        for (QAbstractButton* button : m_pModes->buttons())
            button->setChecked(m_pModes->id(button) == m_nMode);
        m_pModes->setExclusive(true);
        m_pEdit->setText(QString::number(m_nBasePoint));
        return true;
    }
    // The mode is read first, so it is current even when the number fails.
    m_nMode = m_pModes->checkedId();
    int value = 0;
    if (!ParseLong(m_pEdit->text(), value))
        return Complain(Text(kNotANumber));
    m_nBasePoint = value;
    if (value < kMinBasePoint || value > kMaxBasePoint)
        return Complain(Text(kOutOfRange));
    return true;
}

void CSETPRA::OnOK()
{
    auto say = [this](const char* text) { m_message(this, Text(text)); };
    // The first read only brings the members up to date; a failing number
    // is complained about here and again at every close attempt.
    UpdateData(true);
    bool closing = false;
    switch (m_nMode) {
    case -1:
        say(kWrongParameters);
        break;
    case 0:
        say(kDirectWarning);
        closing = UpdateData(true);
        break;
    case 4:
    case 5:
        say(kBackupWarning);
        closing = UpdateData(true);
        break;
    default:
        break;
    }
    // The dialog stays on screen under the advice even once a close succeeded.
    say(kAdvice);
    closing = UpdateData(true) || closing;
    if (closing)
        QDialog::accept();
}

void CSETPRA::accept()
{
    OnOK();
}

void CSETPRA::reject()
{
    m_nMode = m_nGivenMode;
    m_nBasePoint = m_nGivenBasePoint;
    QDialog::reject();
}

void CSETPRA::OnHomePageButton()
{
    if (m_openWebPage)
        m_openWebPage(0);
}

void CSETPRA::OnBlogButton()
{
    if (m_openWebPage)
        m_openWebPage(2);
}

} // namespace vantrel::app
