// The cost rules without a screen: number texts, the line rules and the report row.
#include <gtest/gtest.h>

#include "cost/cost_rules.h"

namespace {

using cost::Line;
using cost::Lines;

// Puts the given lines at indexes 0, 1, 2 and so on, and leaves every later line at its default
// value.
Lines make(std::initializer_list<Line> used) {
  Lines l;
  int k = 0;
  for (const Line& x : used) l[k++] = x;
  return l;
}

// Amounts are shown with two decimals, halves rounded away from zero, and no leading zero below 1.
// For example, 0.005 gives ".01", 2.675 gives "2.68" and -0.125 gives "-.13".
TEST(CostNumbers, AmountPatternRoundsHalvesAwayFromZero) {
  const struct {
    double v;
    const char* shown;
  } cases[] = {
      {0, ".00"},          {0.5, ".50"},          {12.5, "12.50"},     {1500, "1500.00"},
      {10.125, "10.13"},   {10.375, "10.38"},     {0.005, ".01"},      {0.00499, ".00"},
      {1.005, "1.01"},     {2.675, "2.68"},       {0.995, "1.00"},     {99999.995, "100000.00"},
      {123456.781, "123456.78"}, {300, "300.00"}, {-0.125, "-.13"},
  };
  for (const auto& c : cases) EXPECT_EQ(cost::amount_text(c.v), QString(c.shown)) << c.v;
}

// Effort rounds half to even and drops trailing zeros, so 10.125 gives "10.12". A null or zero
// value shows effort "0" and a cost per PD of "2500".
TEST(CostNumbers, EffortRoundsHalvesToEvenAndCostPerPdDefaults) {
  const struct {
    QVariant v;
    const char* effort;
    const char* cost_pd;
  } cases[] = {
      {QVariant(10.125), "10.12", "10.125"}, {QVariant(10.375), "10.38", "10.375"},
      {QVariant(), "0", "2500"},             {QVariant(0.0), "0", "2500"},
      {QVariant(3), "3", "3"},               {QVariant(12.5), "12.5", "12.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cost::effort_text(c.v), QString(c.effort)) << c.v.toString().toStdString();
    EXPECT_EQ(cost::cost_per_pd_text(c.v), QString(c.cost_pd)) << c.v.toString().toStdString();
  }
}

// is_number allows digits with at most one point and tolerates surrounding spaces, as " 7 " shows.
// accepts_paste is stricter about spaces but lets "" and "." through. Signs, exponents and
// fullwidth digits fail both checks.
TEST(CostNumbers, NumbersKeysAndPastes) {
  const struct {
    const char* text;
    bool number, paste;
  } cases[] = {
      {"12", true, true},   {"12.5", true, true}, {".5", true, true},     {"5.", true, true},
      {".", false, true},   {"", false, true},    {"1.2.3", false, false}, {"-5", false, false},
      {"1e3", false, false}, {"12a", false, false}, {" 7 ", true, false},  {"１２", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cost::is_number(QString::fromUtf8(c.text)), c.number) << c.text;
    EXPECT_EQ(cost::accepts_paste(QString::fromUtf8(c.text)), c.paste) << c.text;
  }
  // A second point is refused, while digits and backspace are accepted after the first point.
  EXPECT_TRUE(cost::accepts_key(u"12", u'.'));
  EXPECT_FALSE(cost::accepts_key(u"1.2", u'.'));
  EXPECT_TRUE(cost::accepts_key(u"1.2", u'7'));
  EXPECT_TRUE(cost::accepts_key(u"1.2", u'\b'));
  for (QChar c : QStringLiteral("a-+e ,"))
    EXPECT_FALSE(cost::accepts_key(u"1", c)) << QString(c).toStdString();
}

// check_add returns the first failing check in this order: item, blank quantity, quantity not a
// number, blank rate, then ten lines in use. A description of " 0 " counts as in use here,
// although put_line treats "0" as free.
TEST(CostLines, ChecksRunInOrder) {
  const Lines free = make({{"Printer", "1", "100"}});
  Lines full;
  for (int k = 0; k < cost::kLines; ++k) full[k] = {QStringLiteral("Item %1").arg(k), "1", "1"};
  Lines zero = full;
  zero[4].desc = QStringLiteral(" 0 ");  // "0" counts as a line in use here
  const struct {
    const char *item, *qty, *utrt;
    const Lines& lines;
    cost::AddCheck want;
  } cases[] = {
      {"", "", "", full, cost::AddCheck::NoItem},
      {"Paper", " ", "", full, cost::AddCheck::QuantityBlank},
      {"Paper", ".", "", full, cost::AddCheck::QuantityNotNumber},
      {"Paper", "2", " ", full, cost::AddCheck::RateBlank},
      {"Item 1", "2", "5", full, cost::AddCheck::TenInUse},  // even a change of a line in use
      {"Paper", "2", "5", zero, cost::AddCheck::TenInUse},
      {"Paper", "2", "5", free, cost::AddCheck::Ok},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cost::check_add(c.item, c.qty, c.utrt, c.lines), c.want) << c.item << "/" << c.qty;
}

// put_line overwrites the line whose description matches exactly, with letter case counting.
// Otherwise it uses the first free line, and a line whose description is empty or "0" counts as
// free.
TEST(CostLines, AddingTakesTheSameItemsLineOrTheFirstFreeOne) {
  Lines l = make({{"Printer", "1", "100"}, {"", "", ""}, {"0", "3", "4"}});
  cost::put_line(l, "Paper", "5", "2");
  EXPECT_EQ(l[1], Line({"Paper", "5", "2"}));
  cost::put_line(l, "Paper", "7", "2");  // the same item again: one line, the second quantity
  EXPECT_EQ(l[1], Line({"Paper", "7", "2"}));
  cost::put_line(l, "PRINTER", "2", "100");  // letter case counts
  EXPECT_EQ(l[2], Line({"PRINTER", "2", "100"}));  // a "0" line is free
  EXPECT_EQ(l[0], Line({"Printer", "1", "100"}));
}

// close_up moves the later lines up over one gap per pass. In the second example, two blank lines
// in a row leave one gap behind. `descs` joins the descriptions of all ten lines with commas.
TEST(CostLines, DeletingClosesUpOneGapPerPass) {
  const auto descs = [](const Lines& l) {
    QStringList out;
    for (const Line& x : l) out << x.desc;
    return out.join(u',');
  };
  Lines l = make({{"A", "1", "1"}, {"B", "1", "1"}, {"C", "1", "1"}, {"D", "4", "4"}, {"E", "5", "5"}});
  cost::blank_lines(l, "C");
  cost::close_up(l);
  EXPECT_EQ(descs(l), "A,B,D,E,,,,,,");
  EXPECT_EQ(l[2], Line({"D", "4", "4"}));
  EXPECT_EQ(l[4], Line());

  // Cancelled: nothing is blanked; a run of two blank lines leaves a gap behind.
  l = make({{"A", "1", "1"}, {"", "", ""}, {"", "", ""}, {"D", "4", "4"}});
  cost::close_up(l);
  EXPECT_EQ(descs(l), "A,,D,,,,,,,");

  // Every line of that description goes.
  l = make({{"A", "1", "1"}, {"B", "1", "1"}, {"A", "2", "2"}});
  cost::blank_lines(l, "A");
  cost::close_up(l);
  EXPECT_EQ(descs(l), "B,,,,,,,,,");
}

// The cost of effort is effort times cost per PD: 3 × 200 = 600. The total is 600 + 2 × 150 = 900.
// A line with an empty description shows as a blank Line with the amount "0".
TEST(CostFigures, LoadedCostingAndTheCostPerPdChange) {
  cost::Stored s;
  s.pd_cost = 200;
  s.desc[0] = QStringLiteral("Printer");
  s.qty[0] = 2.0;
  s.utrt[0] = 150.0;
  for (int k = 1; k < cost::kLines; ++k) {
    s.desc[k] = QString("");
    s.qty[k] = 0.0;
    s.utrt[k] = 0.0;
  }
  const cost::Shown shown = cost::show_stored(s, "3");
  EXPECT_EQ(shown.cost_pd, "200");
  EXPECT_EQ(shown.cost_eff, "600");
  EXPECT_EQ(shown.total, "900");
  EXPECT_EQ(shown.lines[0], Line({"Printer", "2", "150"}));
  EXPECT_EQ(shown.amounts[0], "300");
  EXPECT_EQ(shown.lines[1], Line());
  EXPECT_EQ(shown.amounts[1], "0");

  // The new total keeps the line amounts: 900 − 600 + 3 × 250 = 1050.
  const cost::EffortCost c = cost::recalc_effort_cost("3", "250", shown.cost_eff, shown.total);
  EXPECT_EQ(c.cost_eff, "750");
  EXPECT_EQ(c.total, "1050");

  // Nothing stored: 2500 per PD; no effort gives no cost of effort.
  const cost::Shown empty = cost::show_stored(cost::Stored{}, "0");
  EXPECT_EQ(empty.cost_pd, "2500");
  EXPECT_EQ(empty.cost_eff, "0");
  EXPECT_EQ(empty.total, "0");
}

// Each amount is qty × utrt (3 × 50 = 150). The cost of effort is 4 × 200 = 800, and the total is
// 950.
TEST(CostReport, RowOfASavedAndOfAnUnsavedCosting) {
  cost::Stored s;
  s.pd_cost = 200.0;
  for (int k = 0; k < cost::kLines; ++k) {
    s.desc[k] = QString("");
    s.qty[k] = 0.0;
    s.utrt[k] = 0.0;
  }
  s.desc[0] = QStringLiteral("Paper");
  s.qty[0] = 3.0;
  s.utrt[0] = 50.0;
  cost::ReportRow r = cost::report_row(s, 4.0);
  EXPECT_EQ(r.amt[0], 150.0);
  for (int k = 1; k < cost::kLines; ++k) EXPECT_EQ(r.amt[k], 0.0) << k;
  EXPECT_EQ(r.eff_cost, 800.0);
  EXPECT_EQ(r.tot_cost, 950.0);
  EXPECT_EQ(r.desc[0].toString(), "Paper");

  // Never saved: empty lines, empty amounts and total; the cost of effort when both are there.
  cost::Stored never;
  never.pd_cost = 100.0;
  r = cost::report_row(never, 2.5);
  EXPECT_TRUE(r.desc[3].isNull());
  EXPECT_FALSE(r.qty[3] || r.utrt[3] || r.amt[3] || r.tot_cost);
  EXPECT_EQ(r.eff_cost, 250.0);
  EXPECT_FALSE(cost::report_row(never, QVariant()).eff_cost);
}

}  // namespace
