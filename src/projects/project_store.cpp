/*
 * Saves one project entry in one transaction. A lookup by id decides between an insert, which
 * stamps the technique 'TP', and an update that leaves the technique alone. The update's column
 * list is built step by step, so a person column appears only when it may be written. The select's
 * column order (seq, in-charge, group leader, manager) fixes the indexes read back later.
 */
#include "projects/project_store.h"

#include <QSqlQuery>

#include "common/program_folder.h"
#include "data/db.h"

namespace projects {

void save_project(const QSqlDatabase& cn, const ProjectEntry& p) {
  db::Transaction work(cn);
  QSqlQuery found = db::run(cn,
                            QStringLiteral("select seq, fqv_ep_project_incharge, fqv_et_gl, fqv_et_pm "
                                           "from project where fqv_ep_project_id=? limit 1"),
                            {p.id});
  // An unchosen person is stored as an empty string, and a chosen name loses its surrounding
  // spaces.
  const auto chosen = [](const NameChoice& n) { return n.chosen ? n.name.trimmed() : QString(); };
  if (!found.next()) {
    db::run(cn,
            QStringLiteral("insert into project (fqv_ep_project_id, fqv_ep_project_name, "
                           "fqv_ep_project_type, fqv_ep_project_incharge, fqv_ep_project_start_date, "
                           "fqv_ep_project_end_date, fqv_et_gl, fqv_et_pm, fqv_et_est_tech, fqv_ep_estime) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, 'TP', ?)"),
            {p.id, p.name, p.type, chosen(p.incharge), dates::to_store(p.start),
             dates::to_store(p.end), chosen(p.gl), chosen(p.pm), p.estime});
  } else {
    QString sql = QStringLiteral(
        "update project set fqv_ep_project_name=?, fqv_ep_project_type=?, "
        "fqv_ep_project_start_date=?, fqv_ep_project_end_date=?, fqv_ep_estime=?");
    QVariantList params{p.name, p.type, dates::to_store(p.start), dates::to_store(p.end), p.estime};
    const struct {
      const NameChoice& choice;
      const char* column;
      int stored;
    } names[] = {{p.incharge, "fqv_ep_project_incharge", 1}, {p.gl, "fqv_et_gl", 2}, {p.pm, "fqv_et_pm", 3}};
    for (const auto& n : names) {
      const QString stored = db::text(found, n.stored);
      // A chosen person is skipped when the row already holds a name missing from that list's
      // entries, so that name survives; an empty stored value can be replaced.
      if (!n.choice.chosen || (!stored.isEmpty() && !n.choice.entries.contains(stored))) continue;
      sql += QStringLiteral(", %1=?").arg(QLatin1String(n.column));
      params << chosen(n.choice);
    }
    sql += QStringLiteral(" where seq=?");
    params << found.value(0);
    // The select is finished before the update runs on the same connection.
    found.finish();
    db::run(cn, sql, params);
  }
  work.commit();
}

}  // namespace projects
