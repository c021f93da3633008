#include "picture/readingsession.h"

#include "picture/folderlist.h"
#include "picture/framerender.h"
#include "picture/imageadapter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel::pictures {
namespace {

constexpr const char* kFlippedNotice = "该图片现在为翻转状态!!";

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
    const QString folder = PictureFolder(path);
    m_special.SetBookFolder(std::filesystem::path(QFile::encodeName(folder).toStdString()));
    if (folder != m_folder) {
        m_files.clear();
        m_folder = folder;
        ScanFolder(m_folder, m_files,
                   [this](const QString& sub) { m_pending.Message(sub.toStdString()); });
    }
    // A file the list does not hold (another letter case, created after the
    // scan) leaves previous and next without a position.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_nCurrent = static_cast<int>(m_files.indexOf(absolute));
    Load(path);
    return true;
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
    if (m_nCurrent < 0 || m_files.isEmpty())
        return false;
    const int count = static_cast<int>(m_files.size());
    m_nCurrent = ((m_nCurrent + delta) % count + count) % count;
    Load(m_files[m_nCurrent]);
    m_state.level = levelAfter;
    return true;
}

bool ReadingSession::Previous()
{
    return Step(-1, 0);
}

bool ReadingSession::Next()
{
    return Step(+1, 0);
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
    m_special.ExtractStep3(m_drawnSize.width(), m_drawnSize.height(), m_pending);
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
    const bool drawn =
        RenderFrameInto(image, *m_picture, dpiX, dpiY, m_state, m_special, m_pending, &error);
    if (!drawn)
        Status(error);
    else if (m_state.flip && m_flipNoticePending)
        m_pending.Message(kFlippedNotice);
    m_flipNoticePending = false;
    return drawn;
}

std::optional<Image> ReadingSession::RenderBuffer(int dpiX, int dpiY, QString* error)
{
    if (!m_picture)
        return std::nullopt;
    // The size drawn last, as step 3 of authoring reads it.
    m_drawnSize = m_picture->PixelSize(dpiX, dpiY);
    return RenderFrame(*m_picture, dpiX, dpiY, m_state, m_special, m_pending, error);
}

} // namespace vantrel::pictures
