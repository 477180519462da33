/*
 * Holidays keeps its days sorted, so count() is a binary search, and each stretch function walks
 * the range one day at a time, pushing its end later for each weekend day or holiday row it meets.
 */
#include "schedule/calendar.h"

#include <algorithm>

namespace sched {

Holidays::Holidays(std::vector<QDate> days) : days_(std::move(days)) {
  // Invalid dates are dropped before sorting so that every entry is a real day. The sort keeps
  // duplicates next to each other, which equal_range in count() relies on.
  std::erase_if(days_, [](const QDate& d) { return !d.isValid(); });
  std::sort(days_.begin(), days_.end());
}

int Holidays::count(const QDate& d) const {
  const auto [lo, hi] = std::equal_range(days_.begin(), days_.end(), d);
  return static_cast<int>(hi - lo);
}

bool is_weekend(const QDate& d) { return d.dayOfWeek() >= 6; }

QDate skip_weekend(const QDate& d) {
  switch (d.dayOfWeek()) {
    case 6: return d.addDays(2);
    case 7: return d.addDays(1);
    default: return d;
  }
}

// Example: start Friday, end Saturday. Saturday moves last to Sunday, Sunday moves it to Monday,
// and Monday is a weekday, so the result is Monday: two weekdays for a two-day range.
QDate stretch_weekends(const QDate& start, const QDate& end) {
  QDate last = end;
  for (QDate d = start; d <= last; d = d.addDays(1))
    if (is_weekend(d)) last = last.addDays(1);
  return last;
}

QDate stretch_holidays(const QDate& start, const QDate& end, const Holidays& holidays) {
  if (holidays.empty()) return end;
  QDate last = end;
  // A day stored twice adds two days.
  for (QDate d = start; d <= last; d = d.addDays(1)) last = last.addDays(holidays.count(d));
  return last;
}

QDate skip_holidays(const QDate& start, const Holidays& holidays) {
  // The range starts as the single day `start`. A holiday there moves the end on, and the day
  // added is tested in turn.
  return stretch_holidays(start, start, holidays);
}

}  // namespace sched
