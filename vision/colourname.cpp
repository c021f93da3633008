#include "vision/colourname.h"

#include "vision/deltae.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace vantrel::vision {
namespace {

using T = ColourTerm;
using M = ColourModifier;

struct TermRow {
    ColourTerm term;
    const char* zh;
    const char* en;
};

// One row per basic term.
constexpr TermRow kTerms[] = {
    {T::Red, "红", "red"},       {T::Orange, "橙", "orange"},   {T::Brown, "棕", "brown"},
    {T::Yellow, "黄", "yellow"}, {T::Olive, "橄榄绿", "olive"}, {T::Green, "绿", "green"},
    {T::Cyan, "青", "cyan"},     {T::Blue, "蓝", "blue"},       {T::Purple, "紫", "purple"},
    {T::Pink, "粉", "pink"},     {T::Grey, "灰", "grey"},       {T::Black, "黑", "black"},
    {T::White, "白", "white"},
};

struct ModifierRow {
    ColourModifier modifier;
    const char* zh;
    const char* en;
};

// One row per modifier. The reference table below gives each ISCC-NBS category
// the modifier its own name carries: vivid -> vivid; brilliant, light, pale ->
// light; deep, dark -> dark; grayish, brownish -> dull; strong, moderate -> none.
constexpr ModifierRow kModifiers[] = {
    {M::None, "", ""},       {M::Dark, "深", "dark"},   {M::Light, "浅", "light"},
    {M::Dull, "暗", "dull"}, {M::Vivid, "鲜", "vivid"},
};

// Reference colours: centroids of ISCC-NBS colour-name categories (Kelly & Judd,
// "Color: Universal Language and Dictionary of Names", NBS SP 440, 1976) as sRGB
// triples from P. Centore, "sRGB Centroids for the ISCC-NBS Colour System" (2016),
// table of Level 3 centroids; L*a*b* is that sRGB triple through colourspace.h
// (D65), to two decimals. Each category is filed under the basic term a Chinese
// reader would use for it: the greenish blues under blue, the bluish greens under
// cyan, violet under purple, orange-reds under red, and the strong reddish
// brown under red as its dark member.
// Several categories per term let dark, light and greyish members of a hue find
// their own term by CIEDE2000 where one focal colour per term would not (dark
// red lies nearer a focal brown than a focal red).
constexpr ColourReference kReferences[] = {
    {11, "Vivid red", 0xD51C3C, {46.05f, 67.88f, 32.09f}, T::Red, M::Vivid},
    {12, "Strong red", 0xBF344B, {44.30f, 56.07f, 19.83f}, T::Red, M::None},
    {13, "Deep red", 0x87122D, {28.84f, 48.04f, 16.67f}, T::Red, M::Dark},
    {14, "Very deep red", 0x5C0625, {18.10f, 38.01f, 6.14f}, T::Red, M::Dark},
    {15, "Moderate red", 0xB14955, {45.32f, 43.41f, 14.66f}, T::Red, M::None},
    {16, "Dark red", 0x742434, {27.36f, 36.28f, 9.34f}, T::Red, M::Dark},
    {19, "Grayish red", 0x985D62, {46.16f, 24.77f, 7.40f}, T::Red, M::Dull},
    {34, "Vivid reddish orange", 0xE83B1B, {52.25f, 64.35f, 56.45f}, T::Red, M::Vivid},
    {36, "Deep reddish orange", 0xAF3318, {40.49f, 49.01f, 43.84f}, T::Red, M::Dark},
    {40, "Strong reddish brown", 0x8B1C0E, {30.29f, 45.21f, 37.17f}, T::Red, M::Dark},
    {48, "Vivid orange", 0xF7760B, {63.97f, 44.73f, 69.89f}, T::Orange, M::Vivid},
    {50, "Strong orange", 0xEA8127, {64.44f, 34.58f, 62.01f}, T::Orange, M::None},
    {51, "Deep orange", 0xC26012, {51.70f, 34.99f, 56.24f}, T::Orange, M::Dark},
    {52, "Light orange", 0xFBAF82, {77.75f, 22.79f, 34.17f}, T::Orange, M::Light},
    {53, "Moderate orange", 0xDE8D5C, {66.02f, 26.02f, 38.69f}, T::Orange, M::None},
    {54, "Brownish orange", 0xB26633, {50.93f, 26.26f, 41.06f}, T::Orange, M::Dull},
    {66, "Vivid orange yellow", 0xF6A600, {74.11f, 19.62f, 77.89f}, T::Orange, M::Vivid},
    {68, "Strong orange yellow", 0xF0A121, {72.31f, 20.14f, 70.73f}, T::Orange, M::None},
    {55, "Strong brown", 0x8A4416, {37.11f, 26.66f, 39.31f}, T::Brown, M::None},
    {56, "Deep brown", 0x571A07, {19.14f, 27.21f, 25.72f}, T::Brown, M::Dark},
    {57, "Light brown", 0xAD7C63, {56.29f, 15.85f, 21.19f}, T::Brown, M::Light},
    {58, "Moderate brown", 0x724A38, {35.52f, 14.78f, 17.69f}, T::Brown, M::None},
    {59, "Dark brown", 0x442112, {17.28f, 15.23f, 17.37f}, T::Brown, M::Dark},
    {61, "Grayish brown", 0x674F48, {35.88f, 8.92f, 8.00f}, T::Brown, M::Dull},
    {74, "Strong yellowish brown", 0x9E671D, {48.34f, 15.93f, 47.67f}, T::Brown, M::None},
    {77, "Moderate yellowish brown", 0x886648, {45.91f, 9.63f, 22.23f}, T::Brown, M::None},
    {82, "Vivid yellow", 0xF1BF15, {79.63f, 4.59f, 78.98f}, T::Yellow, M::Vivid},
    {83, "Brilliant yellow", 0xF7CE50, {84.23f, 1.35f, 65.58f}, T::Yellow, M::Light},
    {84, "Strong yellow", 0xD9AE2F, {73.04f, 3.76f, 66.12f}, T::Yellow, M::None},
    {85, "Deep yellow", 0xB88F16, {61.56f, 5.11f, 62.29f}, T::Yellow, M::Dark},
    {86, "Light yellow", 0xF4D284, {85.50f, 1.93f, 42.93f}, T::Yellow, M::Light},
    {87, "Moderate yellow", 0xD2AF63, {73.07f, 3.36f, 43.37f}, T::Yellow, M::None},
    {89, "Pale yellow", 0xEFD7B2, {87.08f, 2.74f, 21.32f}, T::Yellow, M::Light},
    {90, "Grayish yellow", 0xC8B18B, {73.28f, 2.56f, 22.51f}, T::Yellow, M::Dull},
    {97, "Vivid greenish yellow", 0xEBDD21, {86.74f, -13.01f, 82.14f}, T::Yellow, M::Vivid},
    {98, "Brilliant greenish yellow", 0xE9DC55, {86.59f, -11.28f, 65.63f}, T::Yellow, M::Light},
    {106, "Light olive", 0x8B7D2E, {52.24f, -4.48f, 43.54f}, T::Olive, M::Light},
    {107, "Moderate olive", 0x64591A, {37.71f, -3.51f, 36.39f}, T::Olive, M::None},
    {108, "Dark olive", 0x352E0A, {18.94f, -1.91f, 22.89f}, T::Olive, M::Dark},
    {110, "Grayish olive", 0x5D553F, {36.33f, -0.59f, 14.05f}, T::Olive, M::Dull},
    {125, "Moderate olive green", 0x495B22, {36.01f, -16.85f, 29.98f}, T::Olive, M::None},
    {126, "Dark olive green", 0x20340B, {19.17f, -16.28f, 22.25f}, T::Olive, M::Dark},
    {115, "Vivid yellow green", 0xA7DC26, {81.59f, -40.16f, 74.77f}, T::Green, M::Vivid},
    {117, "Strong yellow green", 0x82A12B, {62.01f, -27.45f, 54.47f}, T::Green, M::None},
    {129, "Vivid yellowish green", 0x3FD740, {76.08f, -67.12f, 60.11f}, T::Green, M::Vivid},
    {130, "Brilliant yellowish green", 0x87D989, {79.94f, -41.00f, 31.74f}, T::Green, M::Light},
    {131, "Strong yellowish green", 0x39964A, {55.25f, -44.15f, 31.95f}, T::Green, M::None},
    {132, "Deep yellowish green", 0x176A1E, {38.87f, -40.32f, 34.41f}, T::Green, M::Dark},
    {135, "Light yellowish green", 0x9CC69C, {75.98f, -22.07f, 16.59f}, T::Green, M::Light},
    {136, "Moderate yellowish green", 0x669069, {55.88f, -22.68f, 16.22f}, T::Green, M::None},
    {137, "Dark yellowish green", 0x2F5D3A, {35.48f, -24.46f, 15.36f}, T::Green, M::Dark},
    {139, "Vivid green", 0x23EAA5, {82.87f, -61.39f, 20.83f}, T::Green, M::Vivid},
    {141, "Strong green", 0x158A66, {51.03f, -39.53f, 10.76f}, T::Green, M::None},
    {144, "Light green", 0x6FAC95, {65.79f, -24.95f, 5.62f}, T::Green, M::Light},
    {145, "Moderate green", 0x337762, {45.33f, -27.01f, 5.11f}, T::Green, M::None},
    {146, "Dark green", 0x164E3D, {29.30f, -22.85f, 4.81f}, T::Green, M::Dark},
    {158, "Vivid bluish green", 0x13FCD5, {89.19f, -57.76f, 4.84f}, T::Cyan, M::Vivid},
    {159, "Brilliant bluish green", 0x35D7CE, {78.35f, -41.92f, -7.29f}, T::Cyan, M::Light},
    {160, "Strong bluish green", 0x0D8F82, {53.32f, -34.64f, -2.12f}, T::Cyan, M::None},
    {161, "Deep bluish green", 0x00443F, {25.24f, -20.37f, -2.44f}, T::Cyan, M::Dark},
    {163, "Light bluish green", 0x5FABAB, {65.36f, -23.49f, -7.34f}, T::Cyan, M::Light},
    {164, "Moderate bluish green", 0x297A7B, {46.74f, -23.49f, -7.73f}, T::Cyan, M::None},
    {165, "Dark bluish green", 0x154B4D, {28.71f, -16.46f, -6.35f}, T::Cyan, M::Dark},
    {168, "Brilliant greenish blue", 0x2DBCE2, {70.88f, -23.81f, -29.41f}, T::Blue, M::Light},
    {169, "Strong greenish blue", 0x1385AF, {51.84f, -14.13f, -30.38f}, T::Blue, M::None},
    {172, "Light greenish blue", 0x65A8C3, {65.52f, -13.95f, -20.43f}, T::Blue, M::Light},
    {176, "Vivid blue", 0x1B5CD7, {42.45f, 27.22f, -68.38f}, T::Blue, M::Vivid},
    {177, "Brilliant blue", 0x419DED, {62.80f, -1.06f, -48.00f}, T::Blue, M::Light},
    {178, "Strong blue", 0x276CBD, {45.40f, 7.82f, -48.63f}, T::Blue, M::None},
    {179, "Deep blue", 0x113074, {21.92f, 16.61f, -42.23f}, T::Blue, M::Dark},
    {181, "Light blue", 0x73A4DC, {66.03f, -1.23f, -33.43f}, T::Blue, M::Light},
    {182, "Moderate blue", 0x34689E, {42.91f, 0.59f, -34.39f}, T::Blue, M::None},
    {183, "Dark blue", 0x173459, {21.43f, 3.16f, -25.46f}, T::Blue, M::Dark},
    {186, "Grayish blue", 0x54687F, {43.24f, -1.50f, -15.21f}, T::Blue, M::Dull},
    {194, "Vivid purplish blue", 0x4436D1, {34.94f, 51.87f, -77.17f}, T::Blue, M::Vivid},
    {196, "Strong purplish blue", 0x5359B5, {41.72f, 24.25f, -49.76f}, T::Blue, M::None},
    {197, "Deep purplish blue", 0x2A286F, {20.66f, 23.94f, -41.00f}, T::Blue, M::Dark},
    {199, "Light purplish blue", 0x8991CB, {61.55f, 10.71f, -30.82f}, T::Blue, M::Light},
    {201, "Dark purplish blue", 0x222248, {15.23f, 12.09f, -23.83f}, T::Blue, M::Dark},
    {205, "Vivid violet", 0x7931D3, {39.52f, 61.70f, -70.61f}, T::Purple, M::Vivid},
    {207, "Strong violet", 0x61419C, {35.44f, 34.68f, -44.90f}, T::Purple, M::None},
    {210, "Light violet", 0x9B8CCA, {61.64f, 18.70f, -30.00f}, T::Purple, M::Light},
    {216, "Vivid purple", 0xB935D5, {49.09f, 71.89f, -55.83f}, T::Purple, M::Vivid},
    {217, "Brilliant purple", 0xCE8CE3, {67.59f, 39.76f, -34.30f}, T::Purple, M::Light},
    {218, "Strong purple", 0x9352A8, {45.72f, 41.49f, -35.35f}, T::Purple, M::None},
    {219, "Deep purple", 0x652277, {27.42f, 43.00f, -34.86f}, T::Purple, M::Dark},
    {222, "Light purple", 0xBC93CC, {66.46f, 25.63f, -23.45f}, T::Purple, M::Light},
    {223, "Moderate purple", 0x875E96, {46.12f, 27.12f, -24.16f}, T::Purple, M::None},
    {224, "Dark purple", 0x563762, {28.36f, 22.37f, -20.05f}, T::Purple, M::Dark},
    {228, "Grayish purple", 0x7B667E, {45.93f, 13.00f, -10.21f}, T::Purple, M::Dull},
    {235, "Vivid reddish purple", 0xD429B9, {50.79f, 76.21f, -36.68f}, T::Purple, M::Vivid},
    {236, "Strong reddish purple", 0xA74994, {45.80f, 48.18f, -23.13f}, T::Purple, M::None},
    {237, "Deep reddish purple", 0x761A6A, {28.46f, 47.82f, -24.69f}, T::Purple, M::Dark},
    {1, "Vivid pink", 0xFD7992, {67.00f, 52.56f, 10.84f}, T::Pink, M::Vivid},
    {2, "Strong pink", 0xF48FA0, {70.47f, 40.06f, 7.75f}, T::Pink, M::None},
    {3, "Deep pink", 0xE66980, {60.33f, 50.58f, 11.25f}, T::Pink, M::Dark},
    {4, "Light pink", 0xF8C3CE, {83.68f, 20.53f, 1.77f}, T::Pink, M::Light},
    {5, "Moderate pink", 0xE2A3AE, {73.17f, 24.86f, 3.60f}, T::Pink, M::None},
    {7, "Pale pink", 0xEFD1DC, {86.56f, 12.26f, -1.57f}, T::Pink, M::Light},
    {8, "Grayish pink", 0xCBADB7, {73.55f, 12.52f, -1.07f}, T::Pink, M::Dull},
    {26, "Strong yellowish pink", 0xF59080, {70.12f, 36.49f, 25.04f}, T::Pink, M::None},
    {247, "Strong purplish pink", 0xF483CD, {69.38f, 52.25f, -18.98f}, T::Pink, M::None},
    {248, "Deep purplish pink", 0xDF6AAC, {60.76f, 53.06f, -13.64f}, T::Pink, M::Dark},
    {249, "Light purplish pink", 0xF5B2DB, {79.82f, 30.54f, -10.93f}, T::Pink, M::Light},
};

// Neutral lightness bands: the ISCC-NBS neutral blocks end at Munsell value 2.5
// (black), 4.5 (dark grey), 6.5 (grey) and 8.5 (light grey); L* here is each
// value through the ASTM D1535 value function and CIE 15 L*.
constexpr float kBlackBelow = 25.26f;
constexpr float kDarkGreyBelow = 45.89f;
constexpr float kGreyBelow = 65.98f;
constexpr float kLightGreyBelow = 85.35f;

ColourName Neutral(float lightness)
{
    if (lightness < kBlackBelow)
        return {T::Black, M::None, {}};
    if (lightness < kDarkGreyBelow)
        return {T::Grey, M::Dark, {}};
    if (lightness < kGreyBelow)
        return {T::Grey, M::None, {}};
    if (lightness < kLightGreyBelow)
        return {T::Grey, M::Light, {}};
    return {T::White, M::None, {}};
}

} // namespace

