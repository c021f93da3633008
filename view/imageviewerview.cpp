#include "view/imageviewerview.h"

#include "picture/export.h"
#include "picture/picture.h"
#include "view/infotext.h"
#include "view/opendialog.h"
#include "view/printing.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vantrel::view {

CImageViewerView::CImageViewerView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The framework erased the view to white, whatever the window colour.
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    SetUpPointerColour();
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    m_session.SetListener({
        [this](const QString& path) {
            emit PictureChanged(path);
            Rezoom();
            horizontalScrollBar()->setValue(0);
            verticalScrollBar()->setValue(0);
            UpdateScrollBars();
        },
        [this](const QString& text) { emit StatusText(text); },
        [this] {
            unsetCursor();
            Invalidate();
        },
    });
}

CImageViewerView::~CImageViewerView() = default;

bool CImageViewerView::ExecuteCommand(int id)
{
    const Command* command = FindCommand(id);
    if (command == nullptr || !command->RunsInView())
        return false;
    if (command->session != nullptr)
        AfterCommand((m_session.*(command->session))());
    else
        RunViewAction(command->view);
    return true;
}

void CImageViewerView::RunViewAction(ViewAction action)
{
    switch (action) {
    case ViewAction::OpenDialog:
        return OnOpenPicture();
    case ViewAction::Settings:
        return OnSettings();
    case ViewAction::Print:
        return OnFilePrint();
    case ViewAction::PrintDirect:
        return OnFilePrintDirect();
    case ViewAction::PrintPreview:
        return OnFilePrintPreview();
    case ViewAction::FitToWindow:
        SetFitToWindow(!m_fitSetting);
        return;
    case ViewAction::ActualSize:
        m_zoom.SetActualSize();
        break;
    case ViewAction::ZoomIn:
        m_zoom.ZoomIn(PictureSize(), viewport()->size(), devicePixelRatioF());
        break;
    case ViewAction::ZoomOut:
        m_zoom.ZoomOut(PictureSize(), viewport()->size(), devicePixelRatioF());
        break;
    case ViewAction::CopyFrame:
        return OnCopyFrame();
    case ViewAction::PastePicture:
        return OnPastePicture();
    case ViewAction::SaveFrameAs:
        return OnSaveFrameAs();
    case ViewAction::None:
        return;
    }
    // A zoom changes only how the frame is laid out, never the frame.
    UpdateScrollBars();
    viewport()->update();
    emit InfoChanged(InfoText());
}

bool CImageViewerView::IsChecked(Check check) const
{
    switch (check) {
    case Check::Fit:
        return m_fitSetting;
    case Check::KeepLevel:
        return m_session.KeepLevel();
    case Check::Assist:
        return m_session.Assist();
    case Check::Protan:
        return m_session.AssistViewer() == vision::Deficiency::Protan;
    case Check::Deutan:
        return m_session.AssistViewer() == vision::Deficiency::Deutan;
    case Check::AutoFigure:
        return m_session.AutoFigure();
    case Check::Highlight:
        return m_session.Colours().Active() || m_session.Colours().Armed();
    case Check::PointerColour:
        return m_session.Colours().PointerLabel();
    case Check::FullScreen:
    case Check::None:
        break;
    }
    return false;
}

void CImageViewerView::SetFitToWindow(bool fit)
{
    m_fitSetting = fit;
    m_zoom.SetFit(fit);
    UpdateScrollBars();
    viewport()->update();
    emit InfoChanged(InfoText());
}

void CImageViewerView::Rezoom()
{
    // Each new picture starts as the remembered choice says.
    m_zoom.SetFit(m_fitSetting);
}

QSizeF CImageViewerView::PictureSize() const
{
    const pictures::Picture* picture = m_session.CurrentPicture();
    return picture ? QSizeF(picture->PixelSize(pictures::kScreenDpi, pictures::kScreenDpi))
                   : QSizeF();
}

QRectF CImageViewerView::FrameRect() const
{
    QRectF r = m_zoom.Placement(PictureSize(), viewport()->size(), devicePixelRatioF());
    r.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    return r;
}

QString CImageViewerView::InfoText() const
{
    return DescribePlace(m_session, m_zoom, PictureSize(), viewport()->size(), devicePixelRatioF());
}

