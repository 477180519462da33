/*
 * Holds a project estimate's costing rules as plain functions: rounding and formatting of amounts,
 * checks on typed or pasted quantity and rate text, and upkeep of a fixed array of kLines cost
 * lines. show_stored turns stored values into field texts with a running total. recalc_effort_cost
 * updates the cost of effort and the total from field texts. report_row builds optional figures,
 * where any missing input leaves the dependent product and the total missing.
 */
#include "cost/cost_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/numbers.h"

namespace cost {

// Rounds the 15-significant-digit decimal text, not the binary value. For example, 2.675 to 2
// decimals gives the digits 267500000000000, exp10 0 and cut 3. The dropped '5' raises 267 to 268,
// which is read back as 268e-2 = 2.68.
double round_half_away(double v, int decimals) {
  if (!std::isfinite(v) || v == 0.0) return v;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde+XX
  const std::string s(buf);
  const auto epos = s.find('e');
  const int exp10 = std::atoi(s.c_str() + epos + 1);
  const std::string digits = s.substr(0, 1) + s.substr(2, epos - 2);  // 15 significant digits
  const int cut = exp10 + 1 + decimals;  // index of the first digit dropped
  // Every significant digit is kept, so v is returned unchanged.
  if (cut >= static_cast<int>(digits.size())) return v;
  // The first dropped digit lies above the kept places. For example, 0.0004 to 2 decimals gives
  // exp10 -4 and cut -1, so the result is zero with v's sign.
  if (cut < 0) return 0.0 * v;
  std::string kept = digits.substr(0, cut);
  if (digits[cut] >= '5') {
    int k = static_cast<int>(kept.size()) - 1;
    while (k >= 0 && kept[k] == '9') kept[k--] = '0';
    // A carry through all nines adds a leading 1. For example, 9.996 keeps 999, which becomes 1000
    // and is read as 10.00. With cut 0, 0.005 becomes 1e-2.
    if (k >= 0) ++kept[k];
    else kept.insert(kept.begin(), '1');
  }
  // Reached when cut is 0 and the dropped digit is below 5, as with 0.004, which gives 0.
  if (kept.empty()) kept = "0";
  const double r = std::strtod((kept + "e" + std::to_string(-decimals)).c_str(), nullptr);
  return v < 0 ? -r : r;
}

QString amount_text(double v) {
  // Rounded first, the pattern's own rounding has nothing left to decide.
  return numbers::format(round_half_away(v, 2), u"#####.00");
}

QString stored_text(const QVariant& v, const QString& when_empty) {
  const double d = numbers::value(v);
  // Any value that reads as 0 gives when_empty, so a stored 0 shows the same as an empty field.
  return d == 0.0 ? when_empty : numbers::text(d);
}

QString effort_text(const QVariant& pd) {
  const double d = numbers::value(pd);
  // A non-zero effort is rounded to 2 decimals, with halves going to the even neighbour.
  return d == 0.0 ? QStringLiteral("0") : numbers::text(numbers::round_half_even(d, 2));
}

// A zero or missing stored cost per pd shows as 2500.
QString cost_per_pd_text(const QVariant& pd_cost) { return stored_text(pd_cost, QStringLiteral("2500")); }

// After trimming, only digits and at most one point are allowed. "12.5", ".5" and "7." pass; "-3",
// "1e3", "." and "1.2.3" fail.
bool is_number(QStringView text) {
  const QStringView t = text.trimmed();
  int digits = 0, points = 0;
  for (QChar c : t) {
    if (c >= u'0' && c <= u'9') ++digits;
    else if (c == u'.') ++points;
    else return false;
  }
  return digits > 0 && points <= 1;
}

// Backspace and digits always pass. A point passes only while the field has none.
bool accepts_key(QStringView field, QChar key) {
  if (key == u'\b') return true;
  if (key >= u'0' && key <= u'9') return true;
  return key == u'.' && !field.contains(u'.');
}

// Judges the whole field as it would read after the paste. Text with no digits, such as "" or ".",
// passes here.
bool accepts_paste(QStringView text_after_paste) {
  int points = 0;
  for (QChar c : text_after_paste) {
    if (c == u'.') ++points;
    else if (c < u'0' || c > u'9') return false;
  }
  return points <= 1;
}

bool is_blank(const QString& desc) { return desc.trimmed().isEmpty(); }

double amount(const Line& line) { return numbers::val(line.qty) * numbers::val(line.utrt); }

double project_cost(double cost_of_effort, const Lines& lines) {
  double total = cost_of_effort;
  for (const Line& l : lines) total += amount(l);
  return total;
}

// The checks run in this order, so only the first failure is reported. The rate is checked for
// blankness only, not as a number.
AddCheck check_add(const QString& item, const QString& qty, const QString& utrt, const Lines& lines) {
  if (item.trimmed().isEmpty()) return AddCheck::NoItem;
  if (qty.trimmed().isEmpty()) return AddCheck::QuantityBlank;
  if (!is_number(qty)) return AddCheck::QuantityNotNumber;
  if (utrt.trimmed().isEmpty()) return AddCheck::RateBlank;
  // A description of "0" counts as a line in use here.
  for (const Line& l : lines)
    if (is_blank(l.desc)) return AddCheck::Ok;
  return AddCheck::TenInUse;
}

// A line already holding the item is reused first, so adding an item again replaces its quantity
// and rate. Otherwise the first blank or "0" line is used. -1 means no line is free.
int target_line(const Lines& lines, const QString& item) {
  for (int k = 0; k < kLines; ++k)
    if (lines[k].desc == item) return k;
  for (int k = 0; k < kLines; ++k)
    if (is_blank(lines[k].desc) || lines[k].desc.trimmed() == QLatin1String("0")) return k;
  return -1;
}

void put_line(Lines& lines, const QString& item, const QString& qty, const QString& utrt) {
  const int k = target_line(lines, item);
  // With -1 the lines stay as they were.
  if (k >= 0) lines[k] = {item, qty, utrt};
}

// Clears every line whose description matches exactly, duplicates included.
void blank_lines(Lines& lines, const QString& desc) {
  for (Line& l : lines)
    if (l.desc == desc) l = {};
}

// One forward pass in which each blank line takes its successor's content. For example, A, blank,
// C becomes A, C, blank.
void close_up(Lines& lines) {
  for (int k = 0; k + 1 < kLines; ++k) {
    if (is_blank(lines[k].desc)) {
      lines[k] = lines[k + 1];
      lines[k + 1] = {};
    }
  }
  // A blank last line is cleared entirely, which drops any quantity or rate left with it.
  if (is_blank(lines[kLines - 1].desc)) lines[kLines - 1] = {};
}

// The cost of effort is effort times cost per pd, both read as text. For example, effort "10" with
// no stored cost uses 2500 and gives 25000. A line counts toward the total only when both its
// stored quantity and rate are non-zero; otherwise its amount shows "0".
Shown show_stored(const Stored& s, const QString& effort) {
  Shown out;
  out.cost_pd = cost_per_pd_text(s.pd_cost);
  const double cost_eff = numbers::val(effort) * numbers::val(out.cost_pd);
  out.cost_eff = numbers::text(cost_eff);
  double total = numbers::val(out.cost_eff);
  for (int k = 0; k < kLines; ++k) {
    out.lines[k].desc = s.desc[k].isNull() ? QString() : s.desc[k].toString();
    out.lines[k].qty = stored_text(s.qty[k], QString());
    out.lines[k].utrt = stored_text(s.utrt[k], QString());
    if (!out.lines[k].qty.isEmpty() && !out.lines[k].utrt.isEmpty()) {
      const double a = numbers::value(s.utrt[k]) * numbers::value(s.qty[k]);
      out.amounts[k] = numbers::text(a);
      total += a;
    } else {
      out.amounts[k] = QStringLiteral("0");
    }
  }
  out.total = numbers::text(total);
  return out;
}

EffortCost recalc_effort_cost(const QString& effort, const QString& cost_pd, const QString& cost_eff,
                              const QString& total) {
  // others is the old total minus the old cost of effort. For example, total 30000, cost_eff
  // 25000, effort 12 and cost 2500 give others 5000, eff 30000 and a new total of 35000.
  const double others = numbers::val(total) - numbers::val(cost_eff);
  const double eff = numbers::val(effort) * numbers::val(cost_pd);
  // Each figure is read back from its text, as the fields hold it.
  const QString eff_text = numbers::text(eff);
  return {eff_text, numbers::text(numbers::val(numbers::text(others)) + numbers::val(eff_text))};
}

namespace {

std::optional<double> number_of(const QVariant& v) {
  // Null, invalid and blank-text values count as missing, while "0" gives 0.
  if (v.isNull() || !v.isValid()) return std::nullopt;
  if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return std::nullopt;
  return numbers::value(v);
}

std::optional<double> times(std::optional<double> a, std::optional<double> b) {
  if (!a || !b) return std::nullopt;
  return *a * *b;
}

std::optional<double> plus(std::optional<double> a, std::optional<double> b) {
  if (!a || !b) return std::nullopt;
  return *a + *b;
}

}  // namespace

// A missing rate or quantity leaves that line's amount missing. A single missing amount or cost of
// effort leaves tot_cost missing.
ReportRow report_row(const Stored& s, const QVariant& estime) {
  ReportRow r;
  for (int k = 0; k < kLines; ++k) {
    r.desc[k] = s.desc[k].isNull() ? QVariant() : QVariant(s.desc[k].toString());
    r.utrt[k] = number_of(s.utrt[k]);
    r.qty[k] = number_of(s.qty[k]);
    r.amt[k] = times(r.utrt[k], r.qty[k]);
  }
  r.pd_cost = number_of(s.pd_cost);
  r.estime = number_of(estime);
  r.eff_cost = times(r.estime, r.pd_cost);
  // The total accumulates line by line, the cost of effort last.
  std::optional<double> total = r.amt[0];
  for (int k = 1; k < kLines; ++k) total = plus(total, r.amt[k]);
  r.tot_cost = plus(total, r.eff_cost);
  return r;
}

}  // namespace cost
