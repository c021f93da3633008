// The colour under the pointer and the picks of the highlight: the view maps
// the pointer to a frame pixel, the reading session does the rest.
#include "view/imageviewerview.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace vantrel::view {

void CImageViewerView::SetUpPointerColour()
{
    // The colour under the pointer is named without a button held.
    viewport()->setMouseTracking(true);
    m_pointerLabel = new QLabel(viewport());
    m_pointerLabel->setObjectName(QStringLiteral("pointerColour"));
    m_pointerLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pointerLabel->setStyleSheet(QStringLiteral("background: rgba(255, 255, 224, 235); color: "
                                                 "black; border: 1px solid gray; padding: 2px;"));
    m_pointerLabel->hide();
}

QPointF CImageViewerView::FramePoint(QPointF viewportPoint) const
{
    const QRectF rect = FrameRect();
    const QSizeF size = PictureSize();
    if (rect.isEmpty() || size.isEmpty())
        return {-1, -1};
    return {(viewportPoint.x() - rect.left()) * size.width() / rect.width(),
            (viewportPoint.y() - rect.top()) * size.height() / rect.height()};
}

void CImageViewerView::ShowPointerColour(QPointF viewportPoint)
{
    const auto report = m_session.ProbeColour(FramePoint(viewportPoint));
    if (!report) {
        HidePointerColour();
        return;
    }
    emit PointerColour(report->text);
    if (!m_session.Colours().PointerLabel()) {
        m_pointerLabel->hide();
        return;
    }
    m_pointerLabel->setText(report->text);
    m_pointerLabel->adjustSize();
    // Beside the pointer, kept inside the view.
    QPoint at = viewportPoint.toPoint() + QPoint(16, 16);
    const QSize room = viewport()->size() - m_pointerLabel->size();
    at.setX(std::clamp(at.x(), 0, std::max(0, room.width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, room.height())));
    if (at.y() < viewportPoint.y() && viewportPoint.y() - 24 - m_pointerLabel->height() >= 0)
        at.setY(int(viewportPoint.y()) - 24 - m_pointerLabel->height());
    m_pointerLabel->move(at);
    m_pointerLabel->show();
}

void CImageViewerView::HidePointerColour()
{
    m_pointerLabel->hide();
    emit PointerColour(QString());
}

void CImageViewerView::mouseMoveEvent(QMouseEvent* event)
{
    ShowPointerColour(event->position());
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CImageViewerView::mousePressEvent(QMouseEvent* event)
{
    // Ctrl+click, or a click after the menu's "highlight", picks a colour.
    const bool pick = event->button() == Qt::LeftButton &&
                      ((event->modifiers() & Qt::ControlModifier) || m_session.Colours().Armed());
    if (pick) {
        const bool redraw = m_session.PickColour(FramePoint(event->position()));
        AfterCommand(redraw);
        emit InfoChanged(InfoText());
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

bool CImageViewerView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        HidePointerColour();
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace vantrel::view
