/*
 * Reads and writes the cost tables through db::run and db::scalar, with every value bound. The
 * costing columns of `project` are named once, in kCostingColumns, and read_stored takes them back
 * in that same order, so any select that includes the list at some column offset yields a Stored
 * from that offset. Each writer opens a db::Transaction, looks up the key of the target row with a
 * "first by order, limit 1" query, then updates that row or inserts one, and commits only at the
 * end. Where several rows share a name or description, only the lowest-ordered one is read or
 * written.
 */
#include "cost/cost_store.h"

#include <QSqlQuery>

#include "common/numbers.h"
#include "data/db.h"

namespace cost {

namespace {

// "fqv_ep_cost1, fqv_ep_cost2, ..." for the column stem `stem`.
QStringList numbered(const QString& stem) {
  // Suffixes run from 1 to kLines, so the stem "fqv_ep_qt" gives fqv_ep_qt1 through fqv_ep_qt10,
  // the same one-based names that save_costing builds with k + 1.
  QStringList out;
  for (int k = 1; k <= kLines; ++k) out << stem + QString::number(k);
  return out;
}

// An absent figure becomes a null QVariant, so an empty part of the report is passed as a null
// value rather than as 0.
QVariant value_of(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// The costing columns of `project`, in the order read_stored() takes them.
const QString kCostingColumns = [] {
  // 31 names in all: the cost per PD first, then ten descriptions, ten quantities and ten unit
  // rates; the offsets in read_stored rely on exactly this order.
  QStringList c{QStringLiteral("fqv_ep_pd_cost")};
  c << numbered(QStringLiteral("fqv_ep_cost")) << numbered(QStringLiteral("fqv_ep_qt"))
    << numbered(QStringLiteral("fqv_ep_utrt"));
  return c.join(QStringLiteral(", "));
}();

// `first` is the result column holding fqv_ep_pd_cost; with first = 2, line k's description is
// column 3 + k, its quantity 13 + k and its rate 23 + k.
Stored read_stored(const QSqlQuery& q, int first) {
  Stored s;
  s.pd_cost = q.value(first);
  for (int k = 0; k < kLines; ++k) {
    s.desc[k] = q.value(first + 1 + k);
    s.qty[k] = q.value(first + 1 + kLines + k);
    s.utrt[k] = q.value(first + 1 + 2 * kLines + k);
  }
  return s;
}

}  // namespace

// Rows come in item-number order, and the rate stays the stored QVariant, so a null rate is not
// turned into 0 here.
QList<Item> list_items(const QSqlDatabase& cn) {
  QList<Item> out;
  QSqlQuery q = db::run(cn, QStringLiteral("select fqv_ep_cst_itm_desc, fqv_ep_cst_itm_utrt "
                                           "from tqvep_cost_items order by fqv_ep_cst_itm_no"));
  while (q.next()) out.append({db::text(q, 0), q.value(1)});
  return out;
}

QStringList item_descriptions(const QSqlDatabase& cn) {
  QStringList out;
  QSqlQuery q = db::run(cn, QStringLiteral("select fqv_ep_cst_itm_desc from tqvep_cost_items order by fqv_ep_cst_itm_no"));
  while (q.next()) out << db::text(q, 0);
  return out;
}

// The item-number order with limit 1 picks the earliest of several items that share a description.
std::optional<QVariant> item_rate(const QSqlDatabase& cn, const QString& desc) {
  QSqlQuery q = db::run(cn,
                        QStringLiteral("select fqv_ep_cst_itm_utrt from tqvep_cost_items "
                                       "where fqv_ep_cst_itm_desc = ? order by fqv_ep_cst_itm_no limit 1"),
                        {desc});
  if (!q.next()) return std::nullopt;
  return q.value(0);
}

void save_item(const QSqlDatabase& cn, const QString& desc, double rate) {
  db::Transaction tx(cn);
  // From here the key, not the description, addresses the row, so only the earliest of duplicate
  // descriptions gets the new rate.
  const QVariant row = db::scalar(cn,
                                  QStringLiteral("select fqv_ep_cst_itm_no from tqvep_cost_items where "
                                                 "fqv_ep_cst_itm_desc = ? order by fqv_ep_cst_itm_no limit 1"),
                                  {desc});
  // A null key means no row matched; the insert names no item number, leaving that column to the
  // table.
  if (row.isNull())
    db::run(cn,
            QStringLiteral("insert into tqvep_cost_items (fqv_ep_cst_itm_desc, fqv_ep_cst_itm_utrt) "
                           "values (?, ?)"),
            {desc, rate});
  else
    db::run(cn, QStringLiteral("update tqvep_cost_items set fqv_ep_cst_itm_utrt = ? where fqv_ep_cst_itm_no = ?"),
            {rate, row});
  tx.commit();
}

bool delete_item(const QSqlDatabase& cn, const QString& desc) {
  db::Transaction tx(cn);
  const QVariant row = db::scalar(cn,
                                  QStringLiteral("select fqv_ep_cst_itm_no from tqvep_cost_items where "
                                                 "fqv_ep_cst_itm_desc = ? order by fqv_ep_cst_itm_no limit 1"),
                                  {desc});
  // No matching row: the transaction is left without a commit and nothing is deleted.
  if (row.isNull()) return false;
  db::run(cn, QStringLiteral("delete from tqvep_cost_items where fqv_ep_cst_itm_no = ?"), {row});
  tx.commit();
  return true;
}

// Reads the reports connection, not the main one; the effort comes back as stored, possibly null,
// and nullopt only means no row.
std::optional<QVariant> summary_effort(const QSqlDatabase& reports, const QString& project_name) {
  QSqlQuery q = db::run(reports,
                        QStringLiteral("select fqvep_pd from Report_EstimationData "
                                       "where fqvep_prjname = ? order by seq limit 1"),
                        {project_name});
  if (!q.next()) return std::nullopt;
  return q.value(0);
}

// kCostingColumns is the whole select list here, so read_stored starts at column 0.
std::optional<Stored> load_costing(const QSqlDatabase& cn, const QString& project_name) {
  QSqlQuery q = db::run(cn,
                        QStringLiteral("select %1 from project where fqv_ep_project_name = ? "
                                       "order by seq limit 1")
                            .arg(kCostingColumns),
                        {project_name});
  if (!q.next()) return std::nullopt;
  return read_stored(q, 0);
}

std::optional<QString> project_id(const QSqlDatabase& cn, const QString& project_name) {
  QSqlQuery q = db::run(cn,
                        QStringLiteral("select fqv_ep_project_id from project where "
                                       "fqv_ep_project_name = ? order by seq limit 1"),
                        {project_name});
  if (!q.next()) return std::nullopt;
  return db::text(q, 0);
}

bool save_costing(const QSqlDatabase& cn, const QString& project_name, double pd_cost, const Lines& lines) {
  db::Transaction tx(cn);
  const QVariant row = db::scalar(cn,
                                  QStringLiteral("select seq from project where fqv_ep_project_name = ? "
                                                 "order by seq limit 1"),
                                  {project_name});
  if (row.isNull()) return false;
  // Assignments and values are built side by side in the same order: the cost per PD, then each
  // line's description, quantity and rate, then the seq key for the where clause, 32 values in
  // all.
  QStringList sets{QStringLiteral("fqv_ep_pd_cost = ?")};
  QVariantList values{pd_cost};
  for (int k = 0; k < kLines; ++k) {
    const QString n = QString::number(k + 1);
    sets << QStringLiteral("fqv_ep_cost%1 = ?, fqv_ep_qt%1 = ?, fqv_ep_utrt%1 = ?").arg(n);
    // A null description is written as an empty string; quantity and rate are stored as the
    // numeric reading numbers::val gives of their text.
    values << (lines[k].desc.isNull() ? QStringLiteral("") : lines[k].desc) << numbers::val(lines[k].qty) << numbers::val(lines[k].utrt);
  }
  values << row;
  db::run(cn, QStringLiteral("update project set %1 where seq = ?").arg(sets.join(QStringLiteral(", "))),
          values);
  tx.commit();
  return true;
}

std::optional<Printed> write_report_costing(const QSqlDatabase& cn, const QString& project_name) {
  db::Transaction tx(cn);
  Printed out;
  // With no company row the name stays a null QString, which the screen passes on as report
  // parameter 1.
  const QVariant company = db::scalar(
      cn, QStringLiteral("select fqv_ep_companyname from Tqvep_CompanyDetails order by seq limit 1"));
  out.company = company.isNull() ? QString() : company.toString();

  QSqlQuery q = db::run(cn,
                        QStringLiteral("select fqv_ep_project_id, fqv_ep_estime, %1 from project "
                                       "where fqv_ep_project_name = ? order by seq limit 1")
                            .arg(kCostingColumns),
                        {project_name});
  if (!q.next()) return std::nullopt;
  out.project_id = db::text(q, 0);
  // The costing columns start at index 2, after the project id and fqv_ep_estime, which report_row
  // takes as the effort.
  const ReportRow r = report_row(read_stored(q, 2), q.value(1));
  // Assigning an empty query ends the select before the writes below run on the same connection.
  q = QSqlQuery();

  // The report's columns in the order they are written.
  QStringList columns = numbered(QStringLiteral("fqv_ep_cost"));
  columns << numbered(QStringLiteral("fqv_ep_utrt")) << numbered(QStringLiteral("fqv_ep_qt"))
          << numbered(QStringLiteral("fqv_ep_amt"))
          << QStringList{QStringLiteral("fqv_ep_pd_cost"), QStringLiteral("fqv_ep_estime"),
                         QStringLiteral("fqv_ep_eff_cost"), QStringLiteral("fqv_ep_tot_cost")};
  // values must match `columns` one for one: 10 descriptions, 10 rates, 10 quantities, 10 amounts
  // and the four totals, 44 in all.
  QVariantList values;
  for (const QVariant& d : r.desc) values << d;
  for (const auto& v : r.utrt) values << value_of(v);
  for (const auto& v : r.qty) values << value_of(v);
  for (const auto& v : r.amt) values << value_of(v);
  values << value_of(r.pd_cost) << value_of(r.estime) << value_of(r.eff_cost) << value_of(r.tot_cost);

  const QVariant row = db::scalar(cn,
                                  QStringLiteral("select seq from Report_costing where "
                                                 "fqv_ep_project_id = ? order by seq limit 1"),
                                  {out.project_id});
  // First report for this project id: the id goes in front of both lists, and one "?" is made per
  // column, 45 here.
  if (row.isNull()) {
    columns.prepend(QStringLiteral("fqv_ep_project_id"));
    values.prepend(out.project_id);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    db::run(cn,
            QStringLiteral("insert into Report_costing (%1) values (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
  } else {
    // Joining with " = ?, " plus the template's last " = ?" gives "a = ?, b = ?, ..., z = ?"; the
    // seq key goes last to fill the where clause.
    values << row;
    db::run(cn,
            QStringLiteral("update Report_costing set %1 = ? where seq = ?")
                .arg(columns.join(QStringLiteral(" = ?, "))),
            values);
  }
  tx.commit();
  return out;
}

}  // namespace cost
