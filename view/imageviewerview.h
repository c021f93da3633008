#pragma once

#include "picture/readingsession.h"
#include "view/commands.h"
#include "view/zoom.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>

#include <functional>

class QLabel;
class QMimeData;
class QPrinter;

namespace vantrel::view {

/// The picture view: paints the frame the reading session draws, scrolls it,
/// runs the print dialogs and shows the session's messages once the frame is
/// on screen, in order. All reading state and every command rule live in the
/// session; the view only forwards commands and redraws when told.
class CImageViewerView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit CImageViewerView(QWidget* parent = nullptr);
    ~CImageViewerView() override;

    [[nodiscard]] pictures::ReadingSession& Session() { return m_session; }
    [[nodiscard]] const pictures::ReadingSession& Session() const { return m_session; }

    /// Runs a command of the view or the session (view/commands.h); false for
    /// ids neither runs.
    bool ExecuteCommand(int id);

    /// Called by the settings command with copies of the mode and base point;
    /// the hook runs the settings dialog and writes back.
    void SetSettingsHook(std::function<void(int& mode, int& basePoint)> hook);
    /// Opens web page 0 or 2 (home-page command, unrecognised-page message).
    void SetWebPageHook(std::function<void(int page)> hook);
    /// Shows one message; default: modal OK-only box captioned "Vantrel".
    void SetMessageHook(std::function<void(const QString&)> hook);
    /// Asks for a picture file; default: the "选择图片" open dialog. An empty
    /// result means cancelled.
    void SetOpenDialogHook(std::function<QString()> hook);
    /// Asks where to save the frame; default: a save dialog. Empty: cancelled.
    void SetSaveDialogHook(std::function<QString()> hook);

    /// Whether a checkable command of the view or the session is on.
    [[nodiscard]] bool IsChecked(Check check) const;
    /// The remembered choice of fitting pictures to the window.
    void SetFitToWindow(bool fit);
    [[nodiscard]] const Zoom& ZoomState() const { return m_zoom; }
    /// Where the frame lands in the viewport, in logical pixels.
    [[nodiscard]] QRectF FrameRect() const;
    /// The frame pixel (fractions kept) under a point of the viewport.
    [[nodiscard]] QPointF FramePoint(QPointF viewportPoint) const;
    /// Reports the colour under a point of the viewport, as the pointer does.
    void ShowPointerColour(QPointF viewportPoint);
    /// The line of the status bar that says where the reader is: file name,
    /// position in the folder, picture size, zoom, reading method and level.
    [[nodiscard]] QString InfoText() const;
    /// The key held down to see the picture as loaded.
    static constexpr Qt::Key kPeekKey = Qt::Key_O;

    /// Opens a picture file as the open command would.
    void OpenPicture(const QString& path);
    /// Opens the first local file of dropped data; false when there is none.
    bool OpenDropped(const QMimeData& mime);

    /// The frame built by the latest paint (Format_RGB32), null when none is
    /// on screen.
    [[nodiscard]] const QImage& Frame() const { return m_frameImage; }
    /// Number of times the frame pipeline ran (a re-exposure does not count).
    [[nodiscard]] int FrameCount() const { return m_nFrameCount; }

    /// Renders the current frame for a printer (its own resolution).
    void PrintTo(QPrinter& printer);

  signals:
    /// Text for the status bar (e.g. why a picture could not be loaded).
    void StatusText(const QString& text);
    /// The shown picture changed (empty path: none).
    void PictureChanged(const QString& path);
    /// InfoText() changed.
    void InfoChanged(const QString& text);
    /// The name, hex and Lab of the picture's own pixel under the pointer;
    /// empty when the pointer is off the picture.
    void PointerColour(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void RunViewAction(ViewAction action);
    void OnOpenPicture();
    void OnSettings();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnCopyFrame();
    void OnPastePicture();
    void OnSaveFrameAs();
    void Rezoom();
    [[nodiscard]] QSizeF PictureSize() const;
    void AfterCommand(bool redraw);
    void Invalidate();
    void OnDraw();
    void UpdateScrollBars();
    void ShowMessage(const QString& text);
    void SetUpPointerColour();
    void HidePointerColour();
    void FlushMessages();

    pictures::ReadingSession m_session;

    // Frame cache and message display.
    bool m_bFrameStale = true;
    QImage m_frameImage;
    int m_nFrameCount = 0;
    bool m_bFlushScheduled = false;
    bool m_bFlushing = false;

    std::function<void(int&, int&)> m_settingsHook;
    std::function<void(int)> m_webPageHook;
    std::function<void(const QString&)> m_messageHook;
    std::function<QString()> m_openDialogHook;
    std::function<QString()> m_saveDialogHook;
    Zoom m_zoom;
    bool m_fitSetting = false;
    QLabel* m_pointerLabel = nullptr; // the colour beside the pointer, when chosen
};

} // namespace vantrel::view
