#pragma once

#include "core/language.h"
#include "vision/colourspace.h"

#include <cstdint>
#include <span>
#include <string>

namespace vantrel::vision {

/// Language of the names and descriptions below.
using vantrel::Language;

/// The basic colour terms a colour is named by.
enum class ColourTerm {
    Red,
    Orange,
    Brown,
    Yellow,
    Olive,
    Green,
    Cyan,
    Blue,
    Purple,
    Pink,
    Grey,
    Black,
    White
};

/// The one word that may qualify a term: 深 dark, 浅 light, 暗 dull (greyish),
/// 鲜 vivid. Black and white never take one; grey takes only dark and light.
enum class ColourModifier { None, Dark, Light, Dull, Vivid };

/// A colour's name: term, modifier and the two put together as text, such as
/// "深红" or "dark red".
struct ColourName {
    ColourTerm term = ColourTerm::Grey;
    ColourModifier modifier = ColourModifier::None;
    std::string text;
};

/// One reference colour of the naming table: an ISCC–NBS colour-name category,
/// its published sRGB centroid, that colour in CIELAB (D65), and the basic term
/// and modifier it stands for.
struct ColourReference {
    int isccNumber = 0;
    const char* isccName = "";
    std::uint32_t srgb = 0;
    Lab lab;
    ColourTerm term = ColourTerm::Grey;
    ColourModifier modifier = ColourModifier::None;
};

/// Below this chroma C*ab a colour is neutral: black, grey or white, never a hue.
inline constexpr float kNeutralChroma = 10.0f;

/// The chromatic reference colours, in the order they are searched.
[[nodiscard]] std::span<const ColourReference> ColourReferences();

/// The term alone and the modifier alone in `language` ("" for no modifier).
[[nodiscard]] const char* TermText(ColourTerm term, Language language);
[[nodiscard]] const char* ModifierText(ColourModifier modifier, Language language);

/// Names a colour: neutral colours (chroma below kNeutralChroma) by lightness,
/// every other colour by the reference colour nearest in CIEDE2000.
[[nodiscard]] ColourName NameColour(Lab colour, Language language);

/// One line about a 0x00RRGGBB pixel (top byte ignored): name, hex and CIELAB,
/// for example "深红  #8B0000  L 28.1 a 51.0 b 41.3".
[[nodiscard]] std::string DescribePixel(std::uint32_t rgb, Language language);

} // namespace vantrel::vision
