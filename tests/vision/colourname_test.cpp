#include "vision/colourname.h"

#include "vision/deltae.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace vantrel::vision {
namespace {

std::string Hex(std::uint32_t rgb)
{
    char s[8];
    std::snprintf(s, sizeof s, "%06X", unsigned(rgb));
    return s;
}

// Colours whose basic term nobody would argue about, with the full name where
// the lightness or saturation word is as clear as the term.
struct Case {
    std::uint32_t rgb;
    ColourTerm term;
    const char* zh; // nullptr: only the term is checked
    const char* en;
};
constexpr Case kUnambiguous[] = {
    {0xFF0000, ColourTerm::Red, "鲜红", "vivid red"},
    {0x8B0000, ColourTerm::Red, "深红", "dark red"},
    {0x800000, ColourTerm::Red, "深红", "dark red"},
    {0xBF344B, ColourTerm::Red, "红", "red"},
    {0xDC143C, ColourTerm::Red, nullptr, nullptr},
    {0xFF8C00, ColourTerm::Orange, "橙", "orange"},
    {0xFF7F00, ColourTerm::Orange, nullptr, nullptr},
    {0xFFA500, ColourTerm::Orange, nullptr, nullptr},
    {0x8B4513, ColourTerm::Brown, "棕", "brown"},
    {0x964B00, ColourTerm::Brown, nullptr, nullptr},
    {0x654321, ColourTerm::Brown, nullptr, nullptr},
    {0xA0522D, ColourTerm::Brown, nullptr, nullptr},
    {0xFFFF00, ColourTerm::Yellow, "鲜黄", "vivid yellow"},
    {0xFFD700, ColourTerm::Yellow, nullptr, nullptr},
    {0xFFFF99, ColourTerm::Yellow, "浅黄", "light yellow"},
    {0x808000, ColourTerm::Olive, nullptr, nullptr},
    {0x556B2F, ColourTerm::Olive, "橄榄绿", "olive"},
    {0x00FF00, ColourTerm::Green, "鲜绿", "vivid green"},
    {0x008000, ColourTerm::Green, nullptr, nullptr},
    {0x006400, ColourTerm::Green, "深绿", "dark green"},
    {0x228B22, ColourTerm::Green, nullptr, nullptr},
    {0x90EE90, ColourTerm::Green, "浅绿", "light green"},
    {0x2E8B57, ColourTerm::Green, nullptr, nullptr},
    {0x00FFFF, ColourTerm::Cyan, nullptr, nullptr},
    {0x008B8B, ColourTerm::Cyan, nullptr, nullptr},
    {0x008080, ColourTerm::Cyan, nullptr, nullptr},
    {0x40E0D0, ColourTerm::Cyan, nullptr, nullptr},
    {0x0000FF, ColourTerm::Blue, "鲜蓝", "vivid blue"},
    {0x000080, ColourTerm::Blue, "深蓝", "dark blue"},
    {0x4169E1, ColourTerm::Blue, nullptr, nullptr},
    {0x1E90FF, ColourTerm::Blue, nullptr, nullptr},
    {0x4682B4, ColourTerm::Blue, nullptr, nullptr},
    {0x87CEEB, ColourTerm::Blue, "浅蓝", "light blue"},
    {0x800080, ColourTerm::Purple, "深紫", "dark purple"},
    {0x8A2BE2, ColourTerm::Purple, nullptr, nullptr},
    {0x9400D3, ColourTerm::Purple, nullptr, nullptr},
    {0xEE82EE, ColourTerm::Purple, nullptr, nullptr},
    {0xFFC0CB, ColourTerm::Pink, "浅粉", "light pink"},
    {0xFFB6C1, ColourTerm::Pink, nullptr, nullptr},
    {0xFF69B4, ColourTerm::Pink, nullptr, nullptr},
    {0x808080, ColourTerm::Grey, "灰", "grey"},
    {0x404040, ColourTerm::Grey, "深灰", "dark grey"},
    {0xC0C0C0, ColourTerm::Grey, "浅灰", "light grey"},
    {0x000000, ColourTerm::Black, "黑", "black"},
    {0x1A1410, ColourTerm::Black, "黑", "black"},
    {0xFFFFFF, ColourTerm::White, "白", "white"},
    {0xF5F5F5, ColourTerm::White, "白", "white"},
};

TEST(ColourName, UnambiguousColoursGetTheirTermInBothLanguages)
{
    for (const Case& c : kUnambiguous) {
        const Lab lab = SrgbToLab(c.rgb);
        const ColourName zh = NameColour(lab, Language::Chinese);
        const ColourName en = NameColour(lab, Language::English);
        EXPECT_EQ(zh.term, c.term) << Hex(c.rgb) << " named " << zh.text;
        EXPECT_EQ(en.term, c.term) << Hex(c.rgb) << " named " << en.text;
        EXPECT_EQ(zh.modifier, en.modifier) << Hex(c.rgb);
        if (c.zh) {
            EXPECT_EQ(zh.text, c.zh) << Hex(c.rgb);
            EXPECT_EQ(en.text, c.en) << Hex(c.rgb);
        }
        // The text is always the modifier's word and the term's word.
        const std::string mod = ModifierText(zh.modifier, Language::Chinese);
        EXPECT_EQ(zh.text, mod + TermText(zh.term, Language::Chinese)) << Hex(c.rgb);
    }
}

TEST(ColourName, NearGreysAreNeverAHue)
{
    // Every lightness, tinted towards each of eight hues just inside the
    // neutral chroma, and a few greys with a visible cast as scanners give them.
    for (int L = 0; L <= 100; L += 2)
        for (int k = 0; k < 8; ++k) {
            const double h = k * 45.0 * 3.14159265358979 / 180.0;
            const float c = kNeutralChroma - 0.05f;
            const Lab lab{float(L), c * float(std::cos(h)), c * float(std::sin(h))};
            const ColourTerm t = NameColour(lab, Language::English).term;
            EXPECT_TRUE(t == ColourTerm::Grey || t == ColourTerm::Black || t == ColourTerm::White)
                << "L " << L << " hue " << k * 45;
        }
    for (std::uint32_t rgb : {0x7F8087u, 0x858078u, 0x8A8080u, 0x80848Au, 0x808580u, 0xFAF8F0u,
                              0xF0F4FAu, 0xF5F0E1u, 0x141018u, 0x4A4440u}) {
        const ColourName n = NameColour(SrgbToLab(rgb), Language::Chinese);
        EXPECT_TRUE(n.term == ColourTerm::Grey || n.term == ColourTerm::Black ||
                    n.term == ColourTerm::White)
            << Hex(rgb) << " named " << n.text;
        EXPECT_NE(n.modifier, ColourModifier::Vivid) << Hex(rgb);
        EXPECT_NE(n.modifier, ColourModifier::Dull) << Hex(rgb);
    }
}

TEST(ColourName, NeutralsTakeLightnessWordsOnlyOnGrey)
{
    for (int L = 0; L <= 100; ++L) {
        const ColourName n = NameColour({float(L), 0, 0}, Language::Chinese);
        if (n.term == ColourTerm::Black || n.term == ColourTerm::White)
            EXPECT_EQ(n.modifier, ColourModifier::None) << L;
        else
            EXPECT_TRUE(n.modifier == ColourModifier::None || n.modifier == ColourModifier::Dark ||
                        n.modifier == ColourModifier::Light)
                << L;
    }
}

// The band limits are the ISCC-NBS neutral blocks' Munsell values 2.5, 4.5,
// 6.5 and 8.5 through the ASTM D1535 value function and CIE L*.
TEST(ColourName, NeutralBandsFollowTheMunsellValueLimits)
{
    const auto lightnessOfValue = [](double v) {
        const double y = 1.1914 * v - 0.22533 * v * v + 0.23352 * v * v * v -
                         0.020484 * v * v * v * v + 0.00081939 * v * v * v * v * v;
        return 116.0 * std::cbrt(y / 100.0) - 16.0;
    };
    struct Band {
        double value;
        const char* below;
        const char* above;
    };
    for (const Band& b : {Band{2.5, "black", "dark grey"}, Band{4.5, "dark grey", "grey"},
                          Band{6.5, "grey", "light grey"}, Band{8.5, "light grey", "white"}}) {
        const double L = lightnessOfValue(b.value);
        EXPECT_EQ(NameColour({float(L - 0.02), 0, 0}, Language::English).text, b.below) << b.value;
        EXPECT_EQ(NameColour({float(L + 0.02), 0, 0}, Language::English).text, b.above) << b.value;
    }
}

TEST(ColourName, ReferenceLabIsThePublishedSrgbCentroid)
{
    for (const ColourReference& r : ColourReferences()) {
        const Lab lab = SrgbToLab(r.srgb);
        EXPECT_NEAR(r.lab.L, lab.L, 0.006) << r.isccName;
        EXPECT_NEAR(r.lab.a, lab.a, 0.006) << r.isccName;
        EXPECT_NEAR(r.lab.b, lab.b, 0.006) << r.isccName;
        // Every reference is a colour, not a neutral, and names itself.
        EXPECT_GE(Chroma(r.lab), kNeutralChroma) << r.isccName;
        const ColourName n = NameColour(r.lab, Language::English);
        EXPECT_EQ(n.term, r.term) << r.isccName << " named " << n.text;
        EXPECT_EQ(n.modifier, r.modifier) << r.isccName << " named " << n.text;
    }
}

// A second transcription of some rows of Centore's table of sRGB centroids
// (2016), read separately, so that a typo in the naming table shows.
TEST(ColourName, ReferenceSrgbMatchesCentoresTable)
{
    struct Row {
        int number;
        std::uint32_t srgb;
    };
    constexpr Row kRows[] = {
        {1, 0xFD7992},   // vivid pink 253, 121, 146
        {2, 0xF48FA0},   // strong pink 244, 143, 160
        {3, 0xE66980},   // deep pink 230, 105, 128
        {4, 0xF8C3CE},   // light pink 248, 195, 206
        {11, 0xD51C3C},  // vivid red 213, 28, 60
        {12, 0xBF344B},  // strong red 191, 52, 75
        {68, 0xF0A121},  // strong orange yellow 240, 161, 33
        {74, 0x9E671D},  // strong yellowish brown 158, 103, 29
        {135, 0x9CC69C}, // light yellowish green 156, 198, 156
        {137, 0x2F5D3A}, // dark yellowish green 47, 93, 58
        {141, 0x158A66}, // strong green 21, 138, 102
        {144, 0x6FAC95}, // light green 111, 172, 149
        {145, 0x337762}, // moderate green 51, 119, 98
        {205, 0x7931D3}, // vivid violet 121, 49, 211
        {207, 0x61419C}, // strong violet 97, 65, 156
        {210, 0x9B8CCA}, // light violet 155, 140, 202
    };
    for (const Row& row : kRows) {
        bool found = false;
        for (const ColourReference& r : ColourReferences())
            if (r.isccNumber == row.number) {
                found = true;
                EXPECT_EQ(r.srgb, row.srgb) << r.isccName;
            }
        EXPECT_TRUE(found) << row.number;
    }
}

TEST(ColourName, DescribePixelGivesNameHexAndLab)
{
    EXPECT_EQ(DescribePixel(0x8B0000, Language::Chinese), "深红  #8B0000  L 28.1 a 51.0 b 41.3");
    EXPECT_EQ(DescribePixel(0x8B0000, Language::English),
              "dark red  #8B0000  L 28.1 a 51.0 b 41.3");
    // The top byte is ignored, hex is upper case, and a neutral never reads -0.0.
    EXPECT_EQ(DescribePixel(0xFF808080, Language::English), "grey  #808080  L 53.6 a 0.0 b 0.0");
    EXPECT_EQ(DescribePixel(0x00FFFFFF, Language::Chinese), "白  #FFFFFF  L 100.0 a 0.0 b 0.0");
    EXPECT_EQ(DescribePixel(0x0000FF, Language::English),
              "vivid blue  #0000FF  L 32.3 a 79.2 b -107.9");
}

TEST(ColourName, OutOfRangeLabStillGetsAName)
{
    // Lab from elsewhere may be out of gamut or NaN; a name comes back regardless.
    EXPECT_FALSE(NameColour({std::nanf(""), 0, 0}, Language::English).text.empty());
    EXPECT_FALSE(NameColour({50, 300, -300}, Language::Chinese).text.empty());
    EXPECT_EQ(NameColour({-5, 0, 0}, Language::English).term, ColourTerm::Black);
    EXPECT_EQ(NameColour({120, 0, 0}, Language::English).term, ColourTerm::White);
}

} // namespace
} // namespace vantrel::vision
