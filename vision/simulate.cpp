#include "vision/simulate.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace vantrel::vision {
namespace {

using Table = std::array<std::array<float, 9>, 11>;

// Machado, Oliveira & Fernandes, "A physiologically-based model for simulation
// of color vision deficiency", IEEE TVCG 15(6):1291-1298, 2009: the simulation
// matrices of their supplementary material (linear RGB, severity 0.0, 0.1, ...,
// 1.0, row-major), for protanomaly, deuteranomaly and tritanomaly.
constexpr Table kMachadoProtan = {{
    {1.000000f, 0.000000f, -0.000000f, 0.000000f, 1.000000f, 0.000000f, -0.000000f, -0.000000f,
     1.000000f},
    {0.856167f, 0.182038f, -0.038205f, 0.029342f, 0.955115f, 0.015544f, -0.002880f, -0.001563f,
     1.004443f},
    {0.734766f, 0.334872f, -0.069637f, 0.051840f, 0.919198f, 0.028963f, -0.004928f, -0.004209f,
     1.009137f},
    {0.630323f, 0.465641f, -0.095964f, 0.069181f, 0.890046f, 0.040773f, -0.006308f, -0.007724f,
     1.014032f},
    {0.539009f, 0.579343f, -0.118352f, 0.082546f, 0.866121f, 0.051332f, -0.007136f, -0.011959f,
     1.019095f},
    {0.458064f, 0.679578f, -0.137642f, 0.092785f, 0.846313f, 0.060902f, -0.007494f, -0.016807f,
     1.024301f},
    {0.385450f, 0.769005f, -0.154455f, 0.100526f, 0.829802f, 0.069673f, -0.007442f, -0.022190f,
     1.029632f},
    {0.319627f, 0.849633f, -0.169261f, 0.106241f, 0.815969f, 0.077790f, -0.007025f, -0.028051f,
     1.035076f},
    {0.259411f, 0.923008f, -0.182420f, 0.110296f, 0.804340f, 0.085364f, -0.006276f, -0.034346f,
     1.040622f},
    {0.203876f, 0.990338f, -0.194214f, 0.112975f, 0.794542f, 0.092483f, -0.005222f, -0.041043f,
     1.046265f},
    {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f,
     1.051998f},
}};
constexpr Table kMachadoDeutan = {{
    {1.000000f, 0.000000f, -0.000000f, 0.000000f, 1.000000f, 0.000000f, -0.000000f, -0.000000f,
     1.000000f},
    {0.866435f, 0.177704f, -0.044139f, 0.049567f, 0.939063f, 0.011370f, -0.003453f, 0.007233f,
     0.996220f},
    {0.760729f, 0.319078f, -0.079807f, 0.090568f, 0.889315f, 0.020117f, -0.006027f, 0.013325f,
     0.992702f},
    {0.675425f, 0.433850f, -0.109275f, 0.125303f, 0.847755f, 0.026942f, -0.007950f, 0.018572f,
     0.989378f},
    {0.605511f, 0.528560f, -0.134071f, 0.155318f, 0.812366f, 0.032316f, -0.009376f, 0.023176f,
     0.986200f},
    {0.547494f, 0.607765f, -0.155259f, 0.181692f, 0.781742f, 0.036566f, -0.010410f, 0.027275f,
     0.983136f},
    {0.498864f, 0.674741f, -0.173604f, 0.205199f, 0.754872f, 0.039929f, -0.011131f, 0.030969f,
     0.980162f},
    {0.457771f, 0.731899f, -0.189670f, 0.226409f, 0.731012f, 0.042579f, -0.011595f, 0.034333f,
     0.977261f},
    {0.422823f, 0.781057f, -0.203881f, 0.245752f, 0.709602f, 0.044646f, -0.011843f, 0.037423f,
     0.974421f},
    {0.392952f, 0.823610f, -0.216562f, 0.263559f, 0.690210f, 0.046232f, -0.011910f, 0.040281f,
     0.971630f},
    {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f,
     0.968881f},
}};
constexpr Table kMachadoTritan = {{
    {1.000000f, 0.000000f, -0.000000f, 0.000000f, 1.000000f, 0.000000f, -0.000000f, -0.000000f,
     1.000000f},
    {0.926670f, 0.092514f, -0.019184f, 0.021191f, 0.964503f, 0.014306f, 0.008437f, 0.054813f,
     0.936750f},
    {0.895720f, 0.133330f, -0.029050f, 0.029997f, 0.945400f, 0.024603f, 0.013027f, 0.104707f,
     0.882266f},
    {0.905871f, 0.127791f, -0.033662f, 0.026856f, 0.941251f, 0.031893f, 0.013410f, 0.148296f,
     0.838294f},
    {0.948035f, 0.089490f, -0.037526f, 0.014364f, 0.946792f, 0.038844f, 0.010853f, 0.193991f,
     0.795156f},
    {1.017277f, 0.027029f, -0.044306f, -0.006113f, 0.958479f, 0.047634f, 0.006379f, 0.248708f,
     0.744913f},
    {1.104996f, -0.046633f, -0.058363f, -0.032137f, 0.971635f, 0.060503f, 0.001336f, 0.317922f,
     0.680742f},
    {1.193214f, -0.109812f, -0.083402f, -0.058496f, 0.979410f, 0.079086f, -0.002346f, 0.403492f,
     0.598854f},
    {1.257728f, -0.139648f, -0.118081f, -0.078003f, 0.975409f, 0.102594f, -0.003316f, 0.501214f,
     0.502102f},
    {1.278864f, -0.125333f, -0.153531f, -0.084748f, 0.957674f, 0.127074f, -0.000989f, 0.601151f,
     0.399838f},
    {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f,
     0.303900f},
}};

using M3 = std::array<std::array<double, 3>, 3>;

M3 Multiply(const M3& x, const M3& y)
{
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += x[i][k] * y[k][j];
    return r;
}

M3 Inverse(const M3& a)
{
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Cofactor of (j, i), by cyclic indices.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            r[i][j] = (a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0]) / det;
        }
    return r;
}

