/*
 * Does decimal arithmetic on a 128-bit count of billionths, so 1.5 is held as 1,500,000,000.
 * Doubles and floats are printed as text first and then take the same path as written numbers,
 * through parse and shifted. Computed results pass through ofUnits, which clamps them, and the
 * other steps rely on that bound to stay within 128 bits. Multiplication, division and rounding
 * share one half-to-even division.
 */
#include "engine/values/Decimal.h"

#include "engine/values/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

using Wide = __int128;

constexpr Wide powerOfTen(int exponent) {
    Wide result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

// The limit of 10^37 units lies far enough below the 128-bit maximum, about 1.7 * 10^38, that two
// values can be added or a remainder doubled without overflow.
constexpr int kMostDigits = 28 + Decimal::kPlaces;
constexpr Wide kMostUnits = powerOfTen(kMostDigits);

Wide magnitude(Wide value) {
    return value < 0 ? -value : value;
}

// The division truncates, and twice the remainder against the divisor shows which side of the half
// it fell on: 5 / 2 stays 2, 7 / 2 goes from 3 to 4. The direction comes from the operands' signs,
// since a quotient of 0 has none: -3 / 4 gives -1.
Wide divideHalfEven(Wide dividend, Wide divisor) {
    const Wide quotient = dividend / divisor;
    const Wide excess = 2 * magnitude(dividend % divisor) - magnitude(divisor);
    if (excess < 0 || (excess == 0 && quotient % 2 == 0))
        return quotient;
    return quotient + ((dividend < 0) == (divisor < 0) ? 1 : -1);
}

/// a * b / divisor, exact unless the product needs more than 128 bits.
Wide scaled(Wide a, Wide b, Wide divisor) {
    Wide product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return divideHalfEven(product, divisor);
    // Gives up exactness for range. The clamp must precede the cast, which is undefined for a
    // value outside 128 bits.
    const auto limit = static_cast<long double>(kMostUnits);
    return static_cast<Wide>(std::clamp(static_cast<long double>(a) * b / divisor, -limit, limit));
}

template <class Integer>
Integer narrowed(Wide value) {
    using Limits = std::numeric_limits<Integer>;
    return static_cast<Integer>(std::clamp<Wide>(value, Limits::min(), Limits::max()));
}

/// The digits times a power of ten, rounded to a whole number. Nothing when that is too large.
std::optional<Wide> shifted(std::string digits, std::int64_t exponent) {
    digits.erase(0, digits.find_first_not_of('0'));
    // How many digits stand before the rounding point. For "25" and exponent -1 it is one: the 5
    // is an exact half, so the even 2 stays, while "35" gives 4. A negative count means less than
    // a tenth, which rounds to 0.
    const std::int64_t kept = std::ssize(digits) + exponent;
    if (digits.empty() || kept < 0)
        return 0;
    if (kept > kMostDigits)
        return std::nullopt;
    // Comes after the check against kMostDigits, so a huge exponent cannot make a huge string. The
    // one extra digit decides the rounding.
    digits.resize(std::max<std::size_t>(digits.size(), kept + 1), '0');
    Wide whole = 0;
    for (std::int64_t i = 0; i < kept; ++i)
        whole = whole * 10 + (digits[i] - '0');
    const bool exactlyHalf = digits[kept] == '5' && digits.find_first_not_of('0', kept + 1) == digits.npos;
    return whole + (exactlyHalf ? whole % 2 : digits[kept] >= '5');
}

} // namespace

Decimal Decimal::ofUnits(Units units) {
    Decimal result;
    result.units = std::clamp(units, -kMostUnits, kMostUnits);
    return result;
}

Decimal Decimal::fromDouble(double value) {
    if (std::isnan(value))
        return {};
    // Infinity and numbers too large for parse end at the limit with their own sign.
    return parse(fmt::to_string(value)).value_or(ofUnits(value < 0 ? -kMostUnits : kMostUnits));
}

Decimal Decimal::fromFloat(float value) {
    // Printed as a float, because widening 0.1f to double first would give 0.10000000149011612.
    const auto exact = parse(fmt::to_string(value));
    return exact ? *exact : fromDouble(value);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::string digits = trim(text);
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+'))
        digits.erase(0, 1);
    // The count is in billionths, so the exponent starts at nine: "1.25e2" becomes the digits 125
    // with 9 + 2 - 2 = 9.
    std::int64_t exponent = kPlaces;
    if (const auto mark = digits.find_first_of("eE"); mark != digits.npos) {
        const auto written = parseInt(digits.substr(mark + 1));
        if (!written)
            return std::nullopt;
        exponent += *written;
        digits.erase(mark);
    }
    if (const auto point = digits.find('.'); point != digits.npos) {
        digits.erase(point, 1);
        exponent -= static_cast<std::int64_t>(digits.size() - point);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != digits.npos)
        return std::nullopt;
    const auto count = shifted(std::move(digits), exponent);
    return count ? std::optional(ofUnits(negative ? -*count : *count)) : std::nullopt;
}

std::string Decimal::toString() const {
    const Wide size = magnitude(units);
    std::string text = fmt::format("{}{}", units < 0 ? "-" : "", size / kUnitsPerOne);
    if (!isWhole()) {
        // Padded to nine digits, or 0.05 would lose its leading zero.
        text += fmt::format(".{:0{}}", static_cast<int>(size % kUnitsPerOne), kPlaces);
        text.erase(text.find_last_not_of('0') + 1);
    }
    return text;
}

double Decimal::toDouble() const {
    return static_cast<double>(static_cast<long double>(units) / kUnitsPerOne);
}

int Decimal::toInt() const {
    return narrowed<int>(units / kUnitsPerOne);
}

std::int64_t Decimal::toInt64() const {
    return narrowed<std::int64_t>(units / kUnitsPerOne);
}

Decimal Decimal::round(int places) const {
    const Wide step = powerOfTen(kPlaces - std::clamp(places, 0, kPlaces));
    return ofUnits(divideHalfEven(units, step) * step);
}

Decimal Decimal::floor() const {
    return units < 0 && !isWhole() ? truncate() - 1 : truncate();
}

Decimal operator*(Decimal a, Decimal b) {
    return Decimal::ofUnits(scaled(a.units, b.units, Decimal::kUnitsPerOne));
}

Decimal operator/(Decimal a, Decimal b) {
    if (b == 0)
        throw std::domain_error("a decimal was divided by zero");
    return Decimal::ofUnits(scaled(a.units, Decimal::kUnitsPerOne, b.units));
}

Decimal operator%(Decimal a, Decimal b) {
    if (b == 0)
        throw std::domain_error("a decimal was divided by zero");
    // Both counts have the same scale, so no rescaling is needed. The sign follows the dividend:
    // -5.5 % 2 is -1.5.
    return Decimal::ofUnits(a.units % b.units);
}

int roundHalfEven(double value) {
    using Limits = std::numeric_limits<int>;
    // Not-a-number is caught first because clamping would let it through to the cast.
    return std::isnan(value)
               ? 0
               : static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

double roundHalfEven(double value, int places) {
    const double scale = std::pow(10.0, places);
    return std::nearbyint(value * scale) / scale;
}

} // namespace engine
