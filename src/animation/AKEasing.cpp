// Every expression is written with the association it must have: a product, quotient, sum or
// difference rounds at each step, left to right, and a different grouping changes the last
// bits. This file is compiled without contracting a multiply and an add into one instruction.
#include "animation/AKEasing.h"

#include <cmath>

namespace {

// Computes eased positions: at time t of a duration d, a curve gives the value on the way from b
// to b + c, reaching b at t = 0 and b + c at t = d, up to rounding. Callers can use a curve
// directly or let getEaseValue choose one by number. In-out curves scale time to run from 0 to 2
// and join two half-height pieces at 1, except the sine and bounce ones. Nothing is stored between
// calls, t is not clamped, and d must not be 0 because it is a divisor.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// With this value the back curves swing about 10% of the change past the end: the lowest point of
// x * x * ((s + 1) * x - s) is close to -0.1.
constexpr double kDefaultOvershoot = 1.70158;

double pow2(double y)
{
    return std::exp2(y);
}

// Only -1 asks for the default. An overshoot of 0 is taken as given and turns easeInBack into a
// plain cubic.
double Overshoot(double overshoot)
{
    return overshoot == -1 ? kDefaultOvershoot : overshoot;
}

// The amplitude and phase shift of an elastic curve: an amplitude that is not given (0) or
// smaller than the change takes the change, and the curve then starts a quarter period in.
void ElasticShape(double c, double period, double& amplitude, double& s)
{
    // The test for 0 also covers a change of 0, which would otherwise reach 0 / 0 below. A
    // negative amplitude is always smaller than the change, so -1 works as "not given" too.
    if (amplitude == 0 || amplitude < std::fabs(c)) {
        amplitude = c;
        s = period / 4;
    } else {
        // Here the amplitude is at least the size of the change, so asin stays in its domain. For
        // c = 100 and amplitude 200, asin(0.5) is a twelfth of a turn and s is period / 12.
        s = (period / kTwoPi) * std::asin(c / amplitude);
    }
}

// The sine of an elastic curve at the scaled time x.
double ElasticWave(double x, double d, double s, double period)
{
    // Multiplying by d turns x back into the unit of t, so s and period must be in that unit as
    // well.
    return std::sin((((x * d) - s) * kTwoPi) / period);
}

}  // namespace

