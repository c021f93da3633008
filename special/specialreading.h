#pragma once

#include "core/image.h"
#include "core/messages.h"
#include "special/fingerprints.h"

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

/// Default of the map key (8 printable ASCII characters). A setting: the
/// environment variable VANTREL_MAP_KEY and the option --map-key override it
/// (special/keys.h).
extern const char* const kDefaultMapKey;
/// The environment variable that overrides the default map key.
inline constexpr const char* kMapKeyVariable = "VANTREL_MAP_KEY";

/// Shown when a page changes to one that matches no fingerprint; the help
/// page (web page 0) opens after it.
inline constexpr const char* kPageNotRecognisedMessage =
    "PicNumber 值为100，图片编号错误！\n点击确定打开帮助网页。";

/// Owns everything special-format reading keeps between frames: the book
/// folder with its data.dat and map<N>.dat, the current page and its map, the
/// authoring captures and the map counter. One object per viewer (or per
/// command-line run); all calls come from one thread.
class SpecialReading {
  public:
    SpecialReading();

    /// The folder holding data.dat and the map files. An empty folder names
    /// no file: nothing is read or written then (never the current directory).
    /// Everything kept between frames belongs to one book: another folder
    /// starts afresh (data.dat read anew, no map, no page, no captures, the
    /// map counter at 0), so no map of one book is ever applied to another.
    void SetBookFolder(std::filesystem::path folder);
    [[nodiscard]] const std::filesystem::path& BookFolder() const { return m_bookFolder; }

    void SetBasePoint(int basePoint) { m_nBasePoint = basePoint; }
    [[nodiscard]] int BasePoint() const { return m_nBasePoint; }

    /// The calls through which data.dat and the maps are written.
    void SetFileOps(FileOps ops) { m_fileOps = std::move(ops); }

    /// The key of the map files, 8 printable ASCII characters.
    void SetMapKey(std::string key) { m_mapKey = std::move(key); }
    [[nodiscard]] const std::string& MapKey() const { return m_mapKey; }

    // --- Frame hooks ------------------------------------------------------

    /// Numbering hook (mode 4, armed): appends the page's fingerprint to the
    /// book's data.dat. Returns true when the record was written. A page too
    /// small for the samples under the base point gets a message and no record.
    bool AppendFingerprint(ConstImageView page, MessageSink& sink);

    /// The page number of `page`: 0..99 the matching data.dat record, 100 none
    /// (also when the samples would lie outside the page). A data.dat that
    /// cannot be read gives its message and 0.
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
    /// it, reporting the outcome to `sink`. The map is that of the page the
    /// step-1 capture is identified as (record K of data.dat gives map number
    /// K), silently and only by a fingerprint that matches; a page that matches
    /// none, or a book without data.dat, takes the map counter. After a
    /// written map the counter is its number + 1. Returns true when the file
    /// was written, with its path in `*written`. Captures of another size are
    /// refused with a message; a refused or failed step 3 keeps the counter.
    bool ExtractStep3(int width, int height, MessageSink& sink,
                      std::filesystem::path* written = nullptr);

    /// Writes map number `number` (map<number + 1>.dat) of a page from the
    /// page as scanned and its marked copy, reporting to `sink`; the one way
    /// maps are authored. Pictures of different sizes are refused with a
    /// message; a file that cannot be written gives the folder message and the
    /// system's reason on a second line. The counter is left alone.
    bool WriteMap(int number, ConstImageView original, ConstImageView marked, MessageSink& sink);

    /// Page number of the last identification that changed the page, -1 before.
    [[nodiscard]] int PicNumber() const { return m_nPicNumber; }
    /// Number of the next map to write (0..99); map<N>.dat gets N = this + 1.
    [[nodiscard]] int MapCount() const { return m_nMapCount; }
    /// Sets the number of the next map (values outside 0..99 count as 0).
    void SetMapCount(int count) { m_nMapCount = count; }

    /// The map of the current page and whether its last load was accepted.
    [[nodiscard]] const std::vector<std::uint32_t>& Map() const { return m_pMap; }
    [[nodiscard]] bool MapLoaded() const { return m_bMapLoaded; }

    /// Path of data.dat and of map<N>.dat (N = mapNumber + 1) in the book folder.
    [[nodiscard]] std::filesystem::path FingerprintPath() const;
    [[nodiscard]] std::filesystem::path MapPath(int mapNumber) const;

  private:
    std::filesystem::path m_bookFolder;
    FileOps m_fileOps = SystemFileOps();
    std::string m_mapKey;
    int m_nBasePoint = kDefaultBasePoint;
    int m_nPicNumber = -1;
    int m_nCapture = 0;
    int m_nMapCount = 0;
    FingerprintFile m_fingerprints;
    std::vector<std::uint32_t> m_pMap; // the map of the current page, m_nMapEntries long
    std::size_t m_nMapEntries = 0;
    std::size_t m_nMapCapacity = 0; // entries the page could need: pixels + trailer
    bool m_bMapLoaded = false;
    Image m_origCapture;
    Image m_markCapture;
};

} // namespace vantrel::special
