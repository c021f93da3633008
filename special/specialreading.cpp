#include "special/specialreading.h"

#include "core/systemreason.h"
#include "special/mapfile.h"
#include "special/recolour.h"

namespace vantrel::special {

const char* const kDefaultMapKey = "Vn3k#R8w";

SpecialReading::SpecialReading() : m_mapKey(kDefaultMapKey) {}

void SpecialReading::SetBookFolder(std::filesystem::path folder)
{
    if (folder == m_bookFolder)
        return;
    m_bookFolder = std::move(folder);
    m_fingerprints = FingerprintFile();
    m_pMap.clear();
    m_nMapEntries = 0;
    m_nMapCapacity = 0;
    m_bMapLoaded = false;
    m_nPicNumber = -1;
    m_origCapture = Image();
    m_markCapture = Image();
    m_nMapCount = 0;
}

std::filesystem::path SpecialReading::FingerprintPath() const
{
    return m_bookFolder.empty() ? std::filesystem::path() : m_bookFolder / kFingerprintFileName;
}

std::filesystem::path SpecialReading::MapPath(int mapNumber) const
{
    return m_bookFolder.empty() ? std::filesystem::path() : m_bookFolder / MapFileName(mapNumber);
}

bool SpecialReading::AppendFingerprint(ConstImageView page, MessageSink& sink)
{
    const auto samples = SampleFingerprint(page, m_nBasePoint);
    if (!samples) {
        sink.Message(kSamplesOutsidePicture);
        return false;
    }
    return m_fingerprints.Append(m_bookFolder, *samples, sink, m_fileOps);
}

int SpecialReading::IdentifyPage(ConstImageView page, MessageSink& sink)
{
    const FingerprintTable* table = m_fingerprints.Read(m_bookFolder);
    if (table == nullptr) {
        sink.Message(kFingerprintReadError);
        return 0; // a missing fingerprint file reads as page 0
    }
    const auto samples = SampleFingerprint(page, m_nBasePoint);
    return samples ? MatchFingerprint(*table, *samples) : kPageNotRecognised;
}

void SpecialReading::Capture(ConstImageView page)
{
    Image* target = m_nCapture == 1 ? &m_origCapture : m_nCapture == 2 ? &m_markCapture : nullptr;
    if (target == nullptr)
        return;
    *target = page.count() > 0 ? Image(page) : Image();
}

void SpecialReading::OperColor2(int level, ImageView page, MessageSink& sink)
{
    if (level == 0)
        return;
    const int id = IdentifyPage(page, sink);
    if (id != m_nPicNumber) {
        m_pMap.clear();
        m_nMapEntries = 0;
        // Stored before anything is loaded or shown, so a frame drawn while a
        // message is open finds the page unchanged.
        m_nPicNumber = IdentifyPage(page, sink);
        if (m_nPicNumber != kPageNotRecognised) {
            m_nMapCapacity = page.count() + kTrailerMax;
            m_bMapLoaded = special::ReadMapFile(MapPath(m_nPicNumber), m_nPicNumber, m_mapKey,
                                                m_nMapCapacity, m_pMap, sink);
            m_nMapEntries = m_pMap.size();
        } else {
            sink.Message(kPageNotRecognisedMessage);
            sink.OpenWebPage(0);
        }
    }
    if (!m_bMapLoaded)
        return;
    WalkMap(level, page.pixels, page.count(), m_pMap.data(), m_nMapEntries, sink);
}

bool SpecialReading::ExtractStep3(int width, int height, MessageSink& sink,
                                  std::filesystem::path* written)
{
    // Both captures must show the picture painted last.
    const std::size_t n = width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) : 0;
    if (m_origCapture.count() != n || m_markCapture.count() != n ||
        (n > 0 && (m_origCapture.width != width || m_markCapture.width != width))) {
        sink.Message(kCaptureSizeMismatch);
        return false;
    }
    if (m_nMapCount < 0 || m_nMapCount >= kMapNumbers)
        m_nMapCount = 0;
    // The map belongs to the page's own record, whatever was written since
    // the start: a counter alone would overwrite another page's map.
    int number = m_nMapCount;
    const FingerprintTable* table = m_fingerprints.Read(m_bookFolder);
    const auto samples = SampleFingerprint(m_origCapture.View(), m_nBasePoint);
    if (table != nullptr && samples) {
        const int page = MatchFingerprint(*table, *samples);
        if (page >= 0 && page < kMapNumbers)
            number = page;
    }
    if (!WriteMap(number, m_origCapture.View(), m_markCapture.View(), sink))
        return false;
    // The next map follows this one; it wraps after the hundredth.
    m_nMapCount = (number + 1) % kMapNumbers;
    if (written)
        *written = MapPath(number);
    return true;
}

bool SpecialReading::WriteMap(int number, ConstImageView original, ConstImageView marked,
                              MessageSink& sink)
{
    if (original.width != marked.width || original.height != marked.height ||
        original.count() != marked.count()) {
        sink.Message(kCaptureSizeMismatch);
        return false;
    }
    const std::vector<std::uint32_t> list = BuildMapList(original, marked, std::uint32_t(number));
    const std::vector<std::uint8_t> bytes = EncipherMap(list, m_mapKey);
    const std::filesystem::path path = MapPath(number);
    int error = 0;
    if (bytes.empty() || path.empty() || !WriteFileReplacing(path, bytes, &error, m_fileOps)) {
        // The folder message names the usual cause; a full disk or a read-only
        // folder says so below it.
        sink.Message(WithSystemReason(kMapFolderMissing, error));
        return false;
    }
    sink.Message(kMapSaved);
    return true;
}

} // namespace vantrel::special
