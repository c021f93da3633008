#pragma once

#include "core/messages.h"
#include "figure/finder.h"
#include "frame/stages.h"
#include "picture/colourtools.h"
#include "picture/picture.h"
#include "picture/picturesource.h"
#include "special/specialreading.h"
#include "vision/assist.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vantrel::pictures {

/// One reader's session with a folder of pictures: the picture shown, the
/// folder list and position, the frame state (mode, level, flip, base point),
/// special-format reading and authoring, the messages waiting to be shown and
/// the size of the frame drawn last. Every command carries its own rules and
/// says whether the frame must be drawn again; nothing here shows anything,
/// so a widget only paints what `Render` draws and shows what `Pending` holds.
class ReadingSession {
  public:
    /// Told when the shown picture changes (empty path: none), when there is
    /// a status text (empty: nothing to say), and when a picture that was
    /// loading arrived and the frame must be drawn.
    struct Listener {
        std::function<void(const QString& path)> pictureChanged;
        std::function<void(const QString& text)> status;
        std::function<void()> pictureArrived;
    };

    ReadingSession();
    ~ReadingSession();

    void SetListener(Listener listener) { m_listener = std::move(listener); }
    /// Where pictures come from; by default they load at once on this thread.
    void SetPictureSource(std::shared_ptr<PictureSource> source);
    /// True while the picture of the current position is still loading: no
    /// frame is drawn then, so nothing is numbered or captured from another.
    [[nodiscard]] bool Loading() const { return m_loading; }

    // --- Settings ---------------------------------------------------------

    /// Reading mode 0..5; other values are ignored.
    void SetMode(int mode);
    [[nodiscard]] int Mode() const { return m_state.mode; }
    /// Recognition base point 1..800000; other values are ignored.
    void SetBasePoint(int basePoint);
    [[nodiscard]] int BasePoint() const { return m_special.BasePoint(); }
    /// The key of the map files, as resolved by special::ResolveMapKey.
    void SetMapKey(const std::string& key) { m_special.SetMapKey(key); }
    /// The calls through which data.dat and the maps are written (tests).
    void SetFileOps(special::FileOps ops) { m_special.SetFileOps(std::move(ops)); }

    // --- Commands: true when the frame must be drawn again -----------------

    /// Opens a picture file: loads it, makes its folder the book folder and
    /// lists that folder when it is another one than the list's; the
    /// subfolders met by the scan are named in one message, a line each. A
    /// file that does not exist is only reported: nothing changes.
    bool Open(const QString& path);
    /// Shows a picture that has no file (a pasted one): it has no folder and
    /// no book folder, so stepping and special-format reading say so.
    bool OpenUnnamed(QImage image);
    /// Steps to the previous or next picture of the folder, wrapping around;
    /// the level goes back to 0 unless the level is kept across pages.
    /// Nothing happens without a position.
    bool Previous();
    bool Next();
    /// The first or last picture of the folder, as a step would show it.
    bool First();
    bool Last();
    /// Whether a page turn keeps the current level (off: it goes back to 0).
    void SetKeepLevel(bool keep) { m_keepLevel = keep; }
    [[nodiscard]] bool KeepLevel() const { return m_keepLevel; }
    bool ToggleKeepLevel()
    {
        m_keepLevel = !m_keepLevel;
        return false;
    }
    /// While on, frames show the picture as loaded whatever the level; the
    /// level itself stays. Held down by a key.
    bool SetPeekOriginal(bool peek);
    [[nodiscard]] bool PeekOriginal() const { return m_peekOriginal; }
    /// Level 0 (the picture as loaded) or 1..4.
    bool SetLevel(int level);
    bool Original() { return SetLevel(0); }
    bool Level1() { return SetLevel(1); }
    bool Level2() { return SetLevel(2); }
    bool Level3() { return SetLevel(3); }
    bool Level4() { return SetLevel(4); }
    bool Flip();
    /// Takes back the mode and base point the settings dialog was given; they
    /// take effect at the next frame, which this does not ask for.
    bool ApplySettings(int mode, int basePoint);
    /// Asks for the home page (web page 0).
    bool HomePage();
    /// Arms numbering: the next mode-4 frame appends its fingerprint.
    bool Numbering();
    /// Authoring step 1: the next frame is captured as the page; level 1.
    bool ExtractStep1();
    /// Authoring step 2: steps to the marked copy and captures it; level 1.
    bool Step2Next();
    bool Step2Prev();
    /// Authoring step 3: writes the map of the two captures, which must have
    /// the size of the frame drawn last; the status names the file written.
    bool ExtractStep3();

    // --- Reading aids ----------------------------------------------------

