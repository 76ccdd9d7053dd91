#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An exact decimal number with nine places after the point, for coins and prices. Results beyond 10^28 stop there
/// rather than wrap, and so do conversions to integers.
class Decimal {
public:
    static constexpr int kPlaces = 9;

    constexpr Decimal() = default;
    template <std::integral Integer>
    constexpr Decimal(Integer whole) : units(static_cast<Units>(whole) * kUnitsPerOne) {}

    /// The shortest decimal that reads back as the value: 0.1 and 0.1f both give exactly 0.1. Not-a-number gives 0.
    static Decimal fromDouble(double value);
    static Decimal fromFloat(float value);
    /// Takes a sign, a point, an exponent and surrounding white space.
    static std::optional<Decimal> parse(std::string_view text);

    /// Without trailing zeros: "12", "-0.5".
    std::string toString() const;
    double toDouble() const;
    float toFloat() const { return static_cast<float>(toDouble()); }
    /// These two drop the fraction.
    int toInt() const;
    std::int64_t toInt64() const;

    bool isWhole() const { return units % kUnitsPerOne == 0; }
    /// Halves go to the even neighbour.
    Decimal round(int places = 0) const;
    Decimal truncate() const { return ofUnits(units - units % kUnitsPerOne); }
    Decimal floor() const;
    Decimal ceil() const { return -(-*this).floor(); }
    Decimal abs() const { return units < 0 ? -*this : *this; }

    Decimal operator-() const { return ofUnits(-units); }
    friend Decimal operator+(Decimal a, Decimal b) { return ofUnits(a.units + b.units); }
    friend Decimal operator-(Decimal a, Decimal b) { return ofUnits(a.units - b.units); }
    friend Decimal operator*(Decimal a, Decimal b);
    /// Dividing by zero throws std::domain_error.
    friend Decimal operator/(Decimal a, Decimal b);
    friend Decimal operator%(Decimal a, Decimal b);
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }
    friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

private:
    using Units = __int128;
    static constexpr Units kUnitsPerOne = 1'000'000'000;

    static Decimal ofUnits(Units units);

    Units units = 0;
};

/// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Stops at the ends of the range of int.
int roundHalfEven(double value);
double roundHalfEven(double value, int places);

} // namespace engine
