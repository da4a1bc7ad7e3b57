/*
 * Holds the portable math functions to exact float results from three sides: recorded bits and
 * digests for sameness between builds, the C library for accuracy, and the full arc tangent as a
 * check on the quick one. Ours and Reference take the same Fn and pair of arguments, so a table
 * row or a sweep step can be run through either. Exact comparisons go by the bits, so 0 and -0
 * count as different. The recorded bits and the two digest constants stand for present results,
 * and an intended change to a function's rounding means recording them again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/PortableMath.h"

// The native build and the browser's build run these same tests (the browser's under node), so the
// tables of bits below hold both to the same results.

using namespace platform;
using namespace platform::math;

namespace {

std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    // Copying the bytes is the defined way to read a float's bits; reading it through a cast
    // pointer would break the aliasing rules.
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::string Hex(std::uint32_t bits) {
    // The text takes 11 characters with its ending zero: two for 0x, eight digits and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", bits);
    return text;
}

// Distance in representable floats (0 for two NaNs).
std::int64_t UlpsApart(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return 0;
    auto ordered = [](float f) {
        std::int32_t i = 0;
        std::memcpy(&i, &f, sizeof i);
        // Negative floats count upwards in bits as they move away from zero, so they are mirrored.
        // -0 has the bits of INT32_MIN and maps to 0, the smallest negative float maps to -1, and
        // the count runs straight through zero.
        return i < 0 ? static_cast<std::int64_t>(INT32_MIN) - i : static_cast<std::int64_t>(i);
    };
    // Taken in 64 bits, because two floats of opposite sign can lie further apart than a 32-bit
    // integer can hold.
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// The order is also the index into NameOf's list of names, so a new function goes in the same
// place in both.
enum class Fn { Sin, Cos, Tan, Asin, Acos, Atan, Atan2, Exp, Exp2, Log, Log2, Pow };

const char* NameOf(Fn fn) {
    constexpr const char* kNames[] = {"Sin", "Cos", "Tan", "Asin", "Acos", "Atan",
                                      "Atan2", "Exp", "Exp2", "Log", "Log2", "Pow"};
    return kNames[static_cast<int>(fn)];
}

// The second argument counts only for Atan2, where it is x after y, and for Pow, where it is the
// exponent.
float Ours(Fn fn, float a, float b) {
    switch (fn) {
        case Fn::Sin: return Sin(a);
        case Fn::Cos: return Cos(a);
        case Fn::Tan: return Tan(a);
        case Fn::Asin: return Asin(a);
        case Fn::Acos: return Acos(a);
        case Fn::Atan: return Atan(a);
        case Fn::Atan2: return Atan2(a, b);
        case Fn::Exp: return Exp(a);
        case Fn::Exp2: return Exp2(a);
        case Fn::Log:
            // Qualified because platform has a Log of its own, the logger, and both namespaces are
            // opened above.
            return math::Log(a);
        case Fn::Log2: return Log2(a);
        case Fn::Pow: return Pow(a, b);
    }
    return 0.0f;
}

// The C library's double function rounded to float: a reference good to half an ulp of a float.
float Reference(Fn fn, float a, float b) {
    // Widened first, so that the calls below pick the double overloads and the only rounding to
    // float is the last one.
    const double x = a, y = b;
    switch (fn) {
        case Fn::Sin: return static_cast<float>(std::sin(x));
        case Fn::Cos: return static_cast<float>(std::cos(x));
        case Fn::Tan: return static_cast<float>(std::tan(x));
        case Fn::Asin: return static_cast<float>(std::asin(x));
        case Fn::Acos: return static_cast<float>(std::acos(x));
        case Fn::Atan: return static_cast<float>(std::atan(x));
        case Fn::Atan2: return static_cast<float>(std::atan2(x, y));
        case Fn::Exp: return static_cast<float>(std::exp(x));
        case Fn::Exp2: return static_cast<float>(std::exp2(x));
        case Fn::Log: return static_cast<float>(std::log(x));
        case Fn::Log2: return static_cast<float>(std::log2(x));
        case Fn::Pow: return static_cast<float>(std::pow(x, y));
    }
    return 0.0f;
}

// One recorded result. The arguments are written as hexadecimal floats, which name a float
// exactly, and b is 0 where the function takes one argument. The row for Cos at 0 holds
// 0x3f800000, the bits of 1.0.
struct Expected {
    Fn fn;
    float a, b;
    std::uint32_t bits;
};

// Computed once by the native build; the browser's build must give the same bits.
const Expected kExpected[] = {
    {Fn::Sin, 0x0p+0, 0, 0x00000000},
    {Fn::Cos, 0x0p+0, 0, 0x3f800000},
    {Fn::Tan, 0x0p+0, 0, 0x00000000},
    {Fn::Sin, 0x1.ad7f2ap-24, 0, 0x33d6bf95},
    {Fn::Cos, 0x1.ad7f2ap-24, 0, 0x3f800000},
    {Fn::Tan, 0x1.ad7f2ap-24, 0, 0x33d6bf95},
    {Fn::Sin, 0x1.99999ap-4, 0, 0x3dcc7577},
    {Fn::Cos, 0x1.99999ap-4, 0, 0x3f7eb898},
    {Fn::Tan, 0x1.99999ap-4, 0, 0x3dcd7c44},
    {Fn::Sin, 0x1p-1, 0, 0x3ef57744},
    {Fn::Cos, 0x1p-1, 0, 0x3f60a940},
    {Fn::Tan, 0x1p-1, 0, 0x3f0bda7b},
    {Fn::Sin, 0x1.921fb6p-1, 0, 0x3f3504f3},
    {Fn::Cos, 0x1.921fb6p-1, 0, 0x3f3504f3},
    {Fn::Tan, 0x1.921fb6p-1, 0, 0x3f800000},
    {Fn::Sin, 0x1p+0, 0, 0x3f576aa4},
    {Fn::Cos, 0x1p+0, 0, 0x3f0a5140},
    {Fn::Tan, 0x1p+0, 0, 0x3fc75923},
    {Fn::Sin, 0x1.921fb6p+0, 0, 0x3f800000},
    {Fn::Cos, 0x1.921fb6p+0, 0, 0xb33bbd2e},
    {Fn::Tan, 0x1.921fb6p+0, 0, 0xcbae8a4a},
    {Fn::Sin, 0x1p+1, 0, 0x3f68c7b7},
    {Fn::Cos, 0x1p+1, 0, 0xbed51133},
    {Fn::Tan, 0x1p+1, 0, 0xc00bd7b1},
    {Fn::Sin, 0x1.921fb6p+1, 0, 0xb3bbbd2e},
    {Fn::Cos, 0x1.921fb6p+1, 0, 0xbf800000},
    {Fn::Tan, 0x1.921fb6p+1, 0, 0x33bbbd2e},
    {Fn::Sin, -0x1.4p+1, 0, 0xbf193578},
    {Fn::Cos, -0x1.4p+1, 0, 0xbf4d17bf},
    {Fn::Tan, -0x1.4p+1, 0, 0x3f3f3cda},
    {Fn::Sin, 0x1.4p+3, 0, 0xbf0b44f8},
    {Fn::Cos, 0x1.4p+3, 0, 0xbf56cd64},
    {Fn::Tan, 0x1.4p+3, 0, 0x3f25fafa},
    {Fn::Sin, 0x1.9p+6, 0, 0xbf01a12e},
    {Fn::Cos, 0x1.9p+6, 0, 0x3f5cc0ee},
    {Fn::Tan, 0x1.9p+6, 0, 0xbf1653a7},
    {Fn::Sin, 0x1.f44p+9, 0, 0x3f7eca46},
    {Fn::Cos, 0x1.f44p+9, 0, 0x3dc6dffc},
    {Fn::Tan, 0x1.f44p+9, 0, 0x4123fcf9},
    {Fn::Sin, -0x1.81cd6cp+13, 0, 0x3f344b08},
    {Fn::Cos, -0x1.81cd6cp+13, 0, 0x3f35be20},
    {Fn::Tan, -0x1.81cd6cp+13, 0, 0x3f7df549},
    {Fn::Sin, 0x1.e848p+19, 0, 0xbeb33259},
    {Fn::Cos, 0x1.e848p+19, 0, 0x3f6fcefd},
    {Fn::Tan, 0x1.e848p+19, 0, 0xbebf4bb4},
    {Fn::Asin, -0x1p+0, 0, 0xbfc90fdb},
    {Fn::Acos, -0x1p+0, 0, 0x40490fdb},
    {Fn::Asin, -0x1.ff7ceep-1, 0, 0xbfc35650},
    {Fn::Acos, -0x1.ff7ceep-1, 0, 0x40463315},
    {Fn::Asin, -0x1p-1, 0, 0xbf060a92},
    {Fn::Acos, -0x1p-1, 0, 0x40060a92},
    {Fn::Asin, -0x1.99999ap-4, 0, 0xbdcd2494},
    {Fn::Acos, -0x1.99999ap-4, 0, 0x3fd5e224},
    {Fn::Asin, 0x0p+0, 0, 0x00000000},
    {Fn::Acos, 0x0p+0, 0, 0x3fc90fdb},
    {Fn::Asin, 0x1.333334p-2, 0, 0x3e9c00ad},
    {Fn::Acos, 0x1.333334p-2, 0, 0x3fa20faf},
    {Fn::Asin, 0x1.6a09e6p-1, 0, 0x3f490fda},
    {Fn::Acos, 0x1.6a09e6p-1, 0, 0x3f490fdb},
    {Fn::Asin, 0x1.fff2e4p-1, 0, 0x3fc74067},
    {Fn::Acos, 0x1.fff2e4p-1, 0, 0x3c67b9d5},
    {Fn::Asin, 0x1p+0, 0, 0x3fc90fdb},
    {Fn::Acos, 0x1p+0, 0, 0x00000000},
    {Fn::Atan, -0x1.7d784p+26, 0, 0xbfc90fdb},
    {Fn::Atan, -0x1.8p+1, 0, 0xbf9fe0bb},
    {Fn::Atan, -0x1p+0, 0, 0xbf490fdb},
    {Fn::Atan, -0x1.99999ap-3, 0, 0xbe4a2210},
    {Fn::Atan, 0x0p+0, 0, 0x00000000},
    {Fn::Atan, 0x1.a8240cp-2, 0, 0x3ec90e56},
    {Fn::Atan, 0x1p-1, 0, 0x3eed6338},
    {Fn::Atan, 0x1p+0, 0, 0x3f490fdb},
    {Fn::Atan, 0x1.4p+1, 0, 0x3f985b6c},
    {Fn::Atan, 0x1.86ap+16, 0, 0x3fc90f87},
    {Fn::Atan2, 0x0p+0, 0x1p+0, 0x00000000},
    {Fn::Atan2, 0x1p+0, 0x1p+0, 0x3f490fdb},
    {Fn::Atan2, 0x1p+0, 0x0p+0, 0x3fc90fdb},
    {Fn::Atan2, 0x1p+0, -0x1p+0, 0x4016cbe4},
    {Fn::Atan2, 0x0p+0, -0x1p+0, 0x40490fdb},
    {Fn::Atan2, -0x1p+0, -0x1p+0, 0xc016cbe4},
    {Fn::Atan2, -0x1p+0, 0x0p+0, 0xbfc90fdb},
    {Fn::Atan2, -0x1p+0, 0x1p+0, 0xbf490fdb},
    {Fn::Atan2, 0x1.333334p-2, -0x1.59999ap+1, 0x4041fad9},
    {Fn::Atan2, -0x1.6p+2, 0x1.47ae14p-7, 0xbfc8d447},
    {Fn::Atan2, 0x1.0624dep-10, 0x1.f4p+9, 0x358637bd},
    {Fn::Exp, -0x1.4p+6, 0, 0x05bfecba},
    {Fn::Exp2, -0x1.4p+6, 0, 0x17800000},
    {Fn::Exp, -0x1p+0, 0, 0x3ebc5ab2},
    {Fn::Exp2, -0x1p+0, 0, 0x3f000000},
    {Fn::Exp, -0x1.99999ap-4, 0, 0x3f67a36d},
    {Fn::Exp2, -0x1.99999ap-4, 0, 0x3f6edb40},
    {Fn::Exp, 0x0p+0, 0, 0x3f800000},
    {Fn::Exp2, 0x0p+0, 0, 0x3f800000},
    {Fn::Exp, 0x1p-1, 0, 0x3fd3094c},
    {Fn::Exp2, 0x1p-1, 0, 0x3fb504f3},
    {Fn::Exp, 0x1p+0, 0, 0x402df854},
    {Fn::Exp2, 0x1p+0, 0, 0x40000000},
    {Fn::Exp, 0x1.26bb1ap+1, 0, 0x411ffffe},
    {Fn::Exp2, 0x1.26bb1ap+1, 0, 0x409dde7c},
    {Fn::Exp, 0x1.4p+4, 0, 0x4de75844},
    {Fn::Exp2, 0x1.4p+4, 0, 0x49800000},
    {Fn::Exp, 0x1.6p+6, 0, 0x7ef882b7},
    {Fn::Exp2, 0x1.6p+6, 0, 0x6b800000},
    {Fn::Log, 0x1.4484cp-100, 0, 0xc28a27b5},
    {Fn::Log2, 0x1.4484cp-100, 0, 0xc2c750d1},
    {Fn::Log, 0x1.47ae14p-7, 0, 0xc0935d8e},
    {Fn::Log2, 0x1.47ae14p-7, 0, 0xc0d49a78},
    {Fn::Log, 0x1p-1, 0, 0xbf317218},
    {Fn::Log2, 0x1p-1, 0, 0xbf800000},
    {Fn::Log, 0x1.8p-1, 0, 0xbe934b11},
    {Fn::Log2, 0x1.8p-1, 0, 0xbed47fcc},
    {Fn::Log, 0x1p+0, 0, 0x00000000},
    {Fn::Log2, 0x1p+0, 0, 0x00000000},
    {Fn::Log, 0x1.8p+0, 0, 0x3ecf991f},
    {Fn::Log2, 0x1.8p+0, 0, 0x3f15c01a},
    {Fn::Log, 0x1p+1, 0, 0x3f317218},
    {Fn::Log2, 0x1p+1, 0, 0x3f800000},
    {Fn::Log, 0x1.4p+3, 0, 0x40135d8e},
    {Fn::Log2, 0x1.4p+3, 0, 0x40549a78},
    {Fn::Log, 0x1.93e594p+99, 0, 0x428a27b5},
    {Fn::Log2, 0x1.93e594p+99, 0, 0x42c750d1},
    {Fn::Pow, 0x1.ccccccp-1, 0x1p+1, 0x3f4f5c28},
    {Fn::Pow, 0x1.ccccccp-1, 0x1.38p+5, 0x3c8689eb},
    {Fn::Pow, 0x1p-1, 0x1.333334p-2, 0x3f4fefc6},
    {Fn::Pow, 0x1p+1, 0x1.4p+3, 0x44800000},
    {Fn::Pow, 0x1.4p+3, -0x1.4p+1, 0x3b4f3e37},
    {Fn::Pow, 0x1.99999ap-5, 0x1.b33334p+0, 0x3bc93b9c},
    {Fn::Pow, 0x1.00068ep+0, 0x1.388p+12, 0x3fd30c6e},
};

// FNV-1a over the bits of a sequence of floats.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;
    void Add(float f) {
        const std::uint32_t bits = Bits(f);
        // The bytes are taken by shifting, lowest first, and not from memory, so the digest does
        // not depend on the machine's byte order. The multiplication wraps at 64 bits, as unsigned
        // arithmetic is defined to.
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
    // The order of components is part of the digest: adding x before w would give another value
    // for the same rotation.
    void Add(const Quaternion& q) {
        Add(q.w), Add(q.x), Add(q.y), Add(q.z);
    }
    void Add(const Vector3& v) {
        Add(v.x), Add(v.y), Add(v.z);
    }
};

// Arguments spread over what the game meets, made by exact steps so every build walks the same ones.
float SweepAngle(int i) {
    // The index is wrapped as an integer and converted exactly, which leaves a single rounded
    // multiplication. The angles run from -740 to 740 in steps of 0.37 and begin again after 4001.
    return static_cast<float>(i % 4001 - 2000) * 0.37f;
}

}  // namespace

TEST(PortableMath, GivesTheTabledBitsInEveryBuild) {
    for (const Expected& e : kExpected) {
        const float got = Ours(e.fn, e.a, e.b);
        // Compared as hex text so that a failure shows both bit patterns in the form the table
        // uses.
        EXPECT_EQ(Hex(Bits(got)), Hex(e.bits)) << NameOf(e.fn) << "(" << e.a << ", " << e.b << ") = " << got;
    }
}

TEST(PortableMath, SweepsToTheSameDigestInEveryBuild) {
    // Each function over 20,000 arguments, and the engine's rotation helpers built on them.
    Digest scalars, rotations;
    for (int i = 0; i < 20000; ++i) {
        const float angle = SweepAngle(i);
        // Runs from -1 to 1 in steps of 0.001, both ends included, which is the whole domain of
        // Asin and Acos.
        const float unit = static_cast<float>(i % 2001 - 1000) / 1000.0f;
        // From 0.0625 up to 62.3125, never zero, so the logarithms stay finite. Multiples of a
        // sixteenth are exact in a float.
        const float positive = static_cast<float>(i % 997 + 1) * 0.0625f;
        // The comma operator works from left to right, which fixes the order in which results
        // enter the digest. As arguments of one call they could be evaluated in another order by
        // another compiler.
        scalars.Add(Sin(angle)), scalars.Add(Cos(angle)), scalars.Add(Tan(angle));
        scalars.Add(Asin(unit)), scalars.Add(Acos(unit)), scalars.Add(Atan(angle));
        scalars.Add(Atan2(unit, angle)), scalars.Add(Exp(unit * 40.0f)), scalars.Add(Exp2(unit * 60.0f));
        scalars.Add(math::Log(positive)), scalars.Add(Log2(positive)),
            scalars.Add(Pow(unit + 1.0f, angle * 0.01f));
        // The rotation helpers run on every tenth step, 2000 times in all.
        if (i % 10 != 0) continue;
        // The multipliers 7 and 13 move the three angles at different paces, so they do not rise
        // together.
        const Vector3 euler{angle, SweepAngle(i * 7 + 3), SweepAngle(i * 13 + 5)};
        const Quaternion a = Euler(euler);
        const Quaternion b = AngleAxis(SweepAngle(i * 3 + 1), Vector3{unit, 1.0f, 0.5f});
        rotations.Add(a), rotations.Add(b), rotations.Add(EulerAngles(a));
        rotations.Add(Slerp(a, b, (unit + 1.0f) * 0.5f)), rotations.Add(RotateTowards(a, b, 7.5f));
        rotations.Add(LookRotation(a * kForward)), rotations.Add(FromToRotation(a * kUp, b * kRight));
        rotations.Add(Angle(a, b)), rotations.Add(Angle(a * kForward, b * kForward));
    }
    // A digest tells only that some result changed, not which. The table of bits and the
    // comparison with the C library name the function and the argument.
    EXPECT_EQ(scalars.value, 0xafcc1328f2e75826ull);
    EXPECT_EQ(rotations.value, 0x17acdc2f43c66949ull);
}

TEST(PortableMath, StaysWithinAnUlpOfTheCLibrary) {
    struct Range {
        Fn fn;
        float from, to;  // first argument
        float b0, b1;    // second argument, from b0 to b1 as the first goes from `from` to `to`
    };
    // The ends of Exp and Exp2 keep the results among normal floats: e^88 is about 1.7e38, below
    // the largest float, and 2^-126 is the smallest normal one.
    const Range ranges[] = {
        {Fn::Sin, -4000.0f, 4000.0f, 0, 0},   {Fn::Cos, -4000.0f, 4000.0f, 0, 0},
        {Fn::Tan, -10.0f, 10.0f, 0, 0},       {Fn::Asin, -1.0f, 1.0f, 0, 0},
        {Fn::Acos, -1.0f, 1.0f, 0, 0},        {Fn::Atan, -100.0f, 100.0f, 0, 0},
        {Fn::Atan2, -3.0f, 3.0f, 2.0f, -2.5f}, {Fn::Exp, -87.0f, 88.0f, 0, 0},
        {Fn::Exp2, -126.0f, 127.0f, 0, 0},    {Fn::Log, 1e-6f, 1e6f, 0, 0},
        {Fn::Log2, 1e-6f, 1e6f, 0, 0},        {Fn::Pow, 0.001f, 30.0f, -3.0f, 3.0f},
    };
    constexpr int kSteps = 100000;
    for (const Range& r : ranges) {
        std::int64_t worst = 0;
        float worstAt = r.from;
        // Both ends are included, so each function is tried at 100,001 points.
        for (int i = 0; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            // Both arguments move together. Atan2 goes from (-3, 2) to (3, -2.5) and is at (0,
            // -0.25) halfway, so it passes through several quadrants and over the negative x axis.
            const float a = r.from + (r.to - r.from) * t, b = r.b0 + (r.b1 - r.b0) * t;
            const std::int64_t apart = UlpsApart(Ours(r.fn, a, b), Reference(r.fn, a, b));
            // Only a strictly larger distance replaces the worst one, so the argument reported is
            // the first at which it occurred.
            if (apart > worst) worst = apart, worstAt = a;
        }
        EXPECT_LE(worst, 1) << NameOf(r.fn) << " is " << worst << " ulp off at " << worstAt;
    }
}

TEST(PortableMath, KeepsTheEdgeCasesOfTheCLibrary) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Fn fn;
        float a, b, expected;
    };
    // Asin and Acos are held to clamping their argument: 1.5 gives pi/2 and -2 gives pi, not NaN.
    // Atan2 of -0 and -1 must give -pi, so the sign of a zero has to survive.
    const Case cases[] = {
        {Fn::Sin, 0.0f, 0, 0.0f},        {Fn::Cos, 0.0f, 0, 1.0f},         {Fn::Sin, inf, 0, nan},
        {Fn::Cos, nan, 0, nan},          {Fn::Asin, 1.5f, 0, kPi / 2},     {Fn::Acos, -2.0f, 0, kPi},
        {Fn::Acos, 1.0f, 0, 0.0f},       {Fn::Atan, inf, 0, kPi / 2},      {Fn::Atan2, 0.0f, -1.0f, kPi},
        {Fn::Atan2, -0.0f, -1.0f, -kPi}, {Fn::Atan2, 0.0f, 0.0f, 0.0f},   {Fn::Atan2, inf, -inf, 3 * kPi / 4},
        {Fn::Atan2, 2.0f, 0.0f, kPi / 2}, {Fn::Exp, 0.0f, 0, 1.0f},       {Fn::Exp, 100.0f, 0, inf},
        {Fn::Exp, -1000.0f, 0, 0.0f},    {Fn::Exp2, 10.0f, 0, 1024.0f},    {Fn::Exp2, -3.0f, 0, 0.125f},
        {Fn::Log, 0.0f, 0, -inf},        {Fn::Log, -1.0f, 0, nan},         {Fn::Log, 1.0f, 0, 0.0f},
        {Fn::Log2, 8.0f, 0, 3.0f},       {Fn::Log2, 0.25f, 0, -2.0f},      {Fn::Pow, 0.9f, 0.0f, 1.0f},
        {Fn::Pow, 0.0f, 2.0f, 0.0f},     {Fn::Pow, 0.0f, -1.0f, inf},      {Fn::Pow, -2.0f, 3.0f, -8.0f},
        {Fn::Pow, -2.0f, 2.0f, 4.0f},    {Fn::Pow, -2.0f, 0.5f, nan},      {Fn::Pow, 2.0f, 10.0f, 1024.0f},
        {Fn::Pow, nan, 1.0f, nan},
    };
    for (const Case& c : cases) {
        const float got = Ours(c.fn, c.a, c.b);
        // A NaN equals nothing, itself included, and has many bit patterns, so only its being NaN
        // is asked for.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << NameOf(c.fn) << "(" << c.a << ", " << c.b << ") = " << got;
        } else {
            EXPECT_EQ(Bits(got), Bits(c.expected)) << NameOf(c.fn) << "(" << c.a << ", " << c.b << ") = " << got
                                                   << ", not " << c.expected;
        }
    }
}

namespace {

// The full way's float for each arc function, as it was before the quick way.
float FullWay(Fn fn, double a, double b) {
    // Out-of-range arguments are clamped to -1 or 1. A NaN fails both comparisons and passes
    // through, and the cases below return it before any arc tangent is taken.
    const double d = a < -1.0 ? -1.0 : (a > 1.0 ? 1.0 : a);
    // The other side of a right triangle with hypotenuse 1: for 0.6 it is 0.8, so the arc sine is
    // the angle of (0.6, 0.8) and the arc cosine that of the two swapped. The product form keeps
    // the digits that 1 - d * d would lose near 1.
    const double side = std::sqrt((1.0 - d) * (1.0 + d));
    switch (fn) {
        case Fn::Asin: return std::isnan(a) ? static_cast<float>(a) : static_cast<float>(Atan2D(d, side));
        case Fn::Acos: return std::isnan(a) ? static_cast<float>(a) : static_cast<float>(Atan2D(side, d));
        case Fn::Atan: return static_cast<float>(AtanD(a));
        default: return static_cast<float>(Atan2D(a, b));
    }
}

// A float of random sign and bits, its exponent within 2^-40..2^40 most of the time, anything finite
// or not now and then.
float RandomFloat(std::mt19937& random) {
    std::uint32_t bits = static_cast<std::uint32_t>(random());
    // Fifteen draws in sixteen keep their sign and fraction but get an exponent field of 87 to
    // 167, which less the bias of 127 is -40 to 40. The sixteenth keeps its raw bits and can be
    // infinite, NaN or subnormal.
    if (bits % 16 != 0) bits = (bits & 0x807fffffu) | ((87u + (bits >> 8) % 81u) << 23);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

// The quick arc tangent decides a float only where the full way rounds to the same one: every arc
// function gives the bits it gave before, over seeded arguments of every size and ratio, near the
// eighths where the quick way changes its reference angle and at the edges (zeros, infinities, NaN).
TEST(PortableMath, QuickArcTangentsRoundAsTheFullWay) {
    // A fixed seed repeats the same run. The distribution may give other values in another
    // standard library, which does no harm here, as both ways are computed on the spot and no
    // result is recorded.
    std::mt19937 random(20261224);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float edges[] = {0.0f, -0.0f, 1.0f, -1.0f, inf, -inf, nan, 1e-45f, -1e-45f, 3.4e38f, 1e-38f, 0.5f};
    std::int64_t checked = 0, wrong = 0;
    const auto check = [&](Fn fn, float a, float b) {
        const float got = Ours(fn, a, b), full = FullWay(fn, a, b);
        ++checked;
        if (Bits(got) == Bits(full) || (std::isnan(got) && std::isnan(full))) return;
        // Only the first five differences are printed, while all are counted, so a broken function
        // does not bury the log under hundreds of thousands of lines.
        if (++wrong <= 5) ADD_FAILURE() << NameOf(fn) << "(" << a << ", " << b << ") = " << Hex(Bits(got)) << ", not "
                                        << Hex(Bits(full));
    };
    for (float a : edges) {
        // Every edge value is paired with every other and with itself, 144 pairs, which covers the
        // signed zeros and infinities in both places.
        for (float b : edges)
            check(Fn::Atan2, a, b);
        check(Fn::Atan, a, 0), check(Fn::Asin, a, 0), check(Fn::Acos, a, 0);
    }
    for (int i = 0; i < 300000; ++i) {
        const float y = RandomFloat(random), x = RandomFloat(random);
        check(Fn::Atan2, y, x);
        // Ratios next to the eighths and the sixteenths between them, where the reference angle changes.
        const float near = (static_cast<float>(i % 17) + unit(random) * 1e-3f) / 16.0f;
        // With i % 17 at 2 the ratio lies within 0.00006 of 1/8. The second call swaps the
        // arguments and turns one negative, which reaches ratios above 1 and other quadrants.
        check(Fn::Atan2, near * x, x), check(Fn::Atan2, x, near * -x);
        check(Fn::Atan, y, 0);
        check(Fn::Asin, unit(random), 0), check(Fn::Acos, unit(random), 0);
    }
    EXPECT_EQ(wrong, 0) << "of " << checked;
}

// The quick arc tangent stays far inside the margin it is trusted with (2^-38 of the angle) wherever
// it is used: a wrong coefficient or reference angle shows here even where it happens to round right.
TEST(PortableMath, QuickArcTangentStaysWithinItsMarginOfTheFullWay) {
    std::mt19937 random(7);
    double worst = 0.0;
    float worstY = 0.0f, worstX = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        float y = RandomFloat(random), x = RandomFloat(random);
        // The error is measured relative to the full result, so pairs that could make that zero,
        // infinite or NaN are left out.
        if (!std::isfinite(y) || !std::isfinite(x) || y == 0.0f || x == 0.0f) continue;
        // Every second pair is set to a ratio of 0 to 32 thirty-seconds, with either sign, so the
        // exact eighths are hit as well as random ratios.
        if (i % 2 == 0) y = x * (static_cast<float>(i % 33) / 32.0f) * (i % 4 == 0 ? -1.0f : 1.0f);
        // Asked again because the line above can set y to zero, as it does when i % 33 is 0.
        if (y == 0.0f) continue;
        const double full = Atan2D(y, x);
        const double apart = std::fabs(QuickAtan2D(y, x) - full) / std::fabs(full);
        if (apart > worst) worst = apart, worstY = y, worstX = x;
    }
    // The bound is 256 times tighter than the margin of 2^-38, so lost accuracy shows up here well
    // before the margin is used up.
    EXPECT_LT(worst, 0x1p-46) << "at (" << worstY << ", " << worstX << ")";
}
