#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

// A length on paper, in millimetres. Every measure of the sheet data is one, so no routine has
// to guess whether a number is points, inches or millimetres.
class Length
{
public:
    constexpr Length() = default;

    static constexpr Length mm(double mm) { return Length(mm); }
    static constexpr Length pt(double pt) { return Length(pt * MmPerPoint); }
    static constexpr Length in(double in) { return Length(in * 25.4); }

    constexpr double mm() const { return m_mm; }
    constexpr double pt() const { return m_mm / MmPerPoint; }

    constexpr Length operator+(Length other) const { return Length(m_mm + other.m_mm); }
    constexpr Length operator-(Length other) const { return Length(m_mm - other.m_mm); }
    constexpr Length operator-() const { return Length(-m_mm); }
    constexpr Length operator*(double factor) const { return Length(m_mm * factor); }
    constexpr Length operator/(double divisor) const { return Length(m_mm / divisor); }
    constexpr double operator/(Length other) const { return m_mm / other.m_mm; }
    constexpr Length &operator+=(Length other) { return *this = *this + other; }
    constexpr auto operator<=>(const Length &) const = default;

    // A PostScript point, the unit of a bare number in the templates.
    static constexpr double MmPerPoint = 25.4 / 72.0;

private:
    explicit constexpr Length(double mm) : m_mm(mm) {}
    double m_mm = 0;
};

// A length as the templates write it: a number and a unit of "pt", "in", "mm", "cm" or "pc"
// (a pica, 12 points), or a bare number, in points. Nothing for any other text, for a unit
// it does not know, and for a number that is not finite.
std::optional<Length> parseLength(QStringView text);

// Millimetres to one decimal, without a trailing ".0": "117", "119.5".
QString mmText(Length length);