std::span<const ColourReference> ColourReferences()
{
    return kReferences;
}

const char* TermText(ColourTerm term, Language language)
{
    for (const TermRow& row : kTerms)
        if (row.term == term)
            return language == Language::Chinese ? row.zh : row.en;
    return "";
}

const char* ModifierText(ColourModifier modifier, Language language)
{
    for (const ModifierRow& row : kModifiers)
        if (row.modifier == modifier)
            return language == Language::Chinese ? row.zh : row.en;
    return "";
}

ColourName NameColour(Lab colour, Language language)
{
    ColourName name;
    if (!(Chroma(colour) >= kNeutralChroma)) { // also NaN
        name = Neutral(colour.L);
    } else {
        float best = std::numeric_limits<float>::infinity();
        for (const ColourReference& ref : kReferences) {
            const float d = DeltaE2000(colour, ref.lab);
            if (d < best) {
                best = d;
                name.term = ref.term;
                name.modifier = ref.modifier;
            }
        }
    }
    name.text = ModifierText(name.modifier, language);
    if (language == Language::English && !name.text.empty())
        name.text += ' ';
    name.text += TermText(name.term, language);
    return name;
}

std::string DescribePixel(std::uint32_t rgb, Language language)
{
    const Lab lab = SrgbToLab(rgb);
    // Round before printing so that a neutral a* or b* of -0.00001 reads 0.0.
    const auto tenth = [](float v) {
        const double r = std::round(double(v) * 10.0) / 10.0;
        return r == 0.0 ? 0.0 : r;
    };
    char tail[64];
    std::snprintf(tail, sizeof tail, "  #%06X  L %.1f a %.1f b %.1f", unsigned(rgb & 0xFFFFFFu),
                  tenth(lab.L), tenth(lab.a), tenth(lab.b));
    return NameColour(lab, language).text + tail;
}

} // namespace vantrel::vision