namespace AKEasing {

double linearTween(double t, double b, double c, double d)
{
    return ((c * t) / d) + b;
}

double easeInQuad(double t, double b, double c, double d)
{
    const double x = t / d;
    return ((c * x) * x) + b;
}

double easeOutQuad(double t, double b, double c, double d)
{
    const double x = t / d;
    return (((-c) * x) * (x - 2)) + b;
}

double easeInOutQuad(double t, double b, double c, double d)
{
    const double x = t / (d / 2);
    if (x < 1)
        return (((c / 2) * x) * x) + b;
    // At x = 1 the bracket is -1 and gives c / 2, where the first half ended; at x = 2 it is -2
    // and gives the full c.
    return (((-c) / 2) * (((x - 1) * (x - 3)) - 1)) + b;
}

double easeInCubic(double t, double b, double c, double d)
{
    const double x = t / d;
    return (((c * x) * x) * x) + b;
}

double easeOutCubic(double t, double b, double c, double d)
{
    // x runs from -1 to 0, so the cube plus 1 climbs from 0 to 1 and slows towards the end.
    const double x = (t / d) - 1;
    return (c * (((x * x) * x) + 1)) + b;
}

double easeInOutCubic(double t, double b, double c, double d)
{
    double x = t / (d / 2);
    if (x < 1)
        return ((((c / 2) * x) * x) * x) + b;
    x = x - 2;
    return ((c / 2) * (((x * x) * x) + 2)) + b;
}

double easeInQuart(double t, double b, double c, double d)
{
    const double x = t / d;
    return ((((c * x) * x) * x) * x) + b;
}

double easeOutQuart(double t, double b, double c, double d)
{
    const double x = (t / d) - 1;
    // An even power loses the sign of x, so this falls from 1 to 0; subtracting 1 and negating c
    // turns it into a rise from 0 to c.
    return ((-c) * ((((x * x) * x) * x) - 1)) + b;
}

double easeInOutQuart(double t, double b, double c, double d)
{
    double x = t / (d / 2);
    if (x < 1)
        return (((((c / 2) * x) * x) * x) * x) + b;
    x = x - 2;
    return (((-c) / 2) * ((((x * x) * x) * x) - 2)) + b;
}

double easeInQuint(double t, double b, double c, double d)
{
    const double x = t / d;
    return (((((c * x) * x) * x) * x) * x) + b;
}

double easeOutQuint(double t, double b, double c, double d)
{
    const double x = (t / d) - 1;
    return (c * (((((x * x) * x) * x) * x) + 1)) + b;
}

double easeInOutQuint(double t, double b, double c, double d)
{
    double x = t / (d / 2);
    if (x < 1)
        return ((((((c / 2) * x) * x) * x) * x) * x) + b;
    x = x - 2;
    return ((c / 2) * (((((x * x) * x) * x) * x) + 2)) + b;
}

double easeInSine(double t, double b, double c, double d)
{
    return ((((-c) * std::cos((t / d) * kHalfPi)) + c) + b);
}

double easeOutSine(double t, double b, double c, double d)
{
    return (c * std::sin((t / d) * kHalfPi)) + b;
}

double easeInOutSine(double t, double b, double c, double d)
{
    return (((-c) / 2) * (std::cos((kPi * t) / d) - 1)) + b;
}

double easeInExpo(double t, double b, double c, double d)
{
    // The power of two never reaches 0: at t = 0 it would still be 2^-10, starting the curve c /
    // 1024 away from b.
    if (t == 0)
        return b;
    return (c * pow2(10 * ((t / d) - 1))) + b;
}

double easeOutExpo(double t, double b, double c, double d)
{
    // Without this exit the curve would stop c / 1024 short of its end.
    if (t == d)
        return b + c;
    return (c * ((-pow2(((-10) * t) / d)) + 1)) + b;
}

double easeInOutExpo(double t, double b, double c, double d)
{
    if (t == 0)
        return b;
    if (t == d)
        return b + c;
    const double x = t / (d / 2);
    if (x < 1)
        return ((c / 2) * pow2(10 * (x - 1))) + b;
    return ((c / 2) * ((-pow2((-10) * (x - 1))) + 2)) + b;
}

double easeInCirc(double t, double b, double c, double d)
{
    const double x = t / d;
    // For t beyond d the root is taken of a negative number and the result is NaN.
    return ((-c) * (std::sqrt(1 - (x * x)) - 1)) + b;
}

double easeOutCirc(double t, double b, double c, double d)
{
    const double x = (t / d) - 1;
    return (c * std::sqrt(1 - (x * x))) + b;
}

double easeInOutCirc(double t, double b, double c, double d)
{
    double x = t / (d / 2);
    if (x < 1)
        return (((-c) / 2) * (std::sqrt(1 - (x * x)) - 1)) + b;
    x = x - 2;
    return ((c / 2) * (std::sqrt(1 - (x * x)) + 1)) + b;
}

double easeInElastic(double t, double b, double c, double d, double amplitude, double period)
{
    if (t == 0)
        return b;
    double x = t / d;
    // x is exactly 1 when t equals d, so the last frame lands on the target without rounding from
    // the sine.
    if (x == 1)
        return b + c;
    // The default period is asked for with -1 here, but with 0 in the two elastic curves below.
    if (period == -1)
        period = d * 0.3;
    double s = 0;
    ElasticShape(c, period, amplitude, s);
    x = x - 1;
    return (-((amplitude * pow2(10 * x)) * ElasticWave(x, d, s, period))) + b;
}

double easeOutElastic(double t, double b, double c, double d, double amplitude, double period)
{
    if (t == 0)
        return b;
    const double x = t / d;
    // With the default shape the wave has not died out at the end: it would leave c / 2048 beyond
    // the target.
    if (x == 1)
        return b + c;
    if (period == 0)
        period = d * 0.3;
    double s = 0;
    ElasticShape(c, period, amplitude, s);
    return (((amplitude * pow2((-10) * x)) * ElasticWave(x, d, s, period)) + c) + b;
}

double easeInOutElastic(double t, double b, double c, double d, double amplitude, double period)
{
    if (t == 0)
        return b;
    double x = t / (d / 2);
    if (x == 2)
        return b + c;
    if (period == 0)
        period = d * 0.45;
    double s = 0;
    ElasticShape(c, period, amplitude, s);
    if (x < 1) {
        // Both halves measure x from the middle, where the wave is -1 at full strength for the
        // default shape, so each gives c / 2 there.
        x = x - 1;
        return (-0.5 * ((amplitude * pow2(10 * x)) * ElasticWave(x, d, s, period))) + b;
    }
    x = x - 1;
    return (((((amplitude * pow2((-10) * x)) * ElasticWave(x, d, s, period)) * 0.5) + c) + b);
}

double easeInBack(double t, double b, double c, double d, double overshoot)
{
    const double s = Overshoot(overshoot);
    const double x = t / d;
    // The bracket is negative for small x, so the value first moves away from the target: at half
    // time with the default overshoot it is about b - 0.088 * c.
    return (((c * x) * x) * (((s + 1) * x) - s)) + b;
}

double easeOutBack(double t, double b, double c, double d, double overshoot)
{
    const double s = Overshoot(overshoot);
    const double x = (t / d) - 1;
    return (c * (((x * x) * (((s + 1) * x) + s)) + 1)) + b;
}

double easeInOutBack(double t, double b, double c, double d, double overshoot)
{
    // Each half covers only c / 2; the larger overshoot keeps the swing at about 10% of the whole
    // change.
    const double s = Overshoot(overshoot) * 1.525;
    double x = t / (d / 2);
    if (x < 1)
        return ((c / 2) * ((x * x) * (((s + 1) * x) - s))) + b;
    x = x - 2;
    return ((c / 2) * (((x * x) * (((s + 1) * x) + s)) + 2)) + b;
}

// Four arcs of one parabola, 7.5625 being 2.75 squared. They meet at the full change: the first
// ends at 7.5625 * (1 / 2.75)^2 = 1, and the later ones dip to 0.75, 0.9375 and 0.984375 between
// touches.
double easeOutBounce(double t, double b, double c, double d)
{
    // The fractions of 2.75 as the Doubles nearest to them.
    double x = t / d;
    if (x < 0.36363636363636365)
        return (c * ((7.5625 * x) * x)) + b;
    if (x < 0.7272727272727273) {
        // Shifts x to the middle of this arc, 1.5 / 2.75, so that the square is 0 at its lowest
        // point; the later arcs do the same.
        x = x - 0.5454545454545454;
        return (c * (((7.5625 * x) * x) + 0.75)) + b;
    }
    if (x < 0.9090909090909091) {
        x = x - 0.8181818181818182;
        return (c * (((7.5625 * x) * x) + 0.9375)) + b;
    }
    x = x - 0.9545454545454546;
    return (c * (((7.5625 * x) * x) + 0.984375)) + b;
}

double easeInBounce(double t, double b, double c, double d)
{
    // The out curve run backwards and subtracted from the change. It gets 0 as its start so that b
    // is added only once.
    return (c - easeOutBounce(d - t, 0, c, d)) + b;
}

double easeInOutBounce(double t, double b, double c, double d)
{
    // Each half plays a whole bounce at double speed and half height: at t = d / 4 the in curve is
    // read at d / 2, gives 0.234375 * c, and half of that is added to b.
    if (t < (d / 2))
        return (easeInBounce(t * 2, 0, c, d) * 0.5) + b;
    return ((easeOutBounce((t * 2) - d, 0, c, d) * 0.5) + (c * 0.5)) + b;
}

// The numbers are what callers pass as the easing method, so their order must stay.
double getEaseValue(std::int32_t method, double t, double b, double c, double d)
{
    switch (method) {
    case 0: return linearTween(t, b, c, d);
    case 1: return easeInQuad(t, b, c, d);
    case 2: return easeOutQuad(t, b, c, d);
    case 3: return easeInOutQuad(t, b, c, d);
    case 4: return easeInCubic(t, b, c, d);
    case 5: return easeOutCubic(t, b, c, d);
    case 6: return easeInOutCubic(t, b, c, d);
    case 7: return easeInQuart(t, b, c, d);
    case 8: return easeOutQuart(t, b, c, d);
    case 9: return easeInOutQuart(t, b, c, d);
    case 10: return easeInQuint(t, b, c, d);
    case 11: return easeOutQuint(t, b, c, d);
    case 12: return easeInOutQuint(t, b, c, d);
    case 13: return easeInSine(t, b, c, d);
    case 14: return easeOutSine(t, b, c, d);
    case 15: return easeInOutSine(t, b, c, d);
    case 16: return easeInExpo(t, b, c, d);
    case 17: return easeOutExpo(t, b, c, d);
    case 18: return easeInOutExpo(t, b, c, d);
    case 19: return easeInCirc(t, b, c, d);
    case 20: return easeOutCirc(t, b, c, d);
    case 21: return easeInOutCirc(t, b, c, d);
    // Amplitude and period both use -1 for "not given" here; the next two curves take 0, matching
    // their own period tests.
    case 22: return easeInElastic(t, b, c, d, -1, -1);
    case 23: return easeOutElastic(t, b, c, d, 0, 0);
    case 24: return easeInOutElastic(t, b, c, d, 0, 0);
    case 25: return easeInBack(t, b, c, d, -1);
    case 26: return easeOutBack(t, b, c, d, -1);
    case 27: return easeInOutBack(t, b, c, d, -1);
    case 28: return easeInBounce(t, b, c, d);
    case 29: return easeOutBounce(t, b, c, d);
    case 30: return easeInOutBounce(t, b, c, d);
    // An unlisted number gives 0.0 whatever b is, not the start value.
    default: return 0.0;
    }
}

}  // namespace AKEasing
