#include "special/specialreading.h"

namespace vantrel::special {

// Placeholder until special-format reading lands.
const char* const kDefaultMapKey = "";

SpecialReading::SpecialReading() : m_mapKey(kDefaultMapKey) {}

bool SpecialReading::AppendFingerprint(ConstImageView, MessageSink&) { return false; }

int SpecialReading::IdentifyPage(ConstImageView, MessageSink&) { return kPageNotRecognised; }

void SpecialReading::Capture(ConstImageView) {}

void SpecialReading::OperColor2(int, ImageView, MessageSink&) {}

void SpecialReading::ExtractStep3(int, int, MessageSink&) {}

} // namespace vantrel::special
