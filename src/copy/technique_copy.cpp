/*
 * Copies one project's estimate into another in SQL. A fixed table of rules gives each technique
 * table its project-id column and copy kind, and copy_technique walks the tables that
 * estimation::technique lists, in order. Most tables take a single insert-select; task tables go
 * row by row so their average is recomputed; positional tables take column names from the live
 * table definition. The project row's estimate columns are copied with one row-value update.
 * Identifiers are quoted in lower case, and ids are bound as parameters.
 */
#include "copy/technique_copy.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>

#include "common/numbers.h"
#include "data/db.h"
#include "estimation/techniques.h"

namespace techcopy {

namespace {

enum class Kind {
  Rows,       // every source row, the listed columns by name
  SingleRow,  // the source's first row only
  Positions,  // every source row, the columns at positions first..last
  Tasks,      // every source row, the listed columns, the average computed anew
};

// table and id are the stored table and its project-id column. columns serves Rows, SingleRow and
// Tasks. first..last, inclusive zero-based positions, serve Positions only.
struct Rule {
  const char* table;
  const char* id;
  Kind kind;
  QStringList columns;
  int first = 0, last = -1;
};

// numbered("fqv_ep_cost", 3) gives fqv_ep_cost1, fqv_ep_cost2, fqv_ep_cost3. An n of 0 or less
// gives an empty list.
QStringList numbered(const QString& stem, int n) {
  QStringList out;
  for (int i = 1; i <= n; ++i) out << stem + QString::number(i);
  return out;
}

// Built once, on the first call. rule() searches it front to back, so the first entry whose name
// matches wins.
const QList<Rule>& rules() {
  static const QList<Rule> r = {
      {"Tqvep_Obj", "fqv_ep_Prj_id", Kind::Rows,
       {"fqv_ep_obj_module", "fqv_ep_obj_Name", "fqv_ep_obj_type", "fqv_ep_complexity",
        "fqv_ep_reuse"}},
      {"Tqvep_task_values", "fqv_ep_project_id", Kind::Tasks,
       {"fqv_ep_task_module", "fqv_ep_task_name", "fqv_ep_phase_name", "fqv_ep_optimistic",
        "fqv_ep_mostlikely", "fqv_ep_pessimistic"}},
      {"tqvep_usecase_list", "fqv_ep_project_id", Kind::Rows,
       {"fqv_ep_use_module", "fqv_ep_Usecase_Desc", "fqv_ep_Usecase_Type", "fqv_ep_complexity",
        "fqv_ep_actors_simple", "fqv_ep_actors_average", "fqv_ep_actors_complex",
        "fqv_ep_productivity"}},
      {"tqvep_tf", "fqv_ep_project_id", Kind::SingleRow,
       {"fqv_ep_distri_sys", "fqv_ep_resp_adj", "fqv_ep_eue", "fqv_ep_compl_proc",
        "fqv_ep_reuse_code", "fqv_ep_easy_install", "fqv_ep_easy_use", "fqv_ep_portable",
        "fqv_ep_easy_change", "fqv_ep_concurrent", "fqv_ep_secuirity", "fqv_ep_third_parties",
        "fqv_ep_spl_training"}},
      {"tqvep_ef", "fqv_ep_project_id", Kind::SingleRow,
       {"fqv_ep_rup", "fqv_ep_app_exp", "fqv_ep_ooe", "fqv_ep_lac", "fqv_ep_motivation",
        "fqv_ep_stable_req", "fqv_ep_ptw", "fqv_ep_dpl"}},
      {"Report_UseCase", "Project_Id", Kind::Positions, {}, 1, 14},
      {"tqvep_component", "fqv_ep_projectid", Kind::Rows,
       {"fqv_ep_comp_module", "fqv_ep_comp_desc", "fqv_ep_comp_type", "fqv_ep_comp_complexity"}},
      {"tqvep_VAF", "fqv_ep_projectid", Kind::SingleRow,
       {"fqv_ep_data_comm", "fqv_ep_distri_data_proc", "fqv_ep_performance", "fqv_ep_trans_rate",
        "fqv_ep_config", "fqv_ep_old", "fqv_ep_eue", "fqv_ep_ou", "fqv_ep_complex_proc",
        "fqv_ep_reuse", "fqv_ep_inst_ease", "fqv_ep_ops_ease", "fqv_ep_multi_sites",
        "fqv_ep_facil_chng"}},
      {"Report_FP", "projectid", Kind::Positions, {}, 2, 26},
      {"Tqvep_loc", "Projid", Kind::Rows,
       {"fqv_ep_mod_name", "fqv_ep_cmp_name", "fqv_ep_cmp_type", "fqv_min_loc", "fqv_ep_lk_loc",
        "fqv_ep_max_loc", "fqv_ep_exp_loc"}},
      {"Tqvep_cocomo1", "fqv_ep_prjno", Kind::Rows,
       {"fqv_ep_loc", "fqv_ep_prj_type", "fqv_ep_rsr", "fqv_ep_ds", "fqv_ep_pc", "fqv_ep_etc",
        "fqv_ep_msc", "fqv_ep_vmv", "fqv_ep_ctt", "fqv_ep_ac", "fqv_ep_ae", "fqv_ep_prc",
        "fqv_ep_vmc", "fqv_ep_le", "fqv_ep_mpp", "fqv_ep_st", "fqv_ep_dc", "fqv_ep_effort"}},
      {"tqvep_fpamk2", "fqv_ep_proj_id", Kind::Positions, {}, 2, 31},
      {"Report_fpa2", "fqv_ep_projid", Kind::Positions, {}, 1, 7},
      {"tqvep_tcaf", "fqv_ep_projectid", Kind::Positions, {}, 1, 20},
  };
  return r;
}

// Matches case-insensitively, so "report_fp" finds Report_FP. An unknown table throws, which stops
// copy_technique at that table; tables copied before it stay written unless the caller rolls back.
const Rule& rule(const QString& table) {
  for (const Rule& r : rules())
    if (table.compare(QLatin1String(r.table), Qt::CaseInsensitive) == 0) return r;
  throw db::Error(QStringLiteral("No copy rule for the table %1.").arg(table));
}

// Names come from this file or from the table's own definition, never from data.
// Quoted in lower case: SQLite matches names in any case, the server keeps unquoted names in
// lower case.
QString quoted(const QString& name) {
  // Embedded double quotes are doubled. For example, Report_FP becomes "report_fp".
  return QLatin1Char('"') + name.toLower().replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

// For example, {"A", "b"} becomes "a", "b", ready for a column list.
QString joined(const QStringList& names) {
  QStringList q;
  for (const QString& n : names) q << quoted(n);
  return q.join(QStringLiteral(", "));
}

// The names of the columns at positions first..last of the table's stored order.
QStringList columns_at(const QSqlDatabase& cn, const Rule& r) {
  const QSqlRecord rec = cn.record(QString::fromLatin1(r.table).toLower());
  // For example, Report_FP copies positions 2..26 and so needs 27 columns: a 26-column table
  // throws, and a 27-column table passes.
  if (rec.count() <= r.last)
    throw db::Error(QStringLiteral("The table %1 has %2 columns; the copy needs %3.")
                        .arg(QLatin1String(r.table))
                        .arg(rec.count())
                        .arg(r.last + 1));
  QStringList out;
  for (int i = r.first; i <= r.last; ++i) {
    const QString name = rec.fieldName(i);
    // The project id must lie outside the copied range, because the insert already names the id
    // column separately and would otherwise list it twice.
    if (name.compare(QLatin1String(r.id), Qt::CaseInsensitive) == 0)
      throw db::Error(QStringLiteral("The table %1 holds its project id at a copied position.")
                          .arg(QLatin1String(r.table)));
    out << name;
  }
  return out;
}

// Inserts one row per source row, in seq order. Each row binds the target id first, then the
// listed columns, then a recomputed fqv_ep_average. A source without rows inserts nothing.
void copy_tasks(const QSqlDatabase& cn, const Rule& r, const QString& source_id,
                const QString& target_id) {
  const QString table = quoted(QLatin1String(r.table));
  const QString id = quoted(QLatin1String(r.id));
  QSqlQuery src = db::run(
      cn, QStringLiteral("select %1 from %2 where %3 = ? order by seq").arg(joined(r.columns), table, id),
      {source_id});
  // Two more placeholders than listed columns, for the id and the average.
  QStringList marks(r.columns.size() + 2, QStringLiteral("?"));
  QSqlQuery ins(cn);
  const QString sql = QStringLiteral("insert into %1 (%2, %3, \"fqv_ep_average\") values (%4)")
                          .arg(table, id, joined(r.columns), marks.join(QStringLiteral(", ")));
  if (!ins.prepare(sql)) throw db::Error(ins.lastError().text());
  const int n = int(r.columns.size());
  // These positions in r.columns are also positions in the select list. With the Tqvep_task_values
  // rule they are 3, 4 and 5.
  const int o = int(r.columns.indexOf(QStringLiteral("fqv_ep_optimistic")));
  const int m = int(r.columns.indexOf(QStringLiteral("fqv_ep_mostlikely")));
  const int p = int(r.columns.indexOf(QStringLiteral("fqv_ep_pessimistic")));
  // Prepared once and executed per row. The bind order must match the column order in sql.
  while (src.next()) {
    ins.addBindValue(target_id);
    for (int i = 0; i < n; ++i) ins.addBindValue(src.value(i));
    ins.addBindValue(task_average(src.value(o), src.value(m), src.value(p)));
    if (!ins.exec()) throw db::Error(ins.lastError().text());
  }
}

}  // namespace

// 6 named columns, three runs of 10 numbered ones and fqv_ep_prod_type, so 37 in all.
const QStringList& estimate_columns() {
  static const QStringList cols = [] {
    QStringList c = {"fqv_ep_productivity", "fqv_ep_perdays_fp", "fqv_ep_equi_fp",
                     "fqv_ep_est_size",     "fqv_ep_pd_cost",    "fqv_ep_estime"};
    c << numbered("fqv_ep_cost", 10) << numbered("fqv_ep_utrt", 10) << numbered("fqv_ep_qt", 10)
      << "fqv_ep_prod_type";
    return c;
  }();
  return cols;
}

QStringList tables_for(const QString& technique) {
  const estimation::Technique* t = estimation::technique(technique);
  // An unknown technique gives an empty list, so copy_technique copies nothing for it.
  return t ? t->copy_tables : QStringList();
}

void copy_technique(const QSqlDatabase& cn, const QString& technique, const QString& source_id,
                    const QString& target_id) {
  for (const QString& table : tables_for(technique)) copy_table(cn, table, source_id, target_id);
}

void copy_table(const QSqlDatabase& cn, const QString& table, const QString& source_id,
                const QString& target_id) {
  const Rule& r = rule(table);
  if (r.kind == Kind::Tasks) return copy_tasks(cn, r, source_id, target_id);
  // Positional rules read the table definition again on every call.
  const QString cols = joined(r.kind == Kind::Positions ? columns_at(cn, r) : r.columns);
  const QString t = quoted(QLatin1String(r.table));
  const QString id = quoted(QLatin1String(r.id));
  // Appends in the order the source rows were stored; a single-row table takes the first.
  db::run(cn,
          QStringLiteral("insert into %1 (%2, %3) select ?, %3 from %1 where %2 = ? order by seq%4")
              .arg(t, id, cols,
                   r.kind == Kind::SingleRow ? QStringLiteral(" limit 1") : QString()),
          {target_id, source_id});
}

// One statement sets all 37 columns. If source_seq matches no row, the subquery yields nulls and
// the target's estimate columns are set to null.
void copy_estimate_columns(const QSqlDatabase& cn, qint64 source_seq, qint64 target_seq) {
  const QString cols = joined(estimate_columns());
  db::run(cn,
          QStringLiteral("update project set (%1) = (select %1 from project where seq = ?) "
                         "where seq = ?")
              .arg(cols),
          {source_seq, target_seq});
}

double task_average(const QVariant& optimistic, const QVariant& mostlikely,
                    const QVariant& pessimistic) {
  // For example, 2, 5 and 14 give (2 + 20 + 14) / 6 = 6. The values 0, 3 and 3 give 15 / 6 = 2.5,
  // which rounds to the even 2. A non-finite mean returns 0.
  const double mean = (numbers::value(optimistic) + 4.0 * numbers::value(mostlikely) + numbers::value(pessimistic)) / 6.0;
  return std::isfinite(mean) ? numbers::round_half_even(mean, 0) : 0.0;
}

}  // namespace techcopy
