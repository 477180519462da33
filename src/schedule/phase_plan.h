#pragma once
// The high-level plan: a project's effort spread over eight phases, each phase's effort turned
// into working days by its resource and placed on the calendar from the project start.
#include <QDate>
#include <QString>
#include <array>

#include "schedule/calendar.h"

namespace sched {

inline constexpr int kPhases = 8;

// What divides a phase's effort into its duration.
enum class Divisor { None, Analysts, Programmers };

struct PhaseInfo {
  const char* name;
  const char* column;  // its effort's column of `schedule`
  Divisor divisor;
  int after;           // the phase after whose end it starts (0: the project start date)
};

// The eight phases, in order.
extern const std::array<PhaseInfo, kPhases> kPhaseTable;

// Efforts in PD, single precision as stored.
using Efforts = std::array<float, kPhases>;

struct Phase {
  float effort = 0;
  int duration = 0;  // working days
  QDate start, end;
};

struct PhasePlan {
  std::array<Phase, kPhases> phases;
  double total = 0;  // the efforts' sum rounded to whole PD

  QDate first_day() const;  // the earliest start
  QDate last_day() const;   // the latest end
};

// Whole days, halves to the even neighbour.
double round_days(double v);

// Longest duration a phase or an activity is given (about 270 years); a larger effort is
// placed with this many days.
inline constexpr int kMaxDuration = 100000;
// A number of days rounded, and kept within 0 .. kMaxDuration.
int whole_days(double v);

// The default efforts for a project of `project_pd` PD: 3, 15 %, 25 %, 35 %, 20 %, 5 % of it
// (whole PD), 5 and 5.
Efforts default_efforts(double project_pd);

// Durations and dates of the phases. `analysts` and `programmers` of 0 leave the efforts of
// their phases undivided; `project_start` is the day before the kick-off.
PhasePlan compute_plan(const Efforts& efforts, double analysts, double programmers,
                       const QDate& project_start, const Holidays& holidays);

}  // namespace sched