void CImageViewerView::AfterCommand(bool redraw)
{
    emit InfoChanged(InfoText());
    if (m_session.Loading())
        setCursor(Qt::BusyCursor); // until the picture arrives
    if (redraw)
        Invalidate();
    // What a command itself raised (subfolder notices, step 3's outcome, the
    // home page) is shown at once; a frame's messages wait for the frame.
    FlushMessages();
}

void CImageViewerView::SetSettingsHook(std::function<void(int&, int&)> hook)
{
    m_settingsHook = std::move(hook);
}
void CImageViewerView::SetWebPageHook(std::function<void(int)> hook)
{
    m_webPageHook = std::move(hook);
}
void CImageViewerView::SetMessageHook(std::function<void(const QString&)> hook)
{
    m_messageHook = std::move(hook);
}
void CImageViewerView::SetOpenDialogHook(std::function<QString()> hook)
{
    m_openDialogHook = std::move(hook);
}
void CImageViewerView::SetSaveDialogHook(std::function<QString()> hook)
{
    m_saveDialogHook = std::move(hook);
}

void CImageViewerView::OnCopyFrame()
{
    if (m_frameImage.isNull())
        return;
    QImage copy = m_frameImage;
    copy.setDevicePixelRatio(1.0);
    QGuiApplication::clipboard()->setImage(copy);
    emit StatusText(QCoreApplication::translate("CImageViewerView", "画面已复制到剪贴板"));
}

void CImageViewerView::OnPastePicture()
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        emit StatusText(QCoreApplication::translate("CImageViewerView", "剪贴板中没有图片"));
        return;
    }
    AfterCommand(m_session.OpenUnnamed(image));
}

void CImageViewerView::OnSaveFrameAs()
{
    if (m_frameImage.isNull()) {
        emit StatusText(QCoreApplication::translate("CImageViewerView", "没有可保存的画面"));
        return;
    }
    const QString path =
        m_saveDialogHook
            ? m_saveDialogHook()
            : QFileDialog::getSaveFileName(
                  this, QCoreApplication::translate("CImageViewerView", "另存为"), QString(),
                  QStringLiteral("PNG (*.png);;JPEG (*.jpg *.jpeg);;"
                                 "BMP (*.bmp);;WebP (*.webp)"));
    if (path.isEmpty())
        return;
    emit StatusText(pictures::SaveFrame(m_frameImage, path, m_session.PicturePath()).message);
}

void CImageViewerView::OnOpenPicture()
{
    const QString path =
        m_openDialogHook ? m_openDialogHook() : RunOpenDialog(this, m_session.DialogFolder());
    if (!path.isEmpty())
        OpenPicture(path);
}

void CImageViewerView::OpenPicture(const QString& path)
{
    AfterCommand(m_session.Open(path));
}

void CImageViewerView::OnSettings()
{
    if (!m_settingsHook)
        return;
    int mode = m_session.Mode();
    int basePoint = m_session.BasePoint();
    m_settingsHook(mode, basePoint);
    AfterCommand(m_session.ApplySettings(mode, basePoint));
}

void CImageViewerView::PrintTo(QPrinter& printer)
{
    if (m_session.CurrentPicture() == nullptr)
        return;
    QString error;
    if (!PrintFrame(printer, m_session, &error))
        emit StatusText(error);
    if (!m_session.Pending().Entries().empty())
        QTimer::singleShot(0, this, &CImageViewerView::FlushMessages);
}

void CImageViewerView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void CImageViewerView::OnFilePrintDirect()
{
    QPrinter printer(QPrinter::HighResolution);
    PrintTo(printer);
}

void CImageViewerView::OnFilePrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PrintTo(*p); });
    preview.exec();
}

// --- Painting -----------------------------------------------------------------

void CImageViewerView::Invalidate()
{
    m_bFrameStale = true;
    viewport()->update();
}

void CImageViewerView::OnDraw()
{
    // While a picture is on its way the last frame stays; it is drawn anew
    // when the picture arrives.
    if (!m_bFrameStale || m_session.Loading())
        return;
    m_bFrameStale = false;
    if (m_session.CurrentPicture() == nullptr) {
        m_frameImage = QImage();
        return;
    }
    ++m_nFrameCount;
    if (m_session.Render(m_frameImage, pictures::kScreenDpi, pictures::kScreenDpi))
        // One device pixel per picture pixel, whatever the screen's scale factor.
        m_frameImage.setDevicePixelRatio(devicePixelRatioF());
    // The figure finder may have spoken during this frame.
    emit InfoChanged(InfoText());
}

