/*
 * Turns phase efforts into a placed plan, working through kPhaseTable in order. Each phase's
 * duration is its effort divided by its resource count, rounded half to even. Its start is the
 * working day after the end of the phase named by `after`. Every `after` in the table names an
 * earlier phase, so its end is already set when it is read.
 */
#include "schedule/phase_plan.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"

namespace sched {

const std::array<PhaseInfo, kPhases> kPhaseTable = {{
    {"Project Kick Off", "fqv_ep_kickoff", Divisor::None, 0},
    {"Requirements Analysis", "fqv_ep_reqs", Divisor::Analysts, 1},
    {"System Design", "fqv_ep_design", Divisor::Analysts, 2},
    {"Construction", "fqv_ep_const", Divisor::Programmers, 3},
    {"Integration & System Testing", "fqv_ep_test", Divisor::Programmers, 4},
    {"Documentation", "fqv_ep_docs", Divisor::Programmers, 4},
    {"User Training", "fqv_ep_trg", Divisor::None, 5},
    {"Project Close Out", "fqv_ep_close", Divisor::None, 7},
}};

QDate PhasePlan::first_day() const {
  QDate d;
  for (const Phase& p : phases)
    if (p.start.isValid() && (!d.isValid() || p.start < d)) d = p.start;
  return d;
}

QDate PhasePlan::last_day() const {
  QDate d;
  for (const Phase& p : phases)
    if (p.end.isValid() && (!d.isValid() || p.end > d)) d = p.end;
  return d;
}

double round_days(double v) { return numbers::round_half_even(v, 0); }

int whole_days(double v) {
  const double r = round_days(v);
  // `!(r > 0)` maps negatives, zero and NaN to 0.
  if (!(r > 0)) return 0;
  return r >= kMaxDuration ? kMaxDuration : static_cast<int>(r);
}

Efforts default_efforts(double project_pd) {
  // Example: project_pd = 100 gives 15, 25, 35, 20 and 5 PD between the fixed 3, 5 and 5.
  const auto part = [&](double share) { return static_cast<float>(round_days(project_pd * share)); };
  return {3.0f, part(0.15), part(0.25), part(0.35), part(0.20), part(0.05), 5.0f, 5.0f};
}

PhasePlan compute_plan(const Efforts& efforts, double analysts, double programmers,
                       const QDate& project_start, const Holidays& holidays) {
  PhasePlan plan;
  double sum = 0;
  for (int i = 0; i < kPhases; ++i) {
    const PhaseInfo& info = kPhaseTable[i];
    Phase& p = plan.phases[i];
    p.effort = efforts[i];
    sum += p.effort;
    const double by = info.divisor == Divisor::Analysts      ? analysts
                      : info.divisor == Divisor::Programmers ? programmers
                                                             : 0;
    // Example: effort 10 with 4 analysts gives 2.5, which becomes 2 working days.
    p.duration = whole_days(by == 0 ? double(p.effort) : double(p.effort) / by);

    const QDate after = info.after == 0 ? project_start : plan.phases[info.after - 1].end;
    // The weekend is skipped before the holidays, so a day after a holiday can still be a
    // Saturday.
    p.start = skip_holidays(skip_weekend(after.addDays(1)), holidays);
    // duration - 1 because the start counts as the first day. A duration of 0 ends the day before
    // the start.
    p.end = stretch_weekends(p.start, p.start.addDays(p.duration - 1));
    p.end = stretch_holidays(p.start, p.end, holidays);
  }
  // The total is the sum of the float efforts, rounded half to even.
  plan.total = round_days(sum);
  return plan;
}

}  // namespace sched
