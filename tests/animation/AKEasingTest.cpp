// The easing equations: every one through the dispatcher against an independent computation
// of its curve, the values at the ends, the fixed order of operations, and the answers for
// times, durations and method numbers outside the usual ranges.
#include "animation/AKEasing.h"

#include <QEasingCurve>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Equation = std::function<double(double t, double b, double c, double d)>;

// Expo curves in closed form, in long double: Qt's expo curves are offset by a thousandth.
long double InExpo(long double x) { return x == 0 ? 0 : std::exp2l(10 * (x - 1)); }
long double OutExpo(long double x) { return x == 1 ? 1 : 1 - std::exp2l(-10 * x); }
long double InOutExpo(long double x)
{
    if (x == 0 || x == 1)
        return x;
    return x < 0.5L ? std::exp2l(20 * x - 10) / 2 : (2 - std::exp2l(-20 * x + 10)) / 2;
}

// Qt scales its in-out overshoot by the float nearest 1.525, so its curve is no reference for
// the last seven digits.
long double InOutBack(long double u)
{
    const long double s = 1.70158L * 1.525L;
    long double x = 2 * u;
    if (x < 1)
        return x * x * ((s + 1) * x - s) / 2;
    x -= 2;
    return (x * x * ((s + 1) * x + s) + 2) / 2;
}

QEasingCurve QtCurve(QEasingCurve::Type type, qreal period = 0.3)
{
    QEasingCurve curve(type);
    if (period != 0.3)
        curve.setPeriod(period);
    return curve;
}

struct Case {
    std::int32_t method;
    const char* name;
    Equation direct;
    // The normalised curve from an independent source: Qt's easing curves, or a closed form.
    std::function<long double(long double)> reference;
};

std::function<long double(long double)> FromQt(QEasingCurve curve)
{
    return [curve](long double x) { return (long double)curve.valueForProgress(double(x)); };
}

using namespace AKEasing;

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {0, "linearTween", linearTween, FromQt(QtCurve(QEasingCurve::Linear))},
        {1, "easeInQuad", easeInQuad, FromQt(QtCurve(QEasingCurve::InQuad))},
        {2, "easeOutQuad", easeOutQuad, FromQt(QtCurve(QEasingCurve::OutQuad))},
        {3, "easeInOutQuad", easeInOutQuad, FromQt(QtCurve(QEasingCurve::InOutQuad))},
        {4, "easeInCubic", easeInCubic, FromQt(QtCurve(QEasingCurve::InCubic))},
        {5, "easeOutCubic", easeOutCubic, FromQt(QtCurve(QEasingCurve::OutCubic))},
        {6, "easeInOutCubic", easeInOutCubic, FromQt(QtCurve(QEasingCurve::InOutCubic))},
        {7, "easeInQuart", easeInQuart, FromQt(QtCurve(QEasingCurve::InQuart))},
        {8, "easeOutQuart", easeOutQuart, FromQt(QtCurve(QEasingCurve::OutQuart))},
        {9, "easeInOutQuart", easeInOutQuart, FromQt(QtCurve(QEasingCurve::InOutQuart))},
        {10, "easeInQuint", easeInQuint, FromQt(QtCurve(QEasingCurve::InQuint))},
        {11, "easeOutQuint", easeOutQuint, FromQt(QtCurve(QEasingCurve::OutQuint))},
        {12, "easeInOutQuint", easeInOutQuint, FromQt(QtCurve(QEasingCurve::InOutQuint))},
        {13, "easeInSine", easeInSine, FromQt(QtCurve(QEasingCurve::InSine))},
        {14, "easeOutSine", easeOutSine, FromQt(QtCurve(QEasingCurve::OutSine))},
        {15, "easeInOutSine", easeInOutSine, FromQt(QtCurve(QEasingCurve::InOutSine))},
        {16, "easeInExpo", easeInExpo, InExpo},
        {17, "easeOutExpo", easeOutExpo, OutExpo},
        {18, "easeInOutExpo", easeInOutExpo, InOutExpo},
        {19, "easeInCirc", easeInCirc, FromQt(QtCurve(QEasingCurve::InCirc))},
        {20, "easeOutCirc", easeOutCirc, FromQt(QtCurve(QEasingCurve::OutCirc))},
        {21, "easeInOutCirc", easeInOutCirc, FromQt(QtCurve(QEasingCurve::InOutCirc))},
        {22, "easeInElastic", [](double t, double b, double c, double d) { return easeInElastic(t, b, c, d, -1, -1); },
         FromQt(QtCurve(QEasingCurve::InElastic))},
        {23, "easeOutElastic", [](double t, double b, double c, double d) { return easeOutElastic(t, b, c, d, 0, 0); },
         FromQt(QtCurve(QEasingCurve::OutElastic))},
        {24, "easeInOutElastic",
         [](double t, double b, double c, double d) { return easeInOutElastic(t, b, c, d, 0, 0); },
         FromQt(QtCurve(QEasingCurve::InOutElastic, 0.45))},
        {25, "easeInBack", [](double t, double b, double c, double d) { return easeInBack(t, b, c, d, -1); },
         FromQt(QtCurve(QEasingCurve::InBack))},
        {26, "easeOutBack", [](double t, double b, double c, double d) { return easeOutBack(t, b, c, d, -1); },
         FromQt(QtCurve(QEasingCurve::OutBack))},
        {27, "easeInOutBack", [](double t, double b, double c, double d) { return easeInOutBack(t, b, c, d, -1); },
         InOutBack},
        {28, "easeInBounce", easeInBounce, FromQt(QtCurve(QEasingCurve::InBounce))},
        {29, "easeOutBounce", easeOutBounce, FromQt(QtCurve(QEasingCurve::OutBounce))},
        {30, "easeInOutBounce", easeInOutBounce, FromQt(QtCurve(QEasingCurve::InOutBounce))},
    };
    return cases;
}

