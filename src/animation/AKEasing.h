#pragma once

#include <cstdint>

// The easing equations: each maps an elapsed time t to a value that goes from b (at t = 0) to
// b + c (at t = d), along its own curve. Nothing is checked or clamped: times beyond 0 to d
// go on along the curve, and divisions by zero give what IEEE arithmetic gives. The order of
// every operation is fixed, so that the values are the same to the last bit everywhere the
// math library is.
namespace AKEasing {

double linearTween(double t, double b, double c, double d);
double easeInQuad(double t, double b, double c, double d);
double easeOutQuad(double t, double b, double c, double d);
double easeInOutQuad(double t, double b, double c, double d);
double easeInCubic(double t, double b, double c, double d);
double easeOutCubic(double t, double b, double c, double d);
double easeInOutCubic(double t, double b, double c, double d);
double easeInQuart(double t, double b, double c, double d);
double easeOutQuart(double t, double b, double c, double d);
double easeInOutQuart(double t, double b, double c, double d);
double easeInQuint(double t, double b, double c, double d);
double easeOutQuint(double t, double b, double c, double d);
double easeInOutQuint(double t, double b, double c, double d);
double easeInSine(double t, double b, double c, double d);
double easeOutSine(double t, double b, double c, double d);
double easeInOutSine(double t, double b, double c, double d);
double easeInExpo(double t, double b, double c, double d);
double easeOutExpo(double t, double b, double c, double d);
double easeInOutExpo(double t, double b, double c, double d);
double easeInCirc(double t, double b, double c, double d);
double easeOutCirc(double t, double b, double c, double d);
double easeInOutCirc(double t, double b, double c, double d);
// Amplitude 0 (or below |c|) means c; a period of -1 (easeInElastic) or 0 (the other two)
// means a fraction of d.
double easeInElastic(double t, double b, double c, double d, double amplitude, double period);
double easeOutElastic(double t, double b, double c, double d, double amplitude, double period);
double easeInOutElastic(double t, double b, double c, double d, double amplitude, double period);
// An overshoot of -1 means 1.70158.
double easeInBack(double t, double b, double c, double d, double overshoot);
double easeOutBack(double t, double b, double c, double d, double overshoot);
double easeInOutBack(double t, double b, double c, double d, double overshoot);
double easeInBounce(double t, double b, double c, double d);
double easeOutBounce(double t, double b, double c, double d);
double easeInOutBounce(double t, double b, double c, double d);

// The equation numbered method (0 linear to 30 easeInOutBounce, in the order above) with its
// default amplitude, period and overshoot; 0.0 for any other number.
double getEaseValue(std::int32_t method, double t, double b, double c, double d);

}  // namespace AKEasing
