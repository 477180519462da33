#pragma once
// Reading numbers from screen texts and turning numbers into the texts the screens show.
#include <QString>
#include <QStringView>
#include <QVariant>

namespace numbers {

// The number formed by the leading characters of a text: leading blanks skipped,
// "." as decimal separator, an optional sign and exponent; empty or non-numeric reads 0.
double val(QStringView text);

// A stored value read as a number: numbers as they are, texts by their leading number,
// missing or other values 0.
double value(const QVariant& v);

// Shortest general form: 15 significant digits for 64-bit values, 7 for 32-bit ones,
// trailing zeros dropped, no thousands separator.
QString text(double v);
QString text(float v);

// Rounds to `decimals` places, halves to the even neighbour. The decision is taken on the
// value's 15-digit decimal form, so 0.125 -> 0.12 and 2.675 -> 2.68.
double round_half_even(double v, int decimals);
namespace detail {
// The same, always through the 15-digit decimal form.
double round_half_even_by_digits(double v, int decimals);
}  // namespace detail

// Display patterns such as "0.##" and "#####.00": '0' is a digit always shown, '#' one
// shown only when significant; the point stays even when no decimals follow ("1.").
QString format(double v, QStringView pattern);

}  // namespace numbers
