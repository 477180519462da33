/*
 * Works out the FPA Mk II summary of one project and stores it as the only row of Report_fpa2.
 * fpa2_summary reads the project's tqvep_fpamk2 transactions in seq order and folds each into
 * Counts through add_transaction. It then reads the first productivity and the first tqvep_tcaf
 * row and hands everything to result and store. Several intermediate values pass through float and
 * are rounded half to even, so the stored figures depend on that exact order of conversions.
 * summary::Statement wraps one prepared forward-only query that throws db::Error when prepare or
 * exec fails.
 */
#include "estimation/fpa2_summary.h"

#include <QSqlError>
#include <QSqlQuery>
#include <charconv>
#include <cstdlib>
#include <string>

#include "common/numbers.h"
#include "data/db.h"

namespace summary {

// Preparing here makes a bad statement fail at construction, so run only reports execution errors.
Statement::Statement(const QSqlDatabase& cn, const QString& sql) : q_(cn) {
  q_.setForwardOnly(true);
  if (!q_.prepare(sql)) throw db::Error(q_.lastError().text());
}

// Returns the same query object each time, so its rows must be read before the next run
// re-executes it.
QSqlQuery& Statement::run(const QVariantList& params) {
  for (const QVariant& p : params) q_.addBindValue(p);
  if (!q_.exec()) throw db::Error(q_.lastError().text());
  return q_;
}

}  // namespace summary

namespace {

// An entity-reference column counts when it holds something other than an empty text or 0.
bool holds(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return false;
  // Text is trimmed and counts unless it is empty or parses as a number equal to zero: " 0.0 " and
  // "" do not count, "abc" does.
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString().trimmed();
    bool is_number = false;
    const double d = t.toDouble(&is_number);
    return !t.isEmpty() && !(is_number && d == 0.0);
  }
  // Other types count when numbers::value gives anything but 0.
  return numbers::value(v) != 0.0;
}

// Total degree of influence from the twenty characteristics starting at column `first`: four
// groups of 14, 2, 2 and 2, the running total kept at 32-bit precision after each group.
float total_influence(const QSqlQuery& row, int first) {
  // Sums the half-open range [from, to) of characteristics in double, offset by `first`.
  auto sum = [&row, first](int from, int to) {
    double s = 0;
    for (int i = from; i < to; ++i) s += numbers::value(row.value(first + i));
    return s;
  };
  // Each group sum is added in double and narrowed back to float, so rounding to float happens
  // four times; with every characteristic at 3 the groups give 42, 6, 6 and 6, and tdi ends at 60.
  float tdi = static_cast<float>(sum(0, 14));
  tdi = static_cast<float>(double(tdi) + sum(14, 16));
  tdi = static_cast<float>(double(tdi) + sum(16, 18));
  tdi = static_cast<float>(double(tdi) + sum(18, 20));
  return tdi;
}

}  // namespace

