#pragma once

#include "core/image.h"
#include "vision/assist.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::legibility {

/// One way of recolouring a plate for a reader of a given type; the output is
/// scored for that type's viewers. Methods that ignore the type (direct
/// reading) give the same output for both.
struct Method {
    std::string name; // e.g. "direct", "assist"
    int level = 0;
    std::function<void(ImageView picture, vision::Deficiency reader)> apply;
};

/// The methods measured by default: the unprocessed picture, direct reading at
/// levels 1-4 and assist reading at levels 1-4. New methods are appended here.
std::vector<Method> DefaultMethods(const vision::AssistParams* tuning = nullptr);

} // namespace vantrel::legibility
