/*
 * Runs the screen's lookup queries on the main database: the application type and language lists,
 * a project by name or by id, and one weight from one of three tables chosen by the Weight value.
 */
#include "stu/stu_store.h"

#include <QSqlQuery>
#include <algorithm>

#include "data/db.h"

namespace stu {

// Collects the first column of every row, in the order the query returns them.
static QStringList column(const QSqlDatabase& cn, const QString& sql) {
  QStringList out;
  QSqlQuery q = db::run(cn, sql);
  while (q.next()) out << db::text(q, 0);
  return out;
}

QStringList application_types(const QSqlDatabase& cn) {
  return column(cn, QStringLiteral("select fqv_ep_aptype from tqvep_aptypes"));
}

QStringList languages(const QSqlDatabase& cn) {
  return column(cn, QStringLiteral("select fqv_ep_lang from tqvep_langs"));
}

std::optional<ProjectRow> project_by_name(const QSqlDatabase& cn, const QString& name) {
  QSqlQuery q = db::run(cn,
                        QStringLiteral("select fqv_ep_project_id, fqv_et_est_tech, fqv_ep_est_size "
                                       "from project where fqv_ep_project_name = ?"),
                        {name});
  // When several projects share the name, the first row the query returns wins.
  if (!q.next()) return std::nullopt;
  return ProjectRow{db::text(q, 0), db::text(q, 1), q.value(2)};
}

QString project_name(const QSqlDatabase& cn, const QString& id) {
  const QVariant v = db::scalar(
      cn, QStringLiteral("select fqv_ep_project_name from project where fqv_ep_project_id = ?"), {id});
  // A missing project and a null name both give an empty text.
  return v.isNull() ? QString() : v.toString();
}

std::optional<QVariant> weight(const QSqlDatabase& cn, Weight which, const QString& entry) {
  static const QString select[] = {
      QStringLiteral("select fqv_ep_apwt from tqvep_aptypes where fqv_ep_aptype = ?"),
      QStringLiteral("select fqv_ep_langwt from tqvep_langs where fqv_ep_lang = ?"),
      QStringLiteral("select fqv_ep_tstwt from tqvep_tstwts where fqv_ep_test = ?"),
  };
  // The enum's value indexes the array above, so the order ApplicationType, Language, Tools must
  // match the order of its queries.
  QSqlQuery q = db::run(cn, select[static_cast<int>(which)], {entry});
  // No matching row gives no value; a row with a null weight gives a null QVariant instead.
  if (!q.next()) return std::nullopt;
  return q.value(0);
}

}  // namespace stu
