/*
 * Reads and writes the scheduling tables through the db helpers, running every query on the
 * caller's connection. Holidays are stored as text and turned into days, and add and delete
 * compare by day, so a stored time of day does not hide a match. A project's schedule row is found
 * by project id, taking the lowest seq when several match. The phase columns come from kPhaseTable
 * in its order, so the select lists, the assignments and the bound values line up position by
 * position. Functions that check and then change run inside a db::Transaction that is committed at
 * the end.
 */
#include "schedule/schedule_store.h"

#include <QSqlQuery>

#include "common/numbers.h"
#include "common/program_folder.h"
#include "data/db.h"

namespace sched::store {

namespace {

// Holidays were stored as ISO dates; a time of day after the date is ignored.
QDate day_of(const QString& stored) { return dates::from_store(stored); }

}  // namespace

// Keeps the raw text next to the parsed day, in seq order, so a row whose text is not a date still
// appears, with an invalid day.
std::vector<HolidayRow> holiday_rows(const QSqlDatabase& cn) {
  std::vector<HolidayRow> out;
  QSqlQuery q = db::run(cn, QStringLiteral("select fqv_ep_holiday from tqvep_holidays order by seq"));
  while (q.next()) {
    const QString t = db::text(q, 0);
    out.push_back({t, day_of(t)});
  }
  return out;
}

Holidays load_holidays(const QSqlDatabase& cn) {
  std::vector<QDate> days;
  QSqlQuery q = db::run(cn, QStringLiteral("select fqv_ep_holiday from tqvep_holidays"));
  while (q.next()) days.push_back(day_of(db::text(q, 0)));
  return Holidays(std::move(days));
}

// The check reads every row and compares parsed days inside the transaction. A row holding the
// same date with a time of day after it counts as present, so nothing is inserted and false is
// returned.
bool add_holiday(const QSqlDatabase& cn, const QDate& day) {
  db::Transaction tx(cn);
  for (const HolidayRow& row : holiday_rows(cn))
    if (row.day == day) return false;
  db::run(cn, QStringLiteral("insert into tqvep_holidays (fqv_ep_holiday) values (?)"),
          {dates::to_store(day)});
  tx.commit();
  return true;
}

// Matching seq values are collected first and deleted afterwards, so rows are not removed while
// the select is still being read. The count returned is the number of seqs collected, 0 when no
// row matched.
int delete_holiday(const QSqlDatabase& cn, const QDate& day) {
  db::Transaction tx(cn);
  QVariantList rowids;
  QSqlQuery q = db::run(cn, QStringLiteral("select seq, fqv_ep_holiday from tqvep_holidays"));
  while (q.next())
    if (day_of(db::text(q, 1)) == day) rowids << q.value(0);
  for (const QVariant& id : rowids)
    db::run(cn, QStringLiteral("delete from tqvep_holidays where seq = ?"), {id});
  tx.commit();
  return static_cast<int>(rowids.size());
}

std::optional<Project> find_project(const QSqlDatabase& cn, const QString& name) {
  QSqlQuery q = db::run(
      cn,
      QStringLiteral("select fqv_ep_project_id, fqv_ep_estime from project "
                     "where fqv_ep_project_name = ? order by seq limit 1"),
      {name});
  if (!q.next()) return std::nullopt;
  // A missing, zero or negative estimate becomes 0; for example -3 gives 0 and 12.5 stays 12.5.
  const double pd = numbers::value(q.value(1));
  return Project{db::text(q, 0), pd > 0 ? pd : 0.0};
}

std::optional<ScheduleRow> load_schedule(const QSqlDatabase& cn, const QString& project_id) {
  QStringList columns;
  // Select order: the kPhases effort columns in table order, then analysts at index kPhases,
  // programmers at kPhases + 1 and the start date at kPhases + 2. The reads below index by these
  // positions.
  for (const PhaseInfo& p : kPhaseTable) columns << QLatin1String(p.column);
  columns << QStringLiteral("fqv_ep_anals") << QStringLiteral("fqv_ep_pgmrs")
          << QStringLiteral("fqv_ep_prj_stdt");
  QSqlQuery q = db::run(cn,
                        QStringLiteral("select %1 from schedule where fqv_ep_project_id = ? "
                                       "order by seq limit 1")
                            .arg(columns.join(u", ")),
                        {project_id});
  if (!q.next()) return std::nullopt;
  ScheduleRow row;
  for (int i = 0; i < kPhases; ++i)
    if (!q.value(i).isNull()) row.efforts[i] = static_cast<float>(numbers::value(q.value(i)));
  const auto count = [&](int i) -> std::optional<qint64> {
    if (q.value(i).isNull()) return std::nullopt;
    return static_cast<qint64>(numbers::value(q.value(i)));
  };
  row.analysts = count(kPhases);
  row.programmers = count(kPhases + 1);
  row.start = dates::from_store(db::text(q, kPhases + 2));
  return row;
}

namespace {

QVariant rowid_of(const QSqlDatabase& cn, const QString& project_id) {
  return db::scalar(cn,
                    QStringLiteral("select seq from schedule where fqv_ep_project_id = ? "
                                   "order by seq limit 1"),
                    {project_id});
}

QString effort_assignments() {
  QStringList sets;
  for (const PhaseInfo& p : kPhaseTable) sets << QLatin1String(p.column) + QStringLiteral(" = ?");
  return sets.join(u", ");
}

}  // namespace

void store_phase_efforts(const QSqlDatabase& cn, const QString& project_id, const Efforts& efforts) {
  db::Transaction tx(cn);
  // When the project has no row, one is inserted with only the project id and its seq is read
  // back, so the update below always has a row to target.
  QVariant seq = rowid_of(cn, project_id);
  if (seq.isNull()) {
    db::run(cn, QStringLiteral("insert into schedule (fqv_ep_project_id) values (?)"), {project_id});
    seq = rowid_of(cn, project_id);
  }
  QVariantList values;
  // Values are bound in the order of effort_assignments' placeholders, with seq last for the where
  // clause.
  for (float e : efforts) values << double(e);
  values << seq;
  db::run(cn, QStringLiteral("update schedule set %1 where seq = ?").arg(effort_assignments()),
          values);
  tx.commit();
}

bool save_schedule(const QSqlDatabase& cn, const QString& project_id, const SavedSchedule& s) {
  db::Transaction tx(cn);
  const QVariant seq = rowid_of(cn, project_id);
  if (seq.isNull()) return false;
  QVariantList values;
  // An invalid start date is bound as null. The order here must match the statement: start, the
  // efforts, analysts, programmers, total, then seq.
  values << (s.start.isValid() ? QVariant(dates::to_store(s.start)) : QVariant());
  for (float e : s.efforts) values << double(e);
  values << s.analysts << s.programmers << numbers::val(s.total) << seq;
  db::run(cn,
          QStringLiteral("update schedule set fqv_ep_prj_stdt = ?, %1, fqv_ep_anals = ?, "
                         "fqv_ep_pgmrs = ?, fqv_ep_eff_pd = ? where seq = ?")
              .arg(effort_assignments()),
          values);
  tx.commit();
  return true;
}

std::vector<TemplateRow> load_template(const QSqlDatabase& cn) {
  std::vector<TemplateRow> out;
  QSqlQuery q = db::run(
      cn, QStringLiteral("select fqv_ep_task, fqv_ep_percentage from tqvep_sched_master order by seq"));
  while (q.next()) out.push_back({db::text(q, 0), numbers::value(q.value(1))});
  return out;
}

}  // namespace sched::store
