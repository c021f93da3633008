#pragma once

#include "picture/imageadapter.h"

#include <optional>
#include <string>

namespace vantrel::cli {

struct Context;

/// Exit status when a picture holds no plate or no figure.
inline constexpr int kNoFigureExit = 3;

/// `read --figure`: the picture with its found figure recoloured red-type and
/// a second figure blue-type at `level`, turned when `flip`, written to `output`.
void RunFigureRead(const std::string& picture, const std::string& output, int level, bool flip,
                   Context& context);

/// A marked copy of `page` made from its found figure: the figure's pixels pure
/// red, a second figure's pure blue. Nothing, after reporting (exit status
/// kNoFigureExit), when no figure is found.
std::optional<Image> MarkedFromFigure(const Image& page, const std::string& name, Context& context);

} // namespace vantrel::cli