// Viénot, Brettel & Mollon, "Digital video colourmaps for checking the
// legibility of displays by dichromats", Color Res. Appl. 24(4):243-252, 1999:
// linear RGB to LMS (their eq. for the Smith & Pokorny fundamentals on a
// standard monitor), and the dichromat's replacement of the missing cone
// signal, L = 2.02344 M - 2.52581 S (protanope), M = 0.494207 L + 1.24827 S
// (deuteranope). The RGB matrix is LMS^-1 * projection * LMS.
constexpr M3 kVienotRgbToLms = {
    {{17.8824, 43.5161, 4.11935}, {3.45565, 27.1554, 3.86714}, {0.0299566, 0.184309, 1.46709}}};
constexpr M3 kVienotProtan = {{{0, 2.02344, -2.52581}, {0, 1, 0}, {0, 0, 1}}};
constexpr M3 kVienotDeutan = {{{1, 0, 0}, {0.494207, 0, 1.24827}, {0, 0, 1}}};

Matrix3 ToMatrix3(const M3& a)
{
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = static_cast<float>(a[i][j]);
    return r;
}

} // namespace

std::optional<Deficiency> ParseDeficiency(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "none")
        return Deficiency::None;
    if (lower == "protan")
        return Deficiency::Protan;
    if (lower == "deutan")
        return Deficiency::Deutan;
    if (lower == "tritan")
        return Deficiency::Tritan;
    return std::nullopt;
}

const char* DeficiencyName(Deficiency d)
{
    switch (d) {
    case Deficiency::Protan:
        return "protan";
    case Deficiency::Deutan:
        return "deutan";
    case Deficiency::Tritan:
        return "tritan";
    case Deficiency::None:
        break;
    }
    return "none";
}

LinearRgb Apply(const Matrix3& t, LinearRgb c)
{
    return {t.m[0][0] * c.r + t.m[0][1] * c.g + t.m[0][2] * c.b,
            t.m[1][0] * c.r + t.m[1][1] * c.g + t.m[1][2] * c.b,
            t.m[2][0] * c.r + t.m[2][1] * c.g + t.m[2][2] * c.b};
}

Matrix3 MachadoMatrix(Deficiency d, float severity)
{
    const Table* table = nullptr;
    switch (d) {
    case Deficiency::Protan:
        table = &kMachadoProtan;
        break;
    case Deficiency::Deutan:
        table = &kMachadoDeutan;
        break;
    case Deficiency::Tritan:
        table = &kMachadoTritan;
        break;
    case Deficiency::None:
        return {};
    }
    const float s = std::isnan(severity) ? 0.0f : std::clamp(severity, 0.0f, 1.0f) * 10.0f;
    const int i = std::min(static_cast<int>(s), 9);
    const float f = s - static_cast<float>(i);
    const auto& lo = (*table)[std::size_t(i)];
    const auto& hi = (*table)[std::size_t(i + 1)];
    Matrix3 r;
    for (int k = 0; k < 9; ++k)
        r.m[k / 3][k % 3] = lo[std::size_t(k)] + f * (hi[std::size_t(k)] - lo[std::size_t(k)]);
    return r;
}

Matrix3 VienotMatrix(Deficiency d)
{
    switch (d) {
    case Deficiency::Protan:
    case Deficiency::Deutan: {
        const M3& p = d == Deficiency::Protan ? kVienotProtan : kVienotDeutan;
        return ToMatrix3(Multiply(Inverse(kVienotRgbToLms), Multiply(p, kVienotRgbToLms)));
    }
    case Deficiency::Tritan:
        return MachadoMatrix(d, 1.0f);
    case Deficiency::None:
        break;
    }
    return {};
}

Matrix3 SimulationMatrix(Deficiency d, SimulationModel model, float severity)
{
    return model == SimulationModel::Vienot1999 ? VienotMatrix(d) : MachadoMatrix(d, severity);
}

std::uint32_t SimulatePixel(const Matrix3& t, std::uint32_t rgb)
{
    return LinearToPixel(Apply(t, PixelToLinear(rgb)));
}

} // namespace vantrel::vision
