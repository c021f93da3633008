#include "special/specialreading.h"

namespace vantrel::special {

bool SpecialReading::AppendFingerprint(ConstImageView, MessageSink&) { return false; }

void SpecialReading::Capture(ConstImageView) {}

void SpecialReading::OperColor2(int, ImageView, MessageSink&) {}

} // namespace vantrel::special
