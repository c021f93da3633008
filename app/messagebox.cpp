#include "app/messagebox.h"

#include "app/strings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel::app {
namespace {

// Room a title bar takes beside its text: the window icon and the minimise,
// maximise and close buttons, with their margins.
constexpr int kTitleBarButtons = 160;

std::unique_ptr<QDialog> ScrollingBox(QWidget* owner, const QString& caption, const QString& text)
{
    auto box = std::make_unique<QDialog>(owner);
    box->setWindowTitle(caption);
    auto* layout = new QVBoxLayout(box.get());
    auto* lines = new QPlainTextEdit(text, box.get());
    lines->setReadOnly(true);
    lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(lines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, box.get());
    buttons->button(QDialogButtonBox::Ok)->setText(AppText(kOkButton));
    QObject::connect(buttons, &QDialogButtonBox::accepted, box.get(), &QDialog::accept);
    layout->addWidget(buttons);
    // Wide enough for most paths, a screenful at most: the rest scrolls.
    const QFontMetrics metrics(lines->font());
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = std::clamp(widest + 48, CaptionWidth(caption), 720);
    box->resize(width, std::min(480, metrics.lineSpacing() * (kMaxPlainMessageLines + 6)));
    return box;
}

} // namespace

int CaptionWidth(const QString& caption)
{
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    return metrics.horizontalAdvance(caption) + kTitleBarButtons;
}

std::unique_ptr<QDialog> MakeMessageBox(QWidget* owner, const QString& text)
{
    const QString caption = QString::fromUtf8(kAppTitle);
    if (text.count(u'\n') >= kMaxPlainMessageLines)
        return ScrollingBox(owner, caption, text);
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box->setTextFormat(Qt::PlainText);
    // The program's own word, in the program's language.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->setText(AppText(kOkButton));
        ok->setIcon(QIcon());
    }
    // A message box sizes itself to its text: a short text would cut the
    // caption. A spacer across the layout keeps the box wide enough.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QMargins margins = grid->contentsMargins();
        const int width = CaptionWidth(caption) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

void ShowMessageBox(QWidget* owner, const QString& text)
{
    MakeMessageBox(owner, text)->exec();
}

} // namespace vantrel::app
