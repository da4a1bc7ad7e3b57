#pragma once
// Sines, cosines, arcs, logarithms and powers computed with + - * / and sqrt alone (in doubles, rounded
// once to float at the end). IEEE 754 makes those exact, so every build gets the same bits: the
// native one on glibc and the browser's on musl, whose sinf/atan2f/powf round differently. Whatever
// changes the game's state (rotations, steering, visibility, weighted draws) goes through these, which
// is what keeps a replay recorded in the browser in step when it is played natively.
//
// Accuracy: within 1 ulp of the exact result for arguments a game meets (angles up to a few
// thousand radians); every input gives the same result everywhere, however large.

namespace platform::math {

float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
float Asin(float x);  // x clamped to [-1, 1]
float Acos(float x);  // x clamped to [-1, 1]
float Atan(float x);
float Atan2(float y, float x);  // (0, 0) gives 0
float Exp(float x);
float Log(float x);  // natural; NaN below 0, -infinity at 0
float Exp2(float x);
float Log2(float x);
float Pow(float base, float exponent);  // base >= 0 (a negative base gives NaN unless the exponent is whole)

// The same in doubles, for callers that keep the intermediate precision.
double SinD(double radians);
double CosD(double radians);
double AtanD(double x);
double Atan2D(double y, double x);
// atan2 for finite, non-zero arguments in two divisions and a short series, within a few parts in 2^50
// of Atan2D: the float arc functions use it wherever that is close enough to decide their rounding.
double QuickAtan2D(double y, double x);
double ExpD(double x);
double LogD(double x);

}  // namespace platform::math
