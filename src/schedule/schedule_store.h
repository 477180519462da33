#pragma once
// The scheduling tables: holidays, each project's schedule row and the activity template.
// Every function runs one unit of work on the given connection and throws db::Error.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "schedule/calendar.h"
#include "schedule/detailed_plan.h"
#include "schedule/phase_plan.h"

namespace sched::store {

// ---- tqvep_holidays ----

// A stored holiday in the order the database returns them; `day` is invalid when the text
// is not a date.
struct HolidayRow {
  QString text;
  QDate day;
};
std::vector<HolidayRow> holiday_rows(const QSqlDatabase& cn);
// Every holiday row as a calendar day, for the calendar rules.
Holidays load_holidays(const QSqlDatabase& cn);
// Adds `day` unless a row already holds it; false when it was there.
bool add_holiday(const QSqlDatabase& cn, const QDate& day);
// Deletes every row that holds `day`; returns how many there were.
int delete_holiday(const QSqlDatabase& cn, const QDate& day);

// ---- project and schedule ----

struct Project {
  QString id;
  double pd = 0;  // fqv_ep_estime; 0 when empty or negative
};
// The first project row of that name, or nothing.
std::optional<Project> find_project(const QSqlDatabase& cn, const QString& name);

// A project's schedule row; a column without a value stays empty.
struct ScheduleRow {
  std::array<std::optional<float>, kPhases> efforts;
  std::optional<qint64> analysts, programmers;
  QDate start;  // invalid when not stored
};
std::optional<ScheduleRow> load_schedule(const QSqlDatabase& cn, const QString& project_id);

// Writes the eight efforts to the project's row, adding the row when there is none.
void store_phase_efforts(const QSqlDatabase& cn, const QString& project_id, const Efforts& efforts);

// Writes the start date, efforts, resources and total to the project's row; false (and
// nothing written) when the project has no row.
struct SavedSchedule {
  QDate start;
  Efforts efforts{};
  double analysts = 0, programmers = 0;
  QString total;  // the total as shown
};
bool save_schedule(const QSqlDatabase& cn, const QString& project_id, const SavedSchedule& s);

// ---- tqvep_sched_master ----

std::vector<TemplateRow> load_template(const QSqlDatabase& cn);

}  // namespace sched::store
