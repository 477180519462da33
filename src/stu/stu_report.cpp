#include "stu/stu_report.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "common/numbers.h"
#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "stu/stu_model.h"

namespace {

struct Line {
  QVariant field1, field2, field3;
};

// The lines of a saved estimate, in report order; values as stored.
QList<Line> report_lines(const QSqlQuery& q) {
  // A value too large for a number is left blank, never printed as "inf" or "nan".
  const auto shown = [](const QVariant& x) {
    return x.typeId() == QMetaType::Double && !std::isfinite(x.toDouble()) ? QVariant() : x;
  };
  const auto v = [&q, &shown](const char* column) { return shown(q.value(QLatin1String(column))); };
  const auto t = [](const char* s) { return QVariant(QString::fromLatin1(s)); };
  // A stored value read back from its text.
  const auto number_of = [](const QVariant& x) { return numbers::val(stu::number_text(x)); };

  QList<Line> lines;
  lines.append({t("Development Size"), v("fqv_ep_tech"), v("fqv_ep_size")});
  lines.append({t("Conversion Factor"), {}, v("fqv_ep_convfactor")});
  lines.append({t("unadjusted Test Points"), {},
                shown(number_of(v("fqv_ep_convfactor")) * number_of(v("fqv_ep_size")))});
  lines.append({t("Application Type"), v("fqv_ep_aptype"), v("fqv_ep_apwt")});
  if (v("fqv_ep_utwt").toDouble() > 0)
    lines.append({t("Programming Language"), v("fqv_ep_lang"), v("fqv_ep_langwt")});
  lines.append({{}, t("Tests Included"), {}});
  for (const auto& slot : stu::kSlotColumns) {
    const QVariant name = v(slot.name);
    if (!name.isNull() && !name.toString().trimmed().isEmpty())
      lines.append({name, {}, v(slot.weight)});
  }
  if (v("fqv_ep_tools").toDouble() != 0) lines.append({t("Tools Usage"), {}, v("fqv_ep_toolswt")});
  lines.append({t("Composite Weightage Factor"), {}, v("fqv_ep_vaf")});
  lines.append({t("Test Point size"), {}, v("fqv_ep_tstpts")});
  lines.append({t("Productivity - TP/PD"), {}, v("fqv_ep_productivity")});
  lines.append({t("Testing Effort in PD"), {}, v("fqv_ep_effort")});
  return lines;
}

}  // namespace

bool fill_stu_report(Timeconnectionclass& main, AccessClass& reports, const QString& project_id) {
  main.open_if_closed();
  reports.open_if_closed();
  QSqlQuery q = db::run(main.cn(),
                        QStringLiteral("select * from tqvep_tstpts where fqv_ep_project_id = ?"),
                        {project_id});
  const bool found = q.next();
  const QList<Line> lines = found ? report_lines(q) : QList<Line>();
  // Emptied whatever follows: a report never shows another project's lines.
  db::Transaction tx(reports.acn());
  db::run(reports.acn(), QStringLiteral("delete from tqvep_tstptrep"));
  for (const Line& l : lines)
    db::run(reports.acn(),
            QStringLiteral("insert into tqvep_tstptrep (field1, field2, field3) values (?, ?, ?)"),
            {l.field1, l.field2, l.field3});
  tx.commit();
  if (!found) return false;
  // The report reads the database file by itself.
  reports.close();
  return true;
}
