#include "platform/core/PortableMath.h"

#include <cmath>
#include <limits>

// Only + - * /, sqrt, floor, frexp and ldexp below: each is exact or correctly rounded by IEEE 754 in every
// C library, so the results do not depend on whose libm the build links. The build turns off the fusing
// of a multiply and an add (-ffp-contract=off), which would round once where the code says twice.

namespace platform::math {
namespace {

constexpr double kPiD = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three pieces whose first two hold 33 significant bits, so k * piece is exact for |k| < 2^20.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
// ln 2 in two pieces, the first with trailing zeros so k * piece is exact.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLn2 = 6.93147180559945286227e-01;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547524401e-01;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// x = k * pi/2 + r with |r| <= pi/4 (a little more for huge x, where the pieces no longer suffice);
// quadrant = k mod 4.
double Reduce(double x, int& quadrant) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    double q = k - 4.0 * std::floor(k * 0.25);
    quadrant = static_cast<int>(q);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// Taylor series on |r| <= pi/4: the first term left out is below 1e-19.
double SinKernel(double r) {
    const double r2 = r * r;
    double p = 1.0 / 355687428096000.0;
    p = p * r2 - 1.0 / 1307674368000.0;
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double CosKernel(double r) {
    const double r2 = r * r;
    double p = 1.0 / 6402373705728000.0;
    p = p * r2 - 1.0 / 20922789888000.0;
    p = p * r2 + 1.0 / 87178291200.0;
    p = p * r2 - 1.0 / 479001600.0;
    p = p * r2 + 1.0 / 3628800.0;
    p = p * r2 - 1.0 / 40320.0;
    p = p * r2 + 1.0 / 720.0;
    p = p * r2 - 1.0 / 24.0;
    p = p * r2 + 0.5;
    return 1.0 - r2 * p;
}

// atan on [0, tan(pi/16)]: odd series to u^27 (coefficients +-1/n).
double AtanKernel(double u) {
    static constexpr double kTerms[] = {-1.0 / 27, 1.0 / 25, -1.0 / 23, 1.0 / 21, -1.0 / 19, 1.0 / 17, -1.0 / 15,
                                        1.0 / 13,  -1.0 / 11, 1.0 / 9,  -1.0 / 7, 1.0 / 5,   -1.0 / 3, 1.0};
    const double u2 = u * u;
    double p = 0.0;
    for (double term : kTerms)
        p = p * u2 + term;
    return u * p;
}

// atan(k / 8) for k = 0..8, each the double nearest to it.
constexpr double kAtanOfEighths[] = {
    0.0,
    1.24354994546761438e-01,
    2.44978663126864143e-01,
    3.58770670270572245e-01,
    4.63647609000806094e-01,
    5.58599315343562441e-01,
    6.43501108793284371e-01,
    7.18829999621624527e-01,
    7.85398163397448279e-01,
};

// How far the quick arc tangent and Atan2D may be taken to lie apart, as a share of the result. Each
// is within a few parts in 2^50 of the true angle; a float's spacing is 2^-24 of it. Between the two
// the margin is wide both ways: the quick way decides a float result only where no rounding boundary
// lies within it, which leaves about one argument in ten thousand to the full way.
constexpr double kQuickMargin = 0x1p-38;

// The float that `value` rounds to, when every double within the quick margin of it rounds to that
// same float (rounding to nearest never goes down as its argument goes up): then Atan2D's result,
// lying within that margin, rounds to it too.
bool RoundsSurely(double value, float& result) {
    const double margin = std::fabs(value) * kQuickMargin;
    const float low = static_cast<float>(value - margin);
    const float high = static_cast<float>(value + margin);
    result = low;
    return low == high;
}

// Atan2 for arguments the quick way takes (both finite and non-zero), when it can decide the float;
// false leaves it to the full way.
bool QuickAtan2(double y, double x, float& result) {
    if (!(std::fabs(x) < kInfinity && std::fabs(y) < kInfinity) || x == 0.0) return false;
    if (y == 0.0) {
        // No turn at all (a rotation at rest, an arc cosine of 1): the full way's AtanD(+-0) is +0.
        result = 0.0f;
        return x > 0.0;
    }
    return RoundsSurely(QuickAtan2D(y, x), result);
}

}  // namespace

// The octant's ratio t in (0, 1], the eighth c nearest to it, then atan t = atan c + atan u with
// u = (t - c) / (1 + t c), |u| <= 1/16, whose odd series to u^11 leaves out less than 2^-51 of it.
// t - c is exact (t lies within a factor 2 of c, or c is 0).
double QuickAtan2D(double y, double x) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    const bool steep = ay > ax;
    const double t = steep ? ax / ay : ay / ax;
    const int k = static_cast<int>(t * 8.0 + 0.5);
    const double c = k * 0.125;
    const double u = (t - c) / (1.0 + t * c);
    // The series in pairs of terms that do not wait on one another (its rounding differs from one term
    // after another by far less than the margin).
    const double u2 = u * u;
    const double u4 = u2 * u2;
    const double p = (-1.0 / 3 + u2 * (1.0 / 5)) + u4 * ((-1.0 / 7 + u2 * (1.0 / 9)) + u4 * (-1.0 / 11));
    double a = kAtanOfEighths[k] + (u + u * u2 * p);
    if (steep) a = kHalfPi - a;
    if (x < 0.0) a = kPiD - a;
    return y < 0.0 ? -a : a;
}

// Below this, Reduce gives k = 0 and r = x exactly (x * 2/pi + 0.5 stays well inside (0, 1), and
// x - 0 * piece is x, -0 included): the kernels are called straight away, with the same bits.
constexpr double kUnreduced = 0.78;

double SinD(double radians) {
    if (std::fabs(radians) < kUnreduced) return SinKernel(radians);
    if (!std::isfinite(radians)) return kNaN;
    int quadrant = 0;
    const double r = Reduce(radians, quadrant);
    switch (quadrant) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

double CosD(double radians) {
    if (std::fabs(radians) < kUnreduced) return CosKernel(radians);
    if (!std::isfinite(radians)) return kNaN;
    int quadrant = 0;
    const double r = Reduce(radians, quadrant);
    switch (quadrant) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

double AtanD(double x) {
    if (std::isnan(x)) return x;
    double t = std::fabs(x);
    const bool inverted = t > 1.0;
    if (inverted) t = 1.0 / t;
    // Two half-angle steps, atan t = 2 atan(t / (1 + sqrt(1 + t^2))), bring t under tan(pi/16).
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    double a = 4.0 * AtanKernel(t);
    if (inverted) a = kHalfPi - a;
    return x < 0.0 ? -a : a;
}

double Atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (std::isinf(x) && std::isinf(y)) return std::copysign(x > 0.0 ? kQuarterPi : 3.0 * kQuarterPi, y);
    if (x == 0.0 && y == 0.0) return std::signbit(x) ? std::copysign(kPiD, y) : y;
    if (std::fabs(y) <= std::fabs(x)) {
        const double a = AtanD(y / x);
        if (x > 0.0) return a;
        return std::signbit(y) ? a - kPiD : a + kPiD;
    }
    return std::copysign(kHalfPi, y) - AtanD(x / y);
}

double ExpD(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.782712893384) return kInfinity;
    if (x < -745.1332191019412) return 0.0;
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln 2 / 2
    // Taylor series to r^13: the first term left out is below 1e-17.
    double p = 1.0 / 6227020800.0;
    p = p * r + 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;
    return std::ldexp(p, static_cast<int>(k));
}

namespace {

// x = 2^e * m with m in [sqrt(1/2), sqrt 2); returns ln m.
double LogOfMantissa(double x, int& e) {
    double m = std::frexp(x, &e);
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| <= 0.172: odd series to s^27.
    static constexpr double kTerms[] = {1.0 / 27, 1.0 / 25, 1.0 / 23, 1.0 / 21, 1.0 / 19, 1.0 / 17, 1.0 / 15,
                                        1.0 / 13, 1.0 / 11, 1.0 / 9,  1.0 / 7,  1.0 / 5,  1.0 / 3,  1.0};
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 0.0;
    for (double term : kTerms)
        p = p * s2 + term;
    return 2.0 * s * p;
}

}  // namespace

double LogD(double x) {
    if (std::isnan(x) || x < 0.0) return kNaN;
    if (x == 0.0) return -kInfinity;
    if (std::isinf(x)) return x;
    int e = 0;
    const double lnm = LogOfMantissa(x, e);
    return e * kLn2Hi + (e * kLn2Lo + lnm);
}

float Sin(float radians) {
    return static_cast<float>(SinD(radians));
}

float Cos(float radians) {
    return static_cast<float>(CosD(radians));
}

float Tan(float radians) {
    if (!std::isfinite(radians)) return static_cast<float>(kNaN);
    int quadrant = 0;
    const double r = Reduce(radians, quadrant);
    const double s = SinKernel(r), c = CosKernel(r);
    return static_cast<float>(quadrant % 2 == 0 ? s / c : -c / s);
}

// The arc functions below try the quick way first: where it decides the float, it is the one the
// full way rounds to.
float Asin(float x) {
    if (std::isnan(x)) return x;
    const double d = x < -1.0f ? -1.0 : (x > 1.0f ? 1.0 : x);
    const double side = std::sqrt((1.0 - d) * (1.0 + d));
    float quick = 0.0f;
    if (QuickAtan2(d, side, quick)) return quick;
    return static_cast<float>(Atan2D(d, side));
}

float Acos(float x) {
    if (std::isnan(x)) return x;
    const double d = x < -1.0f ? -1.0 : (x > 1.0f ? 1.0 : x);
    const double side = std::sqrt((1.0 - d) * (1.0 + d));
    float quick = 0.0f;
    if (QuickAtan2(side, d, quick)) return quick;
    return static_cast<float>(Atan2D(side, d));
}

float Atan(float x) {
    float quick = 0.0f;
    if (QuickAtan2(x, 1.0, quick)) return quick;
    return static_cast<float>(AtanD(x));
}

float Atan2(float y, float x) {
    float quick = 0.0f;
    if (QuickAtan2(y, x, quick)) return quick;
    return static_cast<float>(Atan2D(y, x));
}

float Exp(float x) {
    return static_cast<float>(ExpD(x));
}

float Log(float x) {
    return static_cast<float>(LogD(x));
}

float Exp2(float x) {
    if (std::isnan(x)) return x;
    if (x > 1024.0f) return static_cast<float>(kInfinity);
    if (x < -1100.0f) return 0.0f;
    const double k = std::floor(static_cast<double>(x) + 0.5);
    const double r = x - k;  // exact
    return static_cast<float>(std::ldexp(ExpD(r * kLn2), static_cast<int>(k)));
}

float Log2(float x) {
    if (std::isnan(x) || x < 0.0f) return static_cast<float>(kNaN);
    if (x == 0.0f) return static_cast<float>(-kInfinity);
    if (std::isinf(x)) return x;
    int e = 0;
    const double lnm = LogOfMantissa(x, e);
    return static_cast<float>(e + lnm / kLn2);
}

float Pow(float base, float exponent) {
    if (exponent == 0.0f || base == 1.0f) return 1.0f;
    if (std::isnan(base) || std::isnan(exponent)) return static_cast<float>(kNaN);
    double sign = 1.0;
    double b = base;
    if (base < 0.0f) {
        if (std::floor(exponent) != exponent) return static_cast<float>(kNaN);
        // Odd whole exponents keep the sign (every float beyond 2^24 is even).
        if (std::fabs(exponent) < 16777216.0f && std::fmod(static_cast<double>(exponent), 2.0) != 0.0) sign = -1.0;
        b = -b;
    }
    if (b == 0.0) return static_cast<float>(sign * (exponent > 0.0f ? 0.0 : kInfinity));
    return static_cast<float>(sign * ExpD(exponent * LogD(b)));
}

}  // namespace platform::math
