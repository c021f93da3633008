#include "picture/readingsession.h"

#include "picture/folderlist.h"
#include "picture/framerender.h"
#include "picture/imageadapter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel::pictures {
namespace {

constexpr const char* kFlippedNotice =
    QT_TRANSLATE_NOOP("ReadingSession", "该图片现在为翻转状态!!");
constexpr const char* kPictureMissing = QT_TRANSLATE_NOOP("ReadingSession", "找不到图片文件：");
constexpr const char* kMapWritten = QT_TRANSLATE_NOOP("ReadingSession", "已写入 %1");

// A text of the session in the language installed.
QString Text(const char* text)
{
    return QCoreApplication::translate("ReadingSession", text);
}

} // namespace

ReadingSession::ReadingSession() : m_source(std::make_shared<DirectPictureSource>()) {}
ReadingSession::~ReadingSession()
{
    // A source shared with others must not answer a session that is gone.
    m_source->Cancel();
}

void ReadingSession::SetMode(int mode)
{
    if (mode >= frame::kDirectReading && mode <= frame::kMapExtraction)
        m_state.mode = mode;
}

void ReadingSession::SetBasePoint(int basePoint)
{
    if (basePoint >= special::kMinBasePoint && basePoint <= special::kMaxBasePoint)
        m_special.SetBasePoint(basePoint);
}

void ReadingSession::Status(const QString& text)
{
    if (m_listener.status)
        m_listener.status(text);
}

bool ReadingSession::Open(const QString& path)
{
    // A name given on the command line may name nothing: its folder is not
    // scanned on the strength of a typo.
    if (!QFileInfo::exists(path)) {
        m_pending.Message(Text(kPictureMissing).append(u'\n').append(path).toStdString());
        return false;
    }
    const QString folder = PictureFolder(path);
    m_special.SetBookFolder(std::filesystem::path(QFile::encodeName(folder).toStdString()));
    if (folder != m_folder) {
        m_files.clear();
        m_folder = folder;
        // One box for the whole scan, a line per subfolder, however many.
        QStringList notices;
        ScanFolder(m_folder, m_files, [&notices](const QString& sub) { notices << sub; });
        if (!notices.isEmpty())
            m_pending.Message(notices.join(u'\n').toStdString());
    }
    // A file the list does not hold (another letter case, created after the
    // scan) leaves previous and next without a position.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_nCurrent = static_cast<int>(m_files.indexOf(absolute));
    Load(path);
    return true;
}

QString ReadingSession::DialogFolder() const
{
    return m_picturePath.isEmpty() ? m_folder : PictureFolder(m_picturePath);
}

void ReadingSession::SetPictureSource(std::shared_ptr<PictureSource> source)
{
    m_source->Cancel();
    m_source = source ? std::move(source) : std::make_shared<DirectPictureSource>();
}

void ReadingSession::Load(const QString& path)
{
    // The picture shown goes at once: no frame may be built from it while
    // another one is on its way.
    m_picture.reset();
    PictureReplaced();
    m_picturePath.clear();
    m_loading = true;
    const unsigned serial = ++m_loadSerial;
    m_source->Request(path, [this, serial, path](LoadResult loaded) {
        // A newer command wins over an older decode.
        if (serial == m_loadSerial)
            Arrived(path, std::move(loaded));
    });
}

void ReadingSession::Arrived(const QString& path, LoadResult loaded)
{
    m_loading = false;
    m_picture = std::move(loaded.picture);
    PictureReplaced();
    if (m_picture)
        m_picturePath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    Status(m_picture ? QString() : loaded.error);
    m_flipNoticePending = true;
    if (m_listener.pictureChanged)
        m_listener.pictureChanged(m_picturePath);
    if (m_listener.pictureArrived)
        m_listener.pictureArrived();
    PrefetchNeighbours();
}

void ReadingSession::PrefetchNeighbours()
{
    if (m_nCurrent < 0 || m_files.size() < 2)
        return;
    const int count = static_cast<int>(m_files.size());
    QStringList next{m_files[(m_nCurrent + 1) % count]};
    if (count > 2)
        next << m_files[(m_nCurrent + count - 1) % count];
    m_source->Prefetch(next);
}

bool ReadingSession::Step(int delta, int levelAfter)
{
    if (m_nCurrent < 0 || m_files.isEmpty()) {
        if (m_picture && m_picturePath.isEmpty())
            Status(Text(QT_TRANSLATE_NOOP("ReadingSession",
                                          "粘贴的图片不属于任何文件夹，没有上一张和下一张")));
        return false;
    }
    const int count = static_cast<int>(m_files.size());
    return GoTo(((m_nCurrent + delta) % count + count) % count, levelAfter);
}

