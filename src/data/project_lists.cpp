#include "data/project_lists.h"

#include "data/server.h"

namespace db {

QString insertion_order() { return QStringLiteral("seq"); }

}  // namespace db

namespace project_lists {

// The name column is indexed and declared COLLATE NOCASE: each of these streams from an index.

QString rows_by_name() {
  return QStringLiteral("Select * from project order by fqv_ep_project_name, ") + db::insertion_order();
}

QString ids() { return QStringLiteral("select fqv_ep_project_id from project order by ") + db::insertion_order(); }

QString ids_starting_with(const QSqlDatabase& cn) {
  return QStringLiteral("select fqv_ep_project_id from project where fqv_ep_project_id %1 ? escape '\\' order by %2")
      .arg(db::dialect(cn).like, db::insertion_order());
}

QString names() {
  return QStringLiteral("select fqv_ep_project_name from project order by ") + db::insertion_order();
}

QString names_ignoring_case() {
  return QStringLiteral("select fqv_ep_project_name from project order by fqv_ep_project_name, ") +
         db::insertion_order();
}

QString distinct_names(bool with_null) {
  const QString order = db::insertion_order();
  return QStringLiteral("select fqv_ep_project_name from project p where %2p.%1 = "
                        "(select min(%1) from project f where f.fqv_ep_project_name is not distinct from p.fqv_ep_project_name) "
                        "order by %1")
      .arg(order, with_null ? QString() : QStringLiteral("p.fqv_ep_project_name is not null and "));
}

QString without_estimate(const QSqlDatabase& cn) {
  // The few such projects are found through the index on the estimate: null, 0, or (SQLite
  // only, where a column takes any text) a text that reads as 0, as the screens read it.
  const QString text_as_zero = db::dialect(cn).engine == db::Engine::SQLite
                                   ? QStringLiteral(" or (fqv_ep_estime >= '' and cast(fqv_ep_estime as numeric) = 0)")
                                   : QString();
  return QStringLiteral("select fqv_ep_project_name, %1 from project where %1 in (select %1 from project "
                        "where fqv_ep_estime is null or fqv_ep_estime = 0%2) order by %1")
      .arg(db::insertion_order(), text_as_zero);
}

QString names_of_technique(const QSqlDatabase& cn) {
  return QStringLiteral("select p.fqv_ep_project_name, p.%1 from project p where p.fqv_et_est_tech = ? "
                        "and p.fqv_ep_project_name is not null and p.fqv_ep_project_name <> ? collate %2 "
                        "and p.%1 = (select min(f.%1) from project f where f.fqv_ep_project_name = "
                        "p.fqv_ep_project_name and f.fqv_et_est_tech = ?) "
                        "order by p.fqv_ep_project_name")
      .arg(db::insertion_order(), db::dialect(cn).binary);
}

}  // namespace project_lists
