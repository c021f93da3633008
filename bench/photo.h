#pragma once

#include <QImage>

namespace vantrel::bench {

/// A picture with the statistics of a photograph, made from `seed`: smooth
/// shading across large areas, objects with sharp edges, fine texture and
/// sensor noise, then a round trip through JPEG at quality 90 as a camera
/// would store it. Random pixels would make every compressor look alike.
QImage PhotoLike(int width, int height, unsigned seed);

} // namespace vantrel::bench