namespace fpa2 {

// add_transaction relies on this order: the entity references at first+0..9, Ni at first+10 and No
// at first+11.
const QLatin1String kTransactionColumns(
    "fqv_ep_etr1, fqv_ep_etr2, fqv_ep_etr3, fqv_ep_etr4, fqv_ep_etr5, fqv_ep_etr6, fqv_ep_etr7, "
    "fqv_ep_etr8, fqv_ep_etr9, fqv_ep_etr10, fqv_ep_idets, fqv_ep_odets");

const QLatin1String kTcafColumns(
    "fqv_ep_data_comm, fqv_ep_distri_data_proc, fqv_ep_performance, fqv_ep_trans_rate, "
    "fqv_ep_config, fqv_ep_old, fqv_ep_eue, fqv_ep_ou, fqv_ep_complex_proc, fqv_ep_reuse, "
    "fqv_ep_inst_ease, fqv_ep_ops_ease, fqv_ep_multi_sites, fqv_ep_facil_chng, fqv_ep_security, "
    "fqv_ep_docs, fqv_ep_third, fqv_ep_usr_defs, fqv_ep_other_apps, fqv_ep_trg_needs");

// Ne counts the entity references that hold a value; Ni and No are whole totals, each running
// total rounded (halves to even) after every transaction.
void add_transaction(Counts& c, const QSqlQuery& row, int first) {
  // Each of the ten references that holds a value adds 1, so one row adds 0 to 10 to Ne.
  for (int i = 0; i < 10; ++i)
    if (holds(row.value(first + i))) ++c.etrs;
  // With idets at 4, a row with 2.5 gives 6.5, which rounds to 6; a further 1.5 gives 7.5, which
  // rounds to 8.
  c.idets =
      qint64(numbers::round_half_even(double(c.idets) + numbers::value(row.value(first + 10)), 0));
  c.odets =
      qint64(numbers::round_half_even(double(c.odets) + numbers::value(row.value(first + 11)), 0));
}

double tcaf(const QSqlQuery& row, int first) {
  // With a TDI of 60: 0.65 + 0.3 gives 0.95, stored as the float 0.949999988, which rounds to 0.95
  // at 3 decimals.
  const float adjusted = static_cast<float>(0.65 + 0.005 * double(total_influence(row, first)));
  return numbers::round_half_even(double(adjusted), 3);
}

Fpa2Result result(const Counts& c, const QVariant& prod, std::optional<double> factor) {
  Fpa2Result r;
  r.etrs = c.etrs;
  r.idets = c.idets;
  r.odets = c.odets;
  r.prod = prod;
  // A null or zero productivity is replaced by 0.65 as the divisor, so pd never divides by zero;
  // r.prod still keeps the value as stored.
  float p = static_cast<float>(numbers::value(prod));
  if (prod.isNull() || p == 0.0f) p = 0.65f;
  r.tcaf = factor ? *factor : 0.65;
  // With Ne 10, Ni 20, No 30 and a TCAF of 0.95: 16.6 + 11.6 + 7.8 = 36, and 36 × 0.95 gives an
  // FPI of 34.2, narrowed to float.
  r.fpi = static_cast<float>(
      r.tcaf * (1.66 * double(r.etrs) + 0.58 * double(r.idets) + 0.26 * double(r.odets)));
  // With FPI 34.2 and a null productivity: 34.2 / 0.65 = 52.615…, which rounds to 52.62.
  r.pd = numbers::round_half_even(double(static_cast<float>(double(r.fpi) / double(p))), 2);
  return r;
}

void store(const QSqlDatabase& cn, const QVariant& project_id, const Fpa2Result& r) {
  // Every row is deleted, not just this project's, so Report_fpa2 ends up holding this single row.
  db::run(cn, QStringLiteral("delete from Report_fpa2"));
  // fpi goes through widen so the stored double is the float's short decimal, 34.2 rather than
  // 34.200000762939453.
  db::run(cn,
          QStringLiteral("insert into Report_fpa2 (fqv_ep_projid, fqv_ep_etrs, fqv_ep_idets, "
                         "fqv_ep_odets, fqv_ep_prod, fqv_ep_tcaf, fqv_ep_fpi, fqv_ep_pd) "
                         "values (?, ?, ?, ?, ?, ?, ?, ?)"),
          {project_id, r.etrs, r.idets, r.odets, r.prod, r.tcaf, widen(r.fpi), r.pd});
}

}  // namespace fpa2

// to_chars on a float writes the shortest text that reads back as that float; 32 characters are
// enough for any float in that form.
double widen(float v) {
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  // buf has no terminating null, so the text is copied into a string before strtod reads it as a
  // double.
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}

Fpa2Result fpa2_summary(const QSqlDatabase& cn, const QString& project_id) {
  fpa2::Counts c;
  QSqlQuery tx = db::run(cn,
                         QStringLiteral("select %1 from tqvep_fpamk2 where fqv_ep_proj_id = ? "
                                        "order by seq")
                             .arg(fpa2::kTransactionColumns),
                         {project_id});
  while (tx.next()) fpa2::add_transaction(c, tx, 0);

  // Only the first project row by seq supplies the productivity.
  const QVariant prod = db::scalar(cn,
                                   QStringLiteral("select fqv_ep_productivity from project "
                                                  "where fqv_ep_project_id = ? order by seq "
                                                  "limit 1"),
                                   {project_id});
  // factor stays empty when the project has no tqvep_tcaf row, and result then uses 0.65.
  std::optional<double> factor;
  QSqlQuery t = db::run(cn,
                        QStringLiteral("select %1 from tqvep_tcaf where fqv_ep_projectid = ? "
                                       "order by seq limit 1")
                            .arg(fpa2::kTcafColumns),
                        {project_id});
  if (t.next()) factor = fpa2::tcaf(t, 0);

  const Fpa2Result r = fpa2::result(c, prod, factor);
  fpa2::store(cn, project_id, r);
  return r;
}
