#pragma once

#include "core/image.h"
#include "core/messages.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::special {

/// Default recognition base point: the pixel index of the first of the
/// sixteen fingerprint samples.
inline constexpr int kDefaultBasePoint = 60060;
inline constexpr int kMinBasePoint = 1;
inline constexpr int kMaxBasePoint = 800000;
/// Page number of a page that matches no fingerprint record.
inline constexpr int kPageNotRecognised = 100;

/// Default of the map key (8 printable ASCII characters). A setting: the
/// environment variable VANTREL_MAP_KEY and the option --map-key override it.
extern const char* const kDefaultMapKey;

/// Owns everything special-format reading keeps between frames: the book
/// folder with its data.dat and map<N>.dat, the current page and its map, the
/// authoring captures and the map counter. One object per viewer (or per
/// command-line run); all calls come from one thread.
class SpecialReading {
public:
    SpecialReading();

    /// The folder holding data.dat and the map files.
    void SetBookFolder(std::filesystem::path folder) { m_bookFolder = std::move(folder); }
    [[nodiscard]] const std::filesystem::path& BookFolder() const { return m_bookFolder; }

    void SetBasePoint(int basePoint) { m_nBasePoint = basePoint; }
    [[nodiscard]] int BasePoint() const { return m_nBasePoint; }

    void SetMapKey(std::string key) { m_mapKey = std::move(key); }
    [[nodiscard]] const std::string& MapKey() const { return m_mapKey; }

    // --- Frame hooks ------------------------------------------------------

    /// Numbering hook (mode 4, armed): appends the page's fingerprint to the
    /// book's data.dat. Returns true when the record was written.
    bool AppendFingerprint(ConstImageView page, MessageSink& sink);

    /// The page number of `page`: 0..99 the matching data.dat record, 100 none.
    int IdentifyPage(ConstImageView page, MessageSink& sink);

    /// Capture hook (mode 5): copies the unprocessed page into the capture
    /// that the selector names (1 unmarked, 2 marked, 0 none).
    void Capture(ConstImageView page);

    /// Processing of modes 1 to 3: identifies the page, loads its map when
    /// the page changed, and recolours the pixels the map lists.
    void OperColor2(int level, ImageView page, MessageSink& sink);

    // --- Authoring --------------------------------------------------------

    /// Capture selector, set by authoring steps 1 and 2.
    void SetCaptureSelector(int selector) { m_nCapture = selector; }
    [[nodiscard]] int CaptureSelector() const { return m_nCapture; }

    /// Authoring step 3: builds the map from the two captures of a picture of
    /// width × height pixels (the size painted last), enciphers it and writes
    /// the next map file, reporting the outcome to `sink`.
    void ExtractStep3(int width, int height, MessageSink& sink);

    /// Page number of the last identification that changed the page, -1 before.
    [[nodiscard]] int PicNumber() const { return m_nPicNumber; }
    /// Number of the next map to write (0..99); map<N>.dat gets N = this + 1.
    [[nodiscard]] int MapCount() const { return m_nMapCount; }

private:
    std::filesystem::path m_bookFolder;
    std::string m_mapKey;
    int m_nBasePoint = kDefaultBasePoint;
    int m_nPicNumber = -1;
    int m_nCapture = 0;
    int m_nMapCount = 0;
};

} // namespace vantrel::special
