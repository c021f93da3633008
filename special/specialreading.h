#pragma once

#include "core/image.h"
#include "core/messages.h"

#include <cstdint>

namespace vantrel::special {

/// Owns everything special-format reading keeps between frames: the book's
/// fingerprints and maps, the current page and its map, the authoring
/// captures and the map counter. The frame stages call the three hooks below.
class SpecialReading {
public:
    /// Numbering hook (mode 4, armed): appends the page's fingerprint to the
    /// book's data.dat. Returns true when the record was written.
    bool AppendFingerprint(ConstImageView page, MessageSink& sink);

    /// Capture hook (mode 5): copies the unprocessed page into the capture
    /// that the selector names.
    void Capture(ConstImageView page);

    /// Processing of modes 1 to 3: recolours the pixels of the page's map.
    void OperColor2(int level, ImageView page, MessageSink& sink);
};

} // namespace vantrel::special
