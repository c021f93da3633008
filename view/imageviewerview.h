#pragma once

#include "core/messages.h"
#include "special/specialreading.h"
#include "view/picture.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QPrinter;

namespace vantrel::view {

/// The picture viewer: owns the whole reading state (picture, folder list,
/// level, flip, reading mode, base point, numbering flag and the
/// special-format state) and runs the view's commands. Commands only change
/// the state and invalidate; the frame is built once per invalidation when
/// the view paints, and the messages it raises are shown after it is on
/// screen, in order.
class CImageViewerView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit CImageViewerView(QWidget* parent = nullptr);
    ~CImageViewerView() override;

    /// Runs the handler of a view command id (view/commands.h); false for ids
    /// the view does not handle.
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

    /// Opens a picture file as the open command would (lists its folder,
    /// makes it the book folder).
    void OpenPicture(const QString& path);

    void SetMode(int mode);
    [[nodiscard]] int Mode() const { return m_nMode; }
    void SetBasePoint(int basePoint);
    [[nodiscard]] int BasePoint() const { return m_nBasePoint; }
    /// The key of the map files (default: $VANTREL_MAP_KEY when usable, else
    /// the built-in key).
    void SetMapKey(const std::string& key);

    // Read access to the reading state.
    [[nodiscard]] int Level() const { return m_nLevel; }
    [[nodiscard]] bool Flip() const { return m_bFlip; }
    [[nodiscard]] bool NumberArmed() const { return m_bNumberArmed; }
    [[nodiscard]] int Current() const { return m_nCurrent; }
    [[nodiscard]] const QStringList& Files() const { return m_arrFiles; }
    [[nodiscard]] const QString& Folder() const { return m_strFolder; }
    [[nodiscard]] const Picture* CurrentPicture() const { return m_pPicture.get(); }
    [[nodiscard]] const QString& PicturePath() const { return m_strPicturePath; }
    [[nodiscard]] const special::SpecialReading& Special() const { return m_special; }
    /// Size in pixels of the picture drawn by the latest frame.
    [[nodiscard]] QSize PicSize() const { return {m_nPicWidth, m_nPicHeight}; }
    /// The frame built by the latest paint (Format_RGB32), null when none is
    /// on screen.
    [[nodiscard]] const QImage& Frame() const { return m_frameImage; }
    /// Number of times the frame pipeline ran (a re-exposure does not count).
    [[nodiscard]] int FrameCount() const { return m_nFrameCount; }

    /// Renders the current frame for a printer (its own resolution).
    void PrintTo(QPrinter& printer);

    // Command handlers.
    void OnOpenPicture();
    void OnPrevPicture();
    void OnNextPicture();
    void OnOriginal();
    void OnLevel1();
    void OnLevel2();
    void OnLevel3();
    void OnLevel4();
    void OnFlip();
    void OnSettings();
    void OnHomePage();
    void OnNumbering();
    void OnExtractStep1();
    void OnStep2Next();
    void OnStep2Prev();
    void OnExtractStep3();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

  signals:
    /// Text for the status bar (e.g. why a picture could not be loaded).
    void StatusText(const QString& text);
    /// The shown picture changed (empty path: none).
    void PictureChanged(const QString& path);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void LoadPictureFile(const QString& path);
    void ScanFolder(const QString& folder);
    void SetLevel(int level);
    void Step(int delta, int levelAfter);
    void Invalidate();
    void OnDraw();
    void UpdateScrollBars();
    void ShowMessage(const QString& text);
    void FlushMessages();

    // Reading state.
    bool m_bNumberArmed = false;
    int m_nMode = 1;
    bool m_bFlip = false;
    int m_nBasePoint = special::kDefaultBasePoint;
    std::unique_ptr<Picture> m_pPicture;
    QString m_strPicturePath;
    QString m_strFolder;
    int m_nLevel = 0;
    int m_nCurrent = -1;
    QStringList m_arrFiles;
    special::SpecialReading m_special;
    int m_nPicWidth = 0;
    int m_nPicHeight = 0;

    // Frame cache and messages.
    bool m_bFrameStale = true;
    bool m_bFlipNoticePending = false;
    QImage m_frameImage;
    int m_nFrameCount = 0;
    MessageLog m_pending;
    bool m_bFlushScheduled = false;
    bool m_bFlushing = false;

    std::function<void(int&, int&)> m_settingsHook;
    std::function<void(int)> m_webPageHook;
    std::function<void(const QString&)> m_messageHook;
    std::function<QString()> m_openDialogHook;
};

} // namespace vantrel::view
