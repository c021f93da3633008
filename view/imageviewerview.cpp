#include "view/imageviewerview.h"

#include "special/mapfile.h"
#include "view/commands.h"
#include "view/folderlist.h"
#include "view/framerender.h"
#include "view/opendialog.h"
#include "view/printing.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace vantrel::view {
namespace {

constexpr const char* kFlippedNotice = "该图片现在为翻转状态!!";

} // namespace

CImageViewerView::CImageViewerView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // The key in force until the shell says otherwise; an unusable value in the
    // environment leaves the built-in one.
    const std::string key = special::MapKeyFromEnvironment();
    if (special::IsValidMapKey(key))
        m_special.SetMapKey(key);
}

CImageViewerView::~CImageViewerView() = default;

bool CImageViewerView::ExecuteCommand(int id)
{
    switch (id) {
    case ID_OPEN_PICTURE:
        OnOpenPicture();
        return true;
    case ID_PREV_PICTURE:
        OnPrevPicture();
        return true;
    case ID_NEXT_PICTURE:
        OnNextPicture();
        return true;
    case ID_ORIGINAL:
        OnOriginal();
        return true;
    case ID_LEVEL1:
        OnLevel1();
        return true;
    case ID_LEVEL2:
        OnLevel2();
        return true;
    case ID_LEVEL3:
        OnLevel3();
        return true;
    case ID_LEVEL4:
        OnLevel4();
        return true;
    case ID_FLIP:
        OnFlip();
        return true;
    case ID_SETTINGS:
        OnSettings();
        return true;
    case ID_HOME_PAGE:
        OnHomePage();
        return true;
    case ID_NUMBERING:
        OnNumbering();
        return true;
    case ID_EXTRACT_STEP1:
        OnExtractStep1();
        return true;
    case ID_STEP2_NEXT:
        OnStep2Next();
        return true;
    case ID_STEP2_PREV:
        OnStep2Prev();
        return true;
    case ID_EXTRACT_STEP3:
        OnExtractStep3();
        return true;
    case ID_FILE_PRINT:
        OnFilePrint();
        return true;
    case ID_FILE_PRINT_DIRECT:
        OnFilePrintDirect();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    default:
        return false;
    }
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

void CImageViewerView::SetMode(int mode)
{
    if (mode >= frame::kDirectReading && mode <= frame::kMapExtraction)
        m_nMode = mode;
}

void CImageViewerView::SetBasePoint(int basePoint)
{
    if (basePoint >= special::kMinBasePoint && basePoint <= special::kMaxBasePoint)
        m_nBasePoint = basePoint;
}

void CImageViewerView::SetMapKey(const std::string& key)
{
    m_special.SetMapKey(key);
}

// --- Commands -----------------------------------------------------------------

void CImageViewerView::OnOpenPicture()
{
    const QString path = m_openDialogHook ? m_openDialogHook() : RunOpenDialog(this);
    if (path.isEmpty())
        return;
    OpenPicture(path);
}

void CImageViewerView::OpenPicture(const QString& path)
{
    LoadPictureFile(path);
    const QString folder = PictureFolder(path);
    m_special.SetBookFolder(std::filesystem::path(QFile::encodeName(folder).toStdString()));
    if (folder != m_strFolder) {
        m_arrFiles.clear();
        m_strFolder = folder;
        ScanFolder(m_strFolder);
    }
    // A file the list does not hold (another letter case, created after the
    // scan) leaves previous and next without a position.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_nCurrent = static_cast<int>(m_arrFiles.indexOf(absolute));
    FlushMessages();
}

void CImageViewerView::ScanFolder(const QString& folder)
{
    view::ScanFolder(folder, m_arrFiles,
                     [this](const QString& sub) { m_pending.Message(sub.toStdString()); });
}

void CImageViewerView::LoadPictureFile(const QString& path)
{
    m_pPicture.reset();
    m_strPicturePath.clear();
    LoadResult loaded = view::LoadPictureFile(path);
    m_pPicture = std::move(loaded.picture);
    if (m_pPicture) {
        m_strPicturePath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        emit StatusText(QString());
    } else {
        emit StatusText(loaded.error);
    }
    m_bFlipNoticePending = true;
    emit PictureChanged(m_strPicturePath);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    UpdateScrollBars();
    Invalidate();
}

void CImageViewerView::Step(int delta, int levelAfter)
{
    if (m_nCurrent < 0 || m_arrFiles.isEmpty())
        return;
    const int count = static_cast<int>(m_arrFiles.size());
    m_nCurrent = ((m_nCurrent + delta) % count + count) % count;
    LoadPictureFile(m_arrFiles[m_nCurrent]);
    m_nLevel = levelAfter;
}

void CImageViewerView::OnPrevPicture()
{
    Step(-1, 0);
}
void CImageViewerView::OnNextPicture()
{
    Step(+1, 0);
}

void CImageViewerView::SetLevel(int level)
{
    m_nLevel = level;
    Invalidate();
}

void CImageViewerView::OnOriginal()
{
    SetLevel(0);
}
void CImageViewerView::OnLevel1()
{
    SetLevel(1);
}
void CImageViewerView::OnLevel2()
{
    SetLevel(2);
}
void CImageViewerView::OnLevel3()
{
    SetLevel(3);
}
void CImageViewerView::OnLevel4()
{
    SetLevel(4);
}

void CImageViewerView::OnFlip()
{
    m_bFlip = !m_bFlip;
    m_bFlipNoticePending = true;
    Invalidate();
}

void CImageViewerView::OnSettings()
{
    if (!m_settingsHook)
        return;
    int mode = m_nMode;
    int basePoint = m_nBasePoint;
    m_settingsHook(mode, basePoint);
    // Takes effect at the next frame; the view is not redrawn for it.
    SetBasePoint(basePoint);
    SetMode(mode);
}

void CImageViewerView::OnHomePage()
{
    if (m_webPageHook)
        m_webPageHook(0);
}

void CImageViewerView::OnNumbering()
{
    m_bNumberArmed = true;
    SetLevel(1);
}

void CImageViewerView::OnExtractStep1()
{
    m_special.SetCaptureSelector(1);
    SetLevel(1);
}

void CImageViewerView::OnStep2Next()
{
    m_special.SetCaptureSelector(2);
    Step(+1, 1);
}

void CImageViewerView::OnStep2Prev()
{
    m_special.SetCaptureSelector(2);
    Step(-1, 1);
}

void CImageViewerView::OnExtractStep3()
{
    m_special.ExtractStep3(m_nPicWidth, m_nPicHeight, m_pending);
    FlushMessages();
}

void CImageViewerView::PrintTo(QPrinter& printer)
{
    if (!m_pPicture)
        return;
    frame::FrameState state{m_nMode, m_nLevel, m_bFlip, m_bNumberArmed};
    m_special.SetBasePoint(m_nBasePoint);
    QString error;
    QSize size;
    const bool printed =
        PrintFrame(printer, *m_pPicture, state, m_special, m_pending, &error, &size);
    // The size drawn last, as step 3 of authoring reads it.
    m_nPicWidth = size.width();
    m_nPicHeight = size.height();
    if (!printed)
        emit StatusText(error);
    m_bNumberArmed = state.numberArmed;
    if (!m_pending.Entries().empty())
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
    if (!m_bFrameStale)
        return;
    m_bFrameStale = false;
    if (!m_pPicture) {
        m_frameImage = QImage();
        return;
    }

    ++m_nFrameCount;
    const QSize size = m_pPicture->PixelSize(kScreenDpi, kScreenDpi);
    m_nPicWidth = size.width();
    m_nPicHeight = size.height();

    frame::FrameState state{m_nMode, m_nLevel, m_bFlip, m_bNumberArmed};
    m_special.SetBasePoint(m_nBasePoint);
    QString error;
    // The last frame's memory is reused when the size stays.
    const bool drawn = RenderFrameInto(m_frameImage, *m_pPicture, kScreenDpi, kScreenDpi, state,
                                       m_special, m_pending, &error);
    m_bNumberArmed = state.numberArmed;
    if (!drawn) {
        emit StatusText(error);
    } else {
        // One device pixel per picture pixel, whatever the screen's scale factor.
        m_frameImage.setDevicePixelRatio(devicePixelRatioF());
        // Raised after a flip command or a new picture, never by a mere repaint.
        if (m_bFlip && m_bFlipNoticePending)
            m_pending.Message(kFlippedNotice);
    }
    m_bFlipNoticePending = false;
}

void CImageViewerView::paintEvent(QPaintEvent* event)
{
    OnDraw();
    QPainter painter(viewport());
    if (!m_frameImage.isNull()) {
        painter.setClipRegion(event->region());
        painter.drawImage(QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()),
                          m_frameImage);
    }
    // Messages of the frame are shown once it is on screen, never inside a paint.
    if (!m_pending.Entries().empty() && !m_bFlushScheduled) {
        m_bFlushScheduled = true;
        QTimer::singleShot(0, this, &CImageViewerView::FlushMessages);
    }
}

void CImageViewerView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CImageViewerView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void CImageViewerView::UpdateScrollBars()
{
    QSize logical;
    if (m_pPicture) {
        const QSize pixels = m_pPicture->PixelSize(kScreenDpi, kScreenDpi);
        const qreal dpr = devicePixelRatioF();
        logical =
            QSize(int(std::ceil(pixels.width() / dpr)), int(std::ceil(pixels.height() / dpr)));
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
    while (!m_pending.Entries().empty()) {
        for (const auto& entry : m_pending.Take()) {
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