void CImageViewerView::paintEvent(QPaintEvent* event)
{
    OnDraw();
    QPainter painter(viewport());
    if (!m_frameImage.isNull()) {
        painter.setClipRegion(event->region());
        if (m_zoom.CurrentMode() == Zoom::Mode::Device) {
            painter.drawImage(
                QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()),
                m_frameImage);
        } else {
            const QRectF target = FrameRect();
            // Smooth when shrinking; enlarged pixels stay sharp, as readers
            // of dot plates expect.
            painter.setRenderHint(QPainter::SmoothPixmapTransform,
                                  target.width() < m_frameImage.width());
            painter.drawImage(target, m_frameImage, QRectF(m_frameImage.rect()));
        }
    }
    // Messages of the frame are shown once it is on screen, never inside a paint.
    if (!m_session.Pending().Entries().empty() && !m_bFlushScheduled) {
        m_bFlushScheduled = true;
        QTimer::singleShot(0, this, &CImageViewerView::FlushMessages);
    }
}

void CImageViewerView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    if (m_zoom.Fitting())
        emit InfoChanged(InfoText());
}

void CImageViewerView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void CImageViewerView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == kPeekKey && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat() && m_session.SetPeekOriginal(true))
            Invalidate();
        return;
    }
    // Left and right turn pages while the whole width is in view, and
    // scroll otherwise.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && event->modifiers() == Qt::NoModifier &&
        horizontalScrollBar()->maximum() == 0) {
        ExecuteCommand(key == Qt::Key_Left ? ID_PREV_PICTURE : ID_NEXT_PICTURE);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CImageViewerView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == kPeekKey && !event->isAutoRepeat()) {
        if (m_session.SetPeekOriginal(false))
            Invalidate();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CImageViewerView::wheelEvent(QWheelEvent* event)
{
    // Shift+wheel widens or narrows the highlight of similar colours. Some
    // systems turn a shifted wheel into a horizontal one.
    if (event->modifiers() & Qt::ShiftModifier) {
        const QPoint delta = event->angleDelta();
        const int steps = delta.y() != 0 ? delta.y() : delta.x();
        if (steps != 0)
            ExecuteCommand(steps > 0 ? ID_TOLERANCE_WIDER : ID_TOLERANCE_NARROWER);
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        const int steps = event->angleDelta().y();
        if (steps != 0)
            RunViewAction(steps > 0 ? ViewAction::ZoomIn : ViewAction::ZoomOut);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CImageViewerView::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void CImageViewerView::dropEvent(QDropEvent* event)
{
    if (OpenDropped(*event->mimeData()))
        event->acceptProposedAction();
}

bool CImageViewerView::OpenDropped(const QMimeData& mime)
{
    const QList<QUrl> urls = mime.urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return false;
    OpenPicture(urls.front().toLocalFile());
    return true;
}

void CImageViewerView::UpdateScrollBars()
{
    QSize logical;
    if (m_session.CurrentPicture()) {
        const QSizeF shown =
            m_zoom.Placement(PictureSize(), viewport()->size(), devicePixelRatioF()).size();
        logical = QSize(int(std::ceil(shown.width())), int(std::ceil(shown.height())));
    }
    const QSize area = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, logical.width() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, std::max(0, logical.height() - area.height()));
    verticalScrollBar()->setPageStep(area.height());
}

// --- Messages -----------------------------------------------------------------

void CImageViewerView::ShowMessage(const QString& text)
{
    if (m_messageHook) {
        m_messageHook(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vantrel"), text, QMessageBox::Ok, this);
    box.exec();
}

void CImageViewerView::FlushMessages()
{
    m_bFlushScheduled = false;
    if (m_bFlushing)
        return; // the running flush picks up what a nested paint queued
    m_bFlushing = true;
    while (!m_session.Pending().Entries().empty()) {
        for (const auto& entry : m_session.Pending().Take()) {
            if (entry.kind == MessageLog::Entry::Kind::Message)
                ShowMessage(QString::fromStdString(entry.text));
            else if (m_webPageHook)
                // Opened only once the messages before it were confirmed.
                m_webPageHook(entry.page);
        }
    }
    m_bFlushing = false;
}

} // namespace vantrel::view
