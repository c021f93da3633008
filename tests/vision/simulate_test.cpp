#include "vision/simulate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantrel::vision {
namespace {

void ExpectMatrixNear(const Matrix3& got, const float (&want)[9], float tol, const char* what)
{
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(got.m[k / 3][k % 3], want[k], tol) << what << " element " << k;
}

// Published matrices of Machado, Oliveira & Fernandes 2009 (supplementary
// material), checked at the table's own steps and between them.
TEST(Simulate, MachadoMatricesMatchThePublishedTable)
{
    const float protan05[9] = {0.458064f, 0.679578f,  -0.137642f, 0.092785f, 0.846313f,
                               0.060902f, -0.007494f, -0.016807f, 1.024301f};
    const float protan10[9] = {0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                               0.099216f, -0.003882f, -0.048116f, 1.051998f};
    const float deutan03[9] = {0.675425f, 0.433850f,  -0.109275f, 0.125303f, 0.847755f,
                               0.026942f, -0.007950f, 0.018572f,  0.989378f};
    const float deutan10[9] = {0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                               0.047413f, -0.011820f, 0.042940f,  0.968881f};
    const float tritan10[9] = {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                               0.147602f, 0.004733f,  0.691367f,  0.303900f};
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ExpectMatrixNear(MachadoMatrix(Deficiency::Protan, 0.5f), protan05, 1e-6f, "protan 0.5");
    ExpectMatrixNear(MachadoMatrix(Deficiency::Protan, 1.0f), protan10, 1e-6f, "protan 1.0");
    ExpectMatrixNear(MachadoMatrix(Deficiency::Protan, 7.0f), protan10, 1e-6f, "clamped above");
    ExpectMatrixNear(MachadoMatrix(Deficiency::Deutan, 0.3f), deutan03, 1e-6f, "deutan 0.3");
    ExpectMatrixNear(MachadoMatrix(Deficiency::Deutan, 1.0f), deutan10, 1e-6f, "deutan 1.0");
    ExpectMatrixNear(MachadoMatrix(Deficiency::Tritan, 1.0f), tritan10, 1e-6f, "tritan 1.0");
    ExpectMatrixNear(MachadoMatrix(Deficiency::Deutan, 0.0f), identity, 0, "severity 0");
    ExpectMatrixNear(MachadoMatrix(Deficiency::Deutan, -1.0f), identity, 0, "clamped below");
    ExpectMatrixNear(MachadoMatrix(Deficiency::None, 1.0f), identity, 0, "none");
    // Halfway between the published 0.9 and 1.0 protan matrices.
    const float protan095[9] = {0.178081f,  1.0214605f, -0.199541f,  0.113739f, 0.7904115f,
                                0.0958495f, -0.004552f, -0.0445795f, 1.0491315f};
    ExpectMatrixNear(MachadoMatrix(Deficiency::Protan, 0.95f), protan095, 1e-5f, "protan 0.95");
}

// Viénot et al. 1999 built from their LMS matrix and projection coefficients;
// the combined linear-RGB matrices (5 decimals) are those of the legibility
// measure this project is scored with.
TEST(Simulate, VienotMatricesFollowFromThePublishedConstants)
{
    const float protan[9] = {0.11238f, 0.88762f, 0.0f,      0.11238f, 0.88762f,
                             0.0f,     0.00401f, -0.00401f, 1.0f};
    const float deutan[9] = {0.29275f, 0.70725f,  0.0f,     0.29275f, 0.70725f,
                             0.0f,     -0.02234f, 0.02234f, 1.0f};
    ExpectMatrixNear(VienotMatrix(Deficiency::Protan), protan, 2e-5f, "protan");
    ExpectMatrixNear(VienotMatrix(Deficiency::Deutan), deutan, 2e-5f, "deutan");
}

TEST(Simulate, DichromatsConfuseRedAndGreenButKeepGreys)
{
    for (Deficiency d : {Deficiency::Protan, Deficiency::Deutan, Deficiency::Tritan})
        for (SimulationModel m : {SimulationModel::Vienot1999, SimulationModel::Machado2009})
            for (std::uint32_t v : {0x000000u, 0x404040u, 0xBEBEBEu, 0xFFFFFFu}) {
                const std::uint32_t out = SimulatePixel(SimulationMatrix(d, m), v);
                for (int shift : {0, 8, 16})
                    EXPECT_NEAR(int((out >> shift) & 0xFF), int(v & 0xFF), 1)
                        << DeficiencyName(d) << " grey " << std::hex << v;
            }
    // Viénot's dichromat is a projection onto the plane through black, white and
    // blue: simulating twice changes nothing, and red and green outputs are equal.
    for (Deficiency d : {Deficiency::Protan, Deficiency::Deutan}) {
        const Matrix3 t = VienotMatrix(d);
        for (std::uint32_t rgb : {0xC04040u, 0x6A8A20u, 0x2050F0u}) {
            const LinearRgb once = Apply(t, PixelToLinear(rgb));
            const LinearRgb twice = Apply(t, once);
            EXPECT_NEAR(once.r, once.g, 1e-5f) << DeficiencyName(d);
            EXPECT_NEAR(twice.r, once.r, 1e-5f);
            EXPECT_NEAR(twice.b, once.b, 1e-5f);
        }
    }
}

TEST(Simulate, ParsesNames)
{
    EXPECT_EQ(ParseDeficiency("protan"), Deficiency::Protan);
    EXPECT_EQ(ParseDeficiency("Deutan"), Deficiency::Deutan);
    EXPECT_EQ(ParseDeficiency("TRITAN"), Deficiency::Tritan);
    EXPECT_EQ(ParseDeficiency("none"), Deficiency::None);
    EXPECT_EQ(ParseDeficiency("protanope"), std::nullopt);
    EXPECT_EQ(ParseDeficiency(""), std::nullopt);
    for (Deficiency d :
         {Deficiency::None, Deficiency::Protan, Deficiency::Deutan, Deficiency::Tritan})
        EXPECT_EQ(ParseDeficiency(DeficiencyName(d)), d);
}

} // namespace
} // namespace vantrel::vision