    /// Assist reading: in mode 0 the levels recolour for this viewer instead
    /// of direct reading.
    void SetAssist(bool on) { m_assistOn = on; }
    [[nodiscard]] bool Assist() const { return m_assistOn; }
    bool ToggleAssist();
    void SetAssistViewer(vision::Deficiency viewer);
    [[nodiscard]] vision::Deficiency AssistViewer() const { return m_assistViewer; }
    bool ChooseProtan();
    bool ChooseDeutan();
    /// Automatic figure reading: the figure found on the picture is recoloured
    /// in mode 0, and in modes 1-3 where no map applies.
    void SetAutoFigure(bool on) { m_autoFigure = on; }
    [[nodiscard]] bool AutoFigure() const { return m_autoFigure; }
    bool ToggleAutoFigure();
    /// What the finder said of the current picture; null until it was asked
    /// (once per picture, when a frame first needs it).
    [[nodiscard]] const figure::FigureResult* Figure() const { return m_figure.get(); }
    /// The name of the reading method the next frame uses.
    [[nodiscard]] QString MethodName() const;

    // --- Colour tools -----------------------------------------------------

    [[nodiscard]] const ColourTools& Colours() const { return m_colours; }
    [[nodiscard]] ColourTools& Colours() { return m_colours; }
    /// The picture's own pixel under a point of the frame as shown (kScreenDpi
    /// frame pixels); nothing outside the picture or while none is shown.
    [[nodiscard]] std::optional<PixelReport> ProbeColour(QPointF framePoint);
    /// Highlights the colours near the one under a point of the frame.
    bool PickColour(QPointF framePoint);
    /// The next plain click on the picture picks a colour.
    bool ArmColourPick();
    /// Takes the highlight away; true (redraw) when there was one.
    bool ClearHighlight();
    /// One step more or less tolerance; redraws when a highlight is shown.
    bool WiderTolerance();
    bool NarrowerTolerance();
    bool TogglePointerLabel();

    // --- Frames -----------------------------------------------------------

    /// Draws the frame into `image` (Format_RGB32, reused when it has the
    /// frame's size): the picture rendered at the given resolution and every
    /// stage of the frame state. False, with a status text, when there is no
    /// picture or it cannot be drawn; `image` is then null. Raises the flipped
    /// notice after a flip or a new picture, never on a mere redraw.
    bool Render(QImage& image, int dpiX, int dpiY);
    /// The same frame as an owned buffer, for a printer or a file; nothing
    /// (with `error`) when it cannot be drawn.
    std::optional<Image> RenderBuffer(int dpiX, int dpiY, QString* error);

    /// Messages and web pages raised by commands and frames, in order, for
    /// the front end to show.
    [[nodiscard]] MessageLog& Pending() { return m_pending; }

    // --- State ------------------------------------------------------------

    [[nodiscard]] const frame::FrameState& State() const { return m_state; }
    [[nodiscard]] int Level() const { return m_state.level; }
    [[nodiscard]] bool Flipped() const { return m_state.flip; }
    [[nodiscard]] bool NumberArmed() const { return m_state.numberArmed; }
    [[nodiscard]] int Current() const { return m_nCurrent; }
    [[nodiscard]] const QStringList& Files() const { return m_files; }
    [[nodiscard]] const QString& Folder() const { return m_folder; }
    /// Where the open dialog starts: the folder of the picture shown, else
    /// the listed folder (empty: the working directory).
    [[nodiscard]] QString DialogFolder() const;
    [[nodiscard]] const Picture* CurrentPicture() const { return m_picture.get(); }
    [[nodiscard]] const QString& PicturePath() const { return m_picturePath; }
    [[nodiscard]] const special::SpecialReading& Special() const { return m_special; }
    /// Size in pixels of the frame drawn last (on screen or for a printer).
    [[nodiscard]] QSize PicSize() const { return m_drawnSize; }

  private:
    void Load(const QString& path);
    void Arrived(const QString& path, LoadResult loaded);
    void PrefetchNeighbours();
    bool Step(int delta, int levelAfter);
    bool GoTo(int index, int levelAfter);
    bool StepTolerance(int steps);
    /// The frame state with the reading aids of this frame filled in.
    frame::FrameState AidedState(int dpiX, int dpiY);
    void PictureReplaced();
    void Status(const QString& text);

    Listener m_listener;
    std::shared_ptr<PictureSource> m_source;
    bool m_loading = false;
    unsigned m_loadSerial = 0;
    frame::FrameState m_state;
    special::SpecialReading m_special;
    std::unique_ptr<Picture> m_picture;
    QString m_picturePath;
    QString m_folder;
    QStringList m_files;
    int m_nCurrent = -1;
    QSize m_drawnSize{0, 0};
    bool m_flipNoticePending = false;
    bool m_keepLevel = false;
    bool m_assistOn = false;
    vision::Deficiency m_assistViewer = vision::Deficiency::Deutan;
    std::shared_ptr<const vision::AssistTable> m_assistTables[vision::kAssistLevels];
    bool m_autoFigure = false;
    std::unique_ptr<figure::FigureResult> m_figure;
    bool m_peekOriginal = false;
    ColourTools m_colours;
    MessageLog m_pending;
};

} // namespace vantrel::pictures