bool ReadingSession::GoTo(int index, int levelAfter)
{
    if (m_nCurrent < 0 || index < 0 || index >= m_files.size())
        return false;
    m_nCurrent = index;
    Load(m_files[m_nCurrent]);
    m_state.level = levelAfter;
    return true;
}

bool ReadingSession::Previous()
{
    return Step(-1, m_keepLevel ? m_state.level : 0);
}

bool ReadingSession::Next()
{
    return Step(+1, m_keepLevel ? m_state.level : 0);
}

bool ReadingSession::First()
{
    return GoTo(0, m_keepLevel ? m_state.level : 0);
}

bool ReadingSession::Last()
{
    return GoTo(static_cast<int>(m_files.size()) - 1, m_keepLevel ? m_state.level : 0);
}

bool ReadingSession::OpenUnnamed(QImage image)
{
    std::unique_ptr<Picture> picture = PictureFromImage(std::move(image));
    if (!picture)
        return false;
    ++m_loadSerial; // whatever was still loading is no longer wanted
    m_loading = false;
    m_special.SetBookFolder({});
    m_folder.clear();
    m_files.clear();
    m_nCurrent = -1;
    m_picture = std::move(picture);
    PictureReplaced();
    m_picturePath.clear();
    Status(QString());
    m_flipNoticePending = true;
    if (m_listener.pictureChanged)
        m_listener.pictureChanged(m_picturePath);
    return true;
}

bool ReadingSession::ToggleAssist()
{
    m_assistOn = !m_assistOn;
    return true;
}

void ReadingSession::SetAssistViewer(vision::Deficiency viewer)
{
    if (viewer != vision::Deficiency::Protan && viewer != vision::Deficiency::Deutan)
        return;
    if (viewer != m_assistViewer)
        for (auto& table : m_assistTables)
            table.reset();
    m_assistViewer = viewer;
}

bool ReadingSession::ChooseProtan()
{
    SetAssistViewer(vision::Deficiency::Protan);
    return true;
}

bool ReadingSession::ChooseDeutan()
{
    SetAssistViewer(vision::Deficiency::Deutan);
    return true;
}

bool ReadingSession::ToggleAutoFigure()
{
    m_autoFigure = !m_autoFigure;
    return true;
}

QString ReadingSession::MethodName() const
{
    switch (m_state.mode) {
    case frame::kDirectReading:
        if (m_autoFigure && m_figure && m_figure->found)
            return Text(QT_TRANSLATE_NOOP("ReadingSession", "自动找图"));
        if (m_assistOn)
            return m_assistViewer == vision::Deficiency::Protan
                       ? Text(QT_TRANSLATE_NOOP("ReadingSession", "辅助阅读（红色弱/红色盲）"))
                       : Text(QT_TRANSLATE_NOOP("ReadingSession", "辅助阅读（绿色弱/绿色盲）"));
        return Text(QT_TRANSLATE_NOOP("ReadingSession", "直接阅读"));
    case frame::kSpecialFormat:
    case frame::kReserved2:
    case frame::kReserved3:
        return Text(QT_TRANSLATE_NOOP("ReadingSession", "专用格式阅读"));
    case frame::kNumbering:
        return Text(QT_TRANSLATE_NOOP("ReadingSession", "图片编号"));
    default:
        return Text(QT_TRANSLATE_NOOP("ReadingSession", "提取map图"));
    }
}

frame::FrameState ReadingSession::AidedState(int dpiX, int dpiY)
{
    frame::FrameState state = m_state;
    const int level = state.level;
    if (level < 1 || level > 4)
        return state;
    if (state.mode == frame::kDirectReading && m_assistOn) {
        auto& table = m_assistTables[level - 1];
        if (!table)
            table = vision::BuildAssistTable(m_assistViewer, level);
        state.assist = table.get();
    }
    const bool figureModes = state.mode >= frame::kDirectReading && state.mode <= frame::kReserved3;
    if (m_autoFigure && figureModes && m_picture) {
        // Found once per picture, on the picture as loaded.
        if (!m_figure) {
            m_figure = std::make_unique<figure::FigureResult>();
            QString ignored;
            if (auto page = RenderPicture(*m_picture, dpiX, dpiY, &ignored))
                *m_figure = figure::FindFigure(page->View());
        }
        const QSize size = m_picture->PixelSize(dpiX, dpiY);
        if (m_figure->found && m_figure->width == size.width() && m_figure->height == size.height())
            state.figureMask = m_figure->mask.data();
    }
    return state;
}

void ReadingSession::PictureReplaced()
{
    m_figure.reset();
    m_colours.Reset();
}

std::optional<PixelReport> ReadingSession::ProbeColour(QPointF framePoint)
{
    if (!m_picture || m_loading)
        return std::nullopt;
    return m_colours.Probe(*m_picture, framePoint, m_state.flip);
}