// A move of 250 pixels from -40 over 1.7 s in microseconds, as the move task eases a field.
constexpr double kB = -40;
constexpr double kC = 250;
constexpr double kD = 1700000;

TEST(AKEasing, EveryMethodFollowsItsCurve)
{
    ASSERT_EQ(Cases().size(), 31u);
    for (const Case& entry : Cases()) {
        SCOPED_TRACE(entry.name);
        for (int step = 0; step <= 40; ++step) {
            const double t = kD * step / 40;
            const double value = getEaseValue(entry.method, t, kB, kC, kD);
            EXPECT_EQ(value, entry.direct(t, kB, kC, kD)) << "the dispatcher picks method " << entry.method;
            const long double expected = kB + kC * entry.reference((long double)t / kD);
            EXPECT_NEAR(double(value), double(expected), 1e-9 * kC) << "at step " << step;
        }
    }
}

TEST(AKEasing, TheCurvesStartAtTheStartAndEndAtTheEnd)
{
    // These round once more on the way to the end (or start) than the rest do.
    const auto nearOnly = [](std::int32_t method, bool atEnd) {
        return atEnd ? (method == 0 || method == 13 || method == 25) : method == 26;
    };
    for (const double c : {kC, -kC, 3.0}) {
        for (const Case& entry : Cases()) {
            SCOPED_TRACE(entry.name);
            const double start = getEaseValue(entry.method, 0, kB, c, kD);
            const double end = getEaseValue(entry.method, kD, kB, c, kD);
            if (nearOnly(entry.method, false))
                EXPECT_NEAR(start, kB, 1e-9);
            else
                EXPECT_EQ(start, kB);
            if (nearOnly(entry.method, true))
                EXPECT_NEAR(end, kB + c, 1e-9);
            else
                EXPECT_EQ(end, kB + c) << "c = " << c;
            // Without a change the value stays put, the elastic curves too.
            for (int step = 0; step <= 10; ++step)
                EXPECT_EQ(getEaseValue(entry.method, kD * step / 10, kB, 0, kD), kB);
        }
    }
}

TEST(AKEasing, OperationsRoundInTheirFixedOrder)
{
    // (100 × 1) / 3 and 100 × (1 / 3) differ in the last bit.
    EXPECT_EQ(linearTween(1, 0, 100, 3), 100.0 / 3.0);
    EXPECT_NE(linearTween(1, 0, 100, 3), 100.0 * (1.0 / 3.0));
    // The default overshoot, 1.70158, stands in for -1.
    EXPECT_EQ(easeInBack(0.5, 0, 1, 1, -1), 0.25 * (((1.70158 + 1) * 0.5) - 1.70158));
    EXPECT_EQ(easeInBack(0.5, 0, 1, 1, 2), 0.25 * (((2.0 + 1) * 0.5) - 2)) << "a given overshoot is used";
}

TEST(AKEasing, EachBounceBeginsExactlyAtItsBound)
{
    // At each bound the rows on either side meet, apart from the last bit: the values are
    // those of the row that begins there (worked out separately).
    const double belowOne = std::nextafter(1.0, 0.0);
    EXPECT_EQ(easeOutBounce(0.36363636363636365, 0, 1, 1), belowOne);
    EXPECT_EQ(easeOutBounce(0.7272727272727273, 0, 1, 1), 1.0);
    EXPECT_EQ(easeOutBounce(0.9090909090909091, 0, 1, 1), 1.0);
}

TEST(AKEasing, TimesBeyondTheDurationGoOnAlongTheCurve)
{
    EXPECT_NEAR(easeOutQuad(1.2 * kD, 0, 100, kD), 96, 1e-9);
    EXPECT_TRUE(std::isnan(easeInCirc(1.01 * kD, 0, 100, kD)));
    EXPECT_TRUE(std::isnan(easeOutCirc(-0.01 * kD, 0, 100, kD)));
    EXPECT_LT(easeInQuad(-0.5 * kD, 0, -100, kD), 0);
}

TEST(AKEasing, AZeroDurationGivesWhatIeeeArithmeticGives)
{
    for (const Case& entry : Cases()) {
        SCOPED_TRACE(entry.name);
        const double value = getEaseValue(entry.method, 0, kB, kC, 0);
        switch (entry.method) {
        case 16: case 18: case 22: case 23: case 24:
            EXPECT_EQ(value, kB) << "the test of t = 0 comes first";
            break;
        case 17:
            EXPECT_EQ(value, kB + kC) << "the test of t = d comes first";
            break;
        default:
            EXPECT_TRUE(std::isnan(value)) << value;
        }
    }
    EXPECT_TRUE(std::isinf(easeInQuad(1, 0, 100, 0)));
    // A period of 0 given to easeInElastic is used as it is.
    EXPECT_TRUE(std::isnan(easeInElastic(0.5 * kD, 0, 100, kD, 0, 0)));
    EXPECT_TRUE(std::isfinite(easeOutElastic(0.5 * kD, 0, 100, kD, 0, -1)));
}

TEST(AKEasing, TheDispatcherAnswersZeroForUnknownMethods)
{
    for (const std::int32_t method : {-1, 31, 32, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()})
        for (const double t : {0.0, 0.5 * kD, kD})
            EXPECT_EQ(getEaseValue(method, t, 7, 100, kD), 0.0) << "method " << method << " at " << t;
}

}  // namespace
