#include "vision/deltae.h"

#include <cmath>
#include <numbers>

namespace vantrel::vision {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double Rad(double deg)
{
    return deg * kPi / 180.0;
}
constexpr double Deg(double rad)
{
    return rad * 180.0 / kPi;
}

double HuePrime(double b, double ap)
{
    // Hue is undefined for a neutral colour; Sharma et al. 2005 eq. (4) sets it to 0.
    if (b == 0.0 && ap == 0.0)
        return 0.0;
    const double h = Deg(std::atan2(b, ap));
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

float DeltaE76(Lab x, Lab y)
{
    const double dL = double(x.L) - y.L, da = double(x.a) - y.a, db = double(x.b) - y.b;
    return static_cast<float>(std::sqrt(dL * dL + da * da + db * db));
}

float DeltaE2000(Lab x, Lab y)
{
    return static_cast<float>(DeltaE2000(x.L, x.a, x.b, y.L, y.a, y.b));
}

// CIEDE2000 as written out in Sharma, Wu & Dalal, "The CIEDE2000 color-difference
// formula: implementation notes, supplementary test data, and mathematical
// observations", Color Res. Appl. 30(1), 2005, equations (1)-(22); the hue
// averaging follows their notes on eqs. (10) and (14).
double DeltaE2000(double L1, double a1, double b1, double L2, double a2, double b2)
{
    constexpr double kPow25To7 = 6103515625.0; // 25^7, eq. (3)
    const double C1 = std::hypot(a1, b1), C2 = std::hypot(a2, b2);
    const double Cbar = (C1 + C2) / 2.0;
    const double Cbar7 = std::pow(Cbar, 7.0);
    const double G = 0.5 * (1.0 - std::sqrt(Cbar7 / (Cbar7 + kPow25To7)));
    const double ap1 = (1.0 + G) * a1, ap2 = (1.0 + G) * a2;
    const double Cp1 = std::hypot(ap1, b1), Cp2 = std::hypot(ap2, b2);
    const double hp1 = HuePrime(b1, ap1), hp2 = HuePrime(b2, ap2);

    const double dLp = L2 - L1;
    const double dCp = Cp2 - Cp1;
    double dhp = 0.0;
    if (Cp1 * Cp2 != 0.0) {
        dhp = hp2 - hp1;
        if (dhp > 180.0)
            dhp -= 360.0;
        else if (dhp < -180.0)
            dhp += 360.0;
    }
    const double dHp = 2.0 * std::sqrt(Cp1 * Cp2) * std::sin(Rad(dhp / 2.0));

    const double Lbarp = (L1 + L2) / 2.0;
    const double Cbarp = (Cp1 + Cp2) / 2.0;
    double hbarp = hp1 + hp2;
    if (Cp1 * Cp2 != 0.0) {
        if (std::fabs(hp1 - hp2) <= 180.0)
            hbarp /= 2.0;
        else if (hp1 + hp2 < 360.0)
            hbarp = (hbarp + 360.0) / 2.0;
        else
            hbarp = (hbarp - 360.0) / 2.0;
    }

    // Weighting functions, eqs. (15)-(21) (constants of CIE 142-2001).
    const double T = 1.0 - 0.17 * std::cos(Rad(hbarp - 30.0)) + 0.24 * std::cos(Rad(2.0 * hbarp)) +
                     0.32 * std::cos(Rad(3.0 * hbarp + 6.0)) -
                     0.20 * std::cos(Rad(4.0 * hbarp - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hbarp - 275.0) / 25.0, 2.0));
    const double Cbarp7 = std::pow(Cbarp, 7.0);
    const double RC = 2.0 * std::sqrt(Cbarp7 / (Cbarp7 + kPow25To7));
    const double Lm50 = (Lbarp - 50.0) * (Lbarp - 50.0);
    const double SL = 1.0 + 0.015 * Lm50 / std::sqrt(20.0 + Lm50);
    const double SC = 1.0 + 0.045 * Cbarp;
    const double SH = 1.0 + 0.015 * Cbarp * T;
    const double RT = -std::sin(Rad(2.0 * dTheta)) * RC;

    const double l = dLp / SL, c = dCp / SC, h = dHp / SH;
    return std::sqrt(l * l + c * c + h * h + RT * c * h);
}

} // namespace vantrel::vision