bool ReadingSession::PickColour(QPointF framePoint)
{
    if (!m_picture || m_loading || !m_colours.Pick(*m_picture, framePoint, m_state.flip))
        return false;
    // The tolerance itself is in the picture field; this says how to change it.
    Status(Text(QT_TRANSLATE_NOOP("ReadingSession", "已高亮相似颜色：[ ] 调整容差，Esc 取消")));
    return true;
}

bool ReadingSession::ArmColourPick()
{
    if (!m_picture) {
        Status(Text(QT_TRANSLATE_NOOP("ReadingSession", "没有图片，无法取色")));
        return false;
    }
    m_colours.ArmPick();
    Status(Text(QT_TRANSLATE_NOOP("ReadingSession", "单击图片上要高亮的颜色")));
    return false;
}

bool ReadingSession::ClearHighlight()
{
    return m_colours.Clear();
}

bool ReadingSession::WiderTolerance()
{
    return StepTolerance(+1);
}

bool ReadingSession::NarrowerTolerance()
{
    return StepTolerance(-1);
}

bool ReadingSession::StepTolerance(int steps)
{
    if (!m_colours.StepTolerance(steps))
        return false;
    Status(
        Text(QT_TRANSLATE_NOOP("ReadingSession", "容差 ΔE %1")).arg(double(m_colours.Tolerance())));
    return m_colours.Active();
}

bool ReadingSession::TogglePointerLabel()
{
    m_colours.SetPointerLabel(!m_colours.PointerLabel());
    return false;
}

bool ReadingSession::SetPeekOriginal(bool peek)
{
    if (peek == m_peekOriginal)
        return false;
    m_peekOriginal = peek;
    return true;
}

bool ReadingSession::SetLevel(int level)
{
    m_state.level = level;
    return true;
}

bool ReadingSession::Flip()
{
    m_state.flip = !m_state.flip;
    m_flipNoticePending = true;
    return true;
}

bool ReadingSession::ApplySettings(int mode, int basePoint)
{
    SetBasePoint(basePoint);
    SetMode(mode);
    return false;
}

bool ReadingSession::HomePage()
{
    m_pending.OpenWebPage(0);
    return false;
}

bool ReadingSession::Numbering()
{
    m_state.numberArmed = true;
    return SetLevel(1);
}

bool ReadingSession::ExtractStep1()
{
    m_special.SetCaptureSelector(1);
    return SetLevel(1);
}

bool ReadingSession::Step2Next()
{
    m_special.SetCaptureSelector(2);
    return Step(+1, 1);
}

bool ReadingSession::Step2Prev()
{
    m_special.SetCaptureSelector(2);
    return Step(-1, 1);
}

bool ReadingSession::ExtractStep3()
{
    std::filesystem::path written;
    if (m_special.ExtractStep3(m_drawnSize.width(), m_drawnSize.height(), m_pending, &written))
        Status(Text(kMapWritten).arg(QFile::decodeName(written.c_str())));
    return false;
}

bool ReadingSession::Render(QImage& image, int dpiX, int dpiY)
{
    if (!m_picture) {
        image = QImage();
        return false;
    }
    m_drawnSize = m_picture->PixelSize(dpiX, dpiY);
    QString error;
    // The last frame's memory is reused when the size stays.
    // Peeking shows the picture as loaded: no stage runs, the state is kept.
    frame::FrameState asLoaded;
    asLoaded.mode = m_state.mode;
    frame::FrameState state = m_peekOriginal ? asLoaded : AidedState(dpiX, dpiY);
    const bool drawn =
        RenderFrameInto(image, *m_picture, dpiX, dpiY, state, m_special, m_pending, &error);
    if (!m_peekOriginal)
        m_state.numberArmed = state.numberArmed; // numbering disarms itself
    // At level 0 the frame may share the picture's pixels: the highlight
    // writes through QImage::bits(), which first gives the frame its own copy.
    if (drawn && !m_peekOriginal)
        m_colours.Apply(image, state.flip);
    if (!drawn)
        Status(error);
    else if (state.flip && m_flipNoticePending)
        m_pending.Message(Text(kFlippedNotice).toStdString());
    if (!m_peekOriginal)
        m_flipNoticePending = false;
    return drawn;
}

std::optional<Image> ReadingSession::RenderBuffer(int dpiX, int dpiY, QString* error)
{
    if (!m_picture)
        return std::nullopt;
    // The size drawn last, as step 3 of authoring reads it.
    m_drawnSize = m_picture->PixelSize(dpiX, dpiY);
    frame::FrameState state = AidedState(dpiX, dpiY);
    auto frame = RenderFrame(*m_picture, dpiX, dpiY, state, m_special, m_pending, error);
    m_state.numberArmed = state.numberArmed;
    if (frame)
        m_colours.Apply(frame->View(), state.flip);
    return frame;
}

} // namespace vantrel::pictures
