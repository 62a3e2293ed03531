/*
 * Splits the magnitude into whole part and fraction, rounds the fraction to the wanted places, and
 * joins sign, whole digits and fraction digits.
 */
#include "log/FormatDecimal.h"

#include <cmath>
#include <cstdio>

CString FormatDecimal(double value, int digits)
{
    // This also catches -0.0, which therefore gets no sign.
    if (value == 0.0)
        return "0";
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0.0 ? "-inf" : "inf");

    const double magnitude = value < 0.0 ? value * -1.0 : value;
    double integerPart = std::floor(magnitude);
    const double fraction = magnitude - integerPart;

    // 10^22 is the largest power of ten a double holds exactly.
    if (digits > 22)
        digits = 22;

    CString fractionText;
    if (digits > 0 && fraction > 0.0) {
        const double scale = std::pow(10.0, digits);
        const double scaled = fraction * scale;
        double rounded = (scaled - std::floor(scaled) >= 0.5) ? std::ceil(scaled) : std::floor(scaled);
        // The fraction may round up to a whole: 1.996 with 2 digits scales to about 99.6, rounds
        // to 100, and becomes "2.00".
        if (rounded == scale) {
            integerPart += 1.0;
            rounded = 0.0;
        }
        fractionText.assign(static_cast<std::size_t>(digits) + 1, '0');
        fractionText[0] = '.';
        // Digits are filled in from the right, so leading zeros stay: a rounded 5 with 2 digits
        // gives ".05".
        for (int i = digits; i >= 1; --i) {
            const double digit = std::fmod(rounded, 10.0);
            fractionText[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(digit));
            rounded = std::floor(rounded / 10.0);
        }
    }

    // The exact decimal form of the whole number (no point, so no locale
    // enters); nothing at all when it is 0.
    CString integerText;
    if (integerPart >= 1.0) {
        // The largest finite double has 309 digits before the point, which fit here with the
        // terminator.
        char buffer[320];
        const int length = std::snprintf(buffer, sizeof buffer, "%.0f", integerPart);
        integerText.assign(buffer, static_cast<std::size_t>(length));
    }

    CString result;
    if (value < 0.0)
        result += '-';
    result += integerText;
    result += fractionText;
    return result;
}
