#include "app/textfit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace vantrel::app {
namespace {

struct Placed {
    QWidget* widget;
    QRect before;
    int left = 0;  // new left edge
    int width = 0; // new width
    bool group = false;
    std::vector<std::size_t> members; // of a group box: what it frames
    bool done = false;
};

bool RowsMeet(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The width a control's text needs, or its width when it has no one-line text.
int NeededWidth(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget);
        label && !label->wordWrap() && label->pixmap().isNull())
        return std::max(widget->width(), label->sizeHint().width());
    if (qobject_cast<QAbstractButton*>(widget) != nullptr)
        return std::max(widget->width(), widget->sizeHint().width());
    return widget->width();
}

} // namespace

void FitTexts(QWidget* dialog)
{
    std::vector<Placed> placed;
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            placed.push_back({child,
                              child->geometry(),
                              0,
                              0,
                              qobject_cast<QGroupBox*>(child) != nullptr,
                              {},
                              false});
    for (Placed& p : placed)
        if (p.group)
            for (std::size_t i = 0; i < placed.size(); ++i)
                if (!placed[i].group && p.before.contains(placed[i].before))
                    p.members.push_back(i);

    // Left to right, each control moves by as much as the right edge of
    // anything on its left in the same rows moved.
    std::vector<std::size_t> order(placed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return placed[a].before.left() < placed[b].before.left();
    });
    const auto newRight = [&](const Placed& p) {
        int right = p.left + p.width;
        if (p.group) {
            // A group box keeps its margin beyond the rightmost control it frames.
            int framedRight = 0, framedWas = 0;
            for (std::size_t m : p.members) {
                framedRight = std::max(framedRight, placed[m].left + placed[m].width);
                framedWas = std::max(framedWas, placed[m].before.left() + placed[m].before.width());
            }
            if (!p.members.empty())
                right =
                    std::max(right, framedRight + (p.before.left() + p.before.width() - framedWas));
        }
        return right;
    };
    for (std::size_t i : order) {
        Placed& p = placed[i];
        int shift = 0;
        for (std::size_t j : order) {
            const Placed& q = placed[j];
            if (j == i || !q.done || !RowsMeet(q.before, p.before) ||
                q.before.left() + q.before.width() > p.before.left())
                continue;
            shift = std::max(shift, newRight(q) - (q.before.left() + q.before.width()));
        }
        // What a group box frames moves with it.
        for (const Placed& g : placed)
            if (g.group && g.done &&
                std::find(g.members.begin(), g.members.end(), i) != g.members.end())
                shift = std::max(shift, g.left - g.before.left());
        p.left = p.before.left() + shift;
        p.width = p.group ? p.before.width() : NeededWidth(p.widget);
        p.done = true;
    }

    int right = 0, rightWas = 0;
    for (Placed& p : placed) {
        const int width = newRight(p) - p.left;
        p.widget->setGeometry(p.left, p.before.top(), width, p.before.height());
        right = std::max(right, p.left + width);
        rightWas = std::max(rightWas, p.before.left() + p.before.width());
    }
    const int width = std::max(dialog->width(), right + (dialog->width() - rightWas));
    if (width != dialog->width()) {
        if (dialog->minimumWidth() == dialog->maximumWidth())
            dialog->setFixedWidth(width);
        else
            dialog->resize(width, dialog->height());
    }
}

} // namespace vantrel::app
