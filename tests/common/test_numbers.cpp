/*
 * Checks the numbers helpers: reading the leading number of a text, the shortest text of a double
 * or float, and half-even rounding with its bit-for-bit agreement with the digit-based version. It
 * also checks display patterns, reading stored dates back, and reading stored values of several
 * types.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/numbers.h"
#include "common/program_folder.h"

namespace {

TEST(Numbers, ReadsTheLeadingNumber) {
  // Reading stops at the first character that cannot continue a number, so "1.5.3" gives 1.5 and
  // "1e" gives 1; a blank between the sign and the digits gives 0.
  const struct { const char* text; double v; } cases[] = {
      {"", 0},        {"abc", 0},    {"  12", 12},     {"12abc", 12},   {"1.5.3", 1.5},
      {".5", 0.5},    {"-2.25", -2.25}, {"+3", 3},     {"1e3", 1000},   {"1e", 1},
      {"0.125", 0.125}, {" - 1", 0},  {".", 0},        {"7 8", 7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numbers::val(QString::fromUtf8(c.text)), c.v) << c.text;
}

TEST(Numbers, ShortestText) {
  const struct { double v; const char* t; } cases64[] = {
      {0, "0"}, {1, "1"}, {0.5, "0.5"}, {49.995, "49.995"}, {0.1 + 0.2, "0.3"},
      {-1.25, "-1.25"}, {1e16, "1E+16"}, {0.00001, "1E-05"}, {123456789012345.0, "123456789012345"},
  };
  for (const auto& c : cases64) EXPECT_EQ(numbers::text(c.v).toStdString(), c.t);
  // Floats print as their short decimal rather than as the widened double, so 0.1f gives "0.1".
  EXPECT_EQ(numbers::text(0.1f).toStdString(), "0.1");
  EXPECT_EQ(numbers::text(1.3f).toStdString(), "1.3");
  EXPECT_EQ(numbers::text(123.4567f).toStdString(), "123.4567");
}

TEST(Numbers, RoundsHalvesToEven) {
  // The exact halves 0.125 and -0.125 go to the even 0.12 and -0.12, while 2.675, stored just
  // below the half, still gives 2.68 because rounding works on the 15-digit decimal form.
  const struct { double v; int d; double r; } cases[] = {
      {0.125, 2, 0.12}, {0.375, 2, 0.38}, {2.5, 0, 2}, {3.5, 0, 4}, {2.675, 2, 2.68},
      {1.0049, 2, 1.0}, {3.12, 4, 3.12}, {0.96000001, 4, 0.96}, {-0.125, 2, -0.12},
      {9.995, 2, 10.0}, {0.0001, 2, 0}, {12.5, 2, 12.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numbers::round_half_even(c.v, c.d), c.r) << c.v;
}

// The quick way round agrees to the bit with the 15-digit decimal form, halves and the
// values just beside them included.
TEST(Numbers, RoundingAgreesWithTheDecimalForm) {
  // Steps of 97 across plus and minus 200000, with nudges onto halves and their neighbours and
  // four scales, give about 920,000 cases; the sign bit is compared as well, so 0 and -0 must
  // agree.
  for (int d = 0; d <= 6; ++d)
    for (long long n = -200000; n <= 200000; n += 97)
      for (double nudge : {0.0, 1e-12, -1e-12, 0.5, 0.4999999, 0.5000001, 0.25, 0.75}) {
        for (double unit : {1e-3, 0.37e-2, 1.0, 13.7}) {
          const double v = (double(n) + nudge) * unit * std::pow(10.0, -d);
          const double quick = numbers::round_half_even(v, d);
          const double digits = numbers::detail::round_half_even_by_digits(v, d);
          ASSERT_TRUE(quick == digits && std::signbit(quick) == std::signbit(digits))
              << v << " to " << d << ": " << quick << " against " << digits;
        }
      }
}

TEST(Numbers, DisplayPatterns) {
  // The "0.##" pattern keeps the point even with no decimals, giving "1.", and "#####.00" drops
  // the leading zero, giving ".50".
  const struct { double v; const char* pattern; const char* t; } cases[] = {
      {1, "0.##", "1."},        {0.5, "0.##", "0.5"},    {0.25, "0.##", "0.25"},
      {0.125, "0.##", "0.12"},  {0, "0.##", "0."},       {12.3456, "0.##", "12.35"},
      {0.5, "#####.00", ".50"}, {1234.5, "#####.00", "1234.50"}, {0, "#####.00", ".00"},
      {-2.5, "0.##", "-2.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(numbers::format(c.v, QString::fromUtf8(c.pattern)).toStdString(), c.t) << c.v;
}

TEST(Dates, StoredDatesReadBack) {
  const struct { const char* stored; QDate d; } cases[] = {
      {"2026-03-09", QDate(2026, 3, 9)}, {" 1912-06-23 ", QDate(1912, 6, 23)},
      {"3/9/26", QDate(2026, 3, 9)},     {"", QDate()},
      {"soon", QDate()},
  };
  for (const auto& c : cases) EXPECT_EQ(dates::from_store(QString::fromUtf8(c.stored)), c.d) << c.stored;
}

}  // namespace

namespace {

TEST(Numbers, ReadsStoredValues) {
  // Null, non-numeric and list values read as 0, and text reads as its leading number.
  const struct { QVariant v; double r; } cases[] = {
      {QVariant(), 0},          {QVariant(2.5), 2.5}, {QVariant(7), 7},
      {QVariant(" 1.5x"), 1.5}, {QVariant("abc"), 0}, {QVariant(QStringList{"1"}), 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numbers::value(c.v), c.r) << c.v.toString().toStdString();
}

}  // namespace
