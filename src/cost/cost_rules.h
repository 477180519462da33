#pragma once
// The costing of a project: the effort priced per person day plus up to ten other cost lines,
// each a cost item with a quantity and a unit rate. Rules only; the screens show the results.
#include <QString>
#include <QStringView>
#include <QVariant>
#include <array>
#include <optional>

namespace cost {

constexpr int kLines = 10;

// A cost line as the list shows it: three texts, empty for a line not in use.
struct Line {
  QString desc, qty, utrt;
  bool operator==(const Line&) const = default;
};
using Lines = std::array<Line, kLines>;

// Numbers --------------------------------------------------------------------------------------

// Rounds to `decimals` places, halves away from zero. The decision is taken on the value's
// 15-digit decimal form, so 1.005 -> 1.01 and -0.125 -> -0.13.
double round_half_away(double v, int decimals);

// The "#####.00" pattern of amounts and unit rates: no thousands separator, exactly two
// decimals, no digit before the point below 1 (.50, .00), halves away from zero.
QString amount_text(double v);

// A stored number in its plain form; null or zero gives `when_empty`.
QString stored_text(const QVariant& v, const QString& when_empty);

// The effort shown for a project: the summary's effort rounded to 2 decimals, halves to the
// even neighbour (10.125 -> 10.12, 10.375 -> 10.38); "0" when it is null or zero.
QString effort_text(const QVariant& pd);

// The cost per PD shown for a project: the stored one, 2500 when it is null or zero.
QString cost_per_pd_text(const QVariant& pd_cost);

// Digits with at most one decimal point and at least one digit, blanks around allowed.
bool is_number(QStringView text);

// Number fields: backspace, the digits and a point while `field` holds none pass; every other
// key is dropped.
bool accepts_key(QStringView field, QChar key);
// A paste is taken only when the field's text after it is digits with at most one point.
bool accepts_paste(QStringView text_after_paste);

// The cost lines --------------------------------------------------------------------------------

// A description that counts as blank: empty once blanks are removed.
bool is_blank(const QString& desc);

double amount(const Line& line);
// The cost of effort plus every line's quantity x unit rate.
double project_cost(double cost_of_effort, const Lines& lines);

// Why a line cannot be added or changed; Ok when it can. Checked in this order.
enum class AddCheck { Ok, NoItem, QuantityBlank, QuantityNotNumber, RateBlank, TenInUse };
AddCheck check_add(const QString& item, const QString& qty, const QString& utrt, const Lines& lines);

// The line that adding `item` writes: the first whose description is exactly `item`, else the
// first free one (blank, or "0" once blanks are removed); -1 when there is none.
int target_line(const Lines& lines, const QString& item);
// Adds the line or changes its quantity and rate (check_add first).
void put_line(Lines& lines, const QString& item, const QString& qty, const QString& utrt);

// Blanks every line whose description is exactly `desc`.
void blank_lines(Lines& lines, const QString& desc);
// One pass that moves each line after a blank one up by one place: one gap is closed per pass,
// a run of blank lines leaves a gap behind.
void close_up(Lines& lines);

// The figures of the screen ---------------------------------------------------------------------

// What the screen shows of a project's stored costing.
struct Stored {
  QVariant pd_cost;
  std::array<QVariant, kLines> desc, qty, utrt;
};
struct Shown {
  QString cost_pd, cost_eff, total;
  Lines lines;
  std::array<QString, kLines> amounts;  // plain form, "0" for a line without both numbers
};
// `effort` is the text of the effort field.
Shown show_stored(const Stored& s, const QString& effort);

// The cost of effort and the project cost after the cost per PD changed: the old cost of
// effort leaves the project cost, the new one joins it; the lines are not read.
struct EffortCost {
  QString cost_eff, total;
};
EffortCost recalc_effort_cost(const QString& effort, const QString& cost_pd, const QString& cost_eff,
                              const QString& total);

// The report row ------------------------------------------------------------------------------

// A project's saved costing as the cost report prints it. An empty value stays empty, and a
// product or sum with an empty part is empty.
struct ReportRow {
  std::array<QVariant, kLines> desc;
  std::array<std::optional<double>, kLines> utrt, qty, amt;
  std::optional<double> pd_cost, estime, eff_cost, tot_cost;
};
ReportRow report_row(const Stored& s, const QVariant& estime);

}  // namespace cost
