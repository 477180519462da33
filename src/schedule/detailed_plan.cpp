/*
 * Breaks the phase plan into the 54 activities. Activity 1 copies phase 1. Two chains run one
 * after another, from the starts of phases 2 and 3. Three activities run side by side from the day
 * after the programmer chain, and the close-out follows them. Each end comes from end_of, which
 * stretches over weekends and then over holidays.
 */
#include "schedule/detailed_plan.h"

namespace sched {

namespace {

// The end of a range of `days` days from `start`, stretched over weekends and holidays
// counted from `from`.
QDate end_of(const QDate& start, int days, const QDate& from, const Holidays& holidays) {
  const QDate end = stretch_weekends(from, start.addDays(days));
  return stretch_holidays(from, end, holidays);
}

}  // namespace

std::vector<Activity> detailed_plan(const PhasePlan& plan, const std::vector<TemplateRow>& rows,
                                    const QString& analysts, const QString& programmers,
                                    const Holidays& holidays) {
  if (rows.size() != kActivities)
    throw TemplateError(
        QStringLiteral("The activity template (tqvep_sched_master) holds %1 rows; the detailed "
                       "schedule needs exactly %2.")
            .arg(rows.size())
            .arg(kActivities));

  const Phase& kickoff = plan.phases[0];
  const Phase& reqs = plan.phases[1];
  const Phase& design = plan.phases[2];
  const Phase& closeout = plan.phases[7];
  const int r = reqs.duration;
  const QString by_analysts = QStringLiteral("Analysts -") + analysts.trimmed();
  const QString by_programmers = QStringLiteral("Programmers -") + programmers.trimmed();

  std::vector<Activity> out(kActivities);
  for (int i = 0; i < kActivities; ++i) out[i].name = rows[i].task;
  // The share is a percentage of phase 2's duration, rounded half to even. For example, r = 20 at
  // 12.5 % gives 2.5, which becomes 2 days.
  const auto share = [&](int i) { return whole_days(r * rows[i].percentage / 100.0); };

  out[0].duration = kickoff.duration;
  out[0].start = kickoff.start;
  out[0].end = kickoff.end;

  // One after another: activities first..last (0-based) from `cursor`; returns the day after.
  const auto in_sequence = [&](int first, int last, QDate cursor, const QString& resources) {
    for (int i = first; i <= last; ++i) {
      Activity& a = out[i];
      a.duration = share(i);
      a.start = skip_weekend(cursor);
      // duration - 1 because the start day counts as the first day. A share of 0 gives an end the
      // day before the start, so the next activity starts on the same day.
      a.end = end_of(a.start, a.duration - 1, a.start, holidays);
      // Activity i (0-based) has list number i + 1, so i is the list number of the activity before
      // it.
      a.predecessor = QString::number(i);  // the list number of the one before
      a.resources = resources;
      cursor = a.end.addDays(1);
    }
    return cursor;
  };
  // The cursor this returns is discarded. The programmer chain starts from phase 3's start on its
  // own.
  in_sequence(1, 27, reqs.start, by_analysts);
  const QDate cursor = in_sequence(28, 49, design.start, by_programmers);

  for (int i = 50; i <= 52; ++i) {  // side by side
    Activity& a = out[i];
    a.duration = share(i);
    a.start = cursor;
    a.end = end_of(a.start, a.duration - 1, a.start, holidays);
    // Gives list numbers 46, 47 and 48 for activities 51 to 53.
    a.predecessor = QString::number(i + 1 - 5);
    a.resources = by_analysts;
  }

  Activity& close = out[53];
  close.duration = closeout.duration;
  // Activity 53 starts at `cursor`, so it ends before `cursor` only when its share is 0 days.
  if (out[52].end < cursor) {
    close.start = skip_weekend(cursor);
    close.end = end_of(close.start, close.duration, close.start, holidays);
    close.predecessor = QStringLiteral("50, 53");
  } else {
    close.start = skip_weekend(out[52].end);
    // The close-out starts on activity 53's last day, and its weekends are counted from `cursor`.
    close.end = end_of(close.start, close.duration, cursor, holidays);
  }
  return out;
}

}  // namespace sched
