#pragma once
// Calendar rules of the schedules: working days step over weekends and holidays. Days are
// whole calendar days; the holidays come in as data, so the rules need no database.
#include <QDate>
#include <vector>

namespace sched {

// The holiday calendar: one entry per stored row, so a day stored twice counts twice.
class Holidays {
 public:
  Holidays() = default;
  explicit Holidays(std::vector<QDate> days);

  // How many rows hold `d`.
  int count(const QDate& d) const;
  bool contains(const QDate& d) const { return count(d) > 0; }
  bool empty() const { return days_.empty(); }
  const std::vector<QDate>& days() const { return days_; }  // sorted

 private:
  std::vector<QDate> days_;
};

bool is_weekend(const QDate& d);

// A Saturday moves 2 days on, a Sunday 1; any other day stays.
QDate skip_weekend(const QDate& d);

// The end of the range from `start` to `end` after each Saturday or Sunday in it pushed the
// end one day later (the days added are walked too): the range keeps as many weekdays as it
// had days.
QDate stretch_weekends(const QDate& start, const QDate& end);

// The end of the range after every holiday row on a day in it pushed the end one day later
// (the days added are walked too, but not tested for weekends).
QDate stretch_holidays(const QDate& start, const QDate& end, const Holidays& holidays);

// A start on a holiday moves on until it is not one; a start moved onto a weekend stays.
QDate skip_holidays(const QDate& start, const Holidays& holidays);

}  // namespace sched
