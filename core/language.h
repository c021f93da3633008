#pragma once

namespace vantrel {

/// The languages the programs speak: Chinese, the language their texts are
/// written in and the default, and English.
enum class Language { Chinese, English };

} // namespace vantrel
