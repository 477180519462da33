// Calendar rules, the phase plan and the detailed plan, with holidays given as data.
#include <gtest/gtest.h>

#include <QDate>

#include "schedule/calendar.h"
#include "schedule/detailed_plan.h"
#include "schedule/phase_plan.h"

namespace {

using sched::Holidays;

// Month comes before day and the year defaults to 2024, so D(1, 6) is Saturday 6 January and D(2,
// 29) is valid because 2024 is a leap year.
QDate D(int m, int d, int y = 2024) { return QDate(y, m, d); }  // 2024-01-01 is a Monday

// The vector keeps duplicates as given, and the Stretch table expects a day listed twice to add
// two days.
Holidays hols(std::initializer_list<QDate> days) { return Holidays(std::vector<QDate>(days)); }

// Dates are compared as ISO yyyy-MM-dd strings so that a failed expectation prints a readable
// date.
std::string str(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

// skip_weekend moves a Saturday or a Sunday to the following Monday and leaves a weekday
// unchanged.
TEST(Calendar, SkipWeekend) {
  EXPECT_EQ(sched::skip_weekend(D(1, 6)), D(1, 8));  // Saturday
  EXPECT_EQ(sched::skip_weekend(D(1, 7)), D(1, 8));  // Sunday
  EXPECT_EQ(sched::skip_weekend(D(1, 5)), D(1, 5));  // Friday
  EXPECT_EQ(sched::skip_weekend(D(1, 8)), D(1, 8));  // Monday
}

TEST(Calendar, Stretch) {
  struct Case {
    const char* what;
    QDate start, end;
    Holidays holidays;
    QDate weekends, both;  // end after stretch_weekends; then after stretch_holidays
  };
  // In 'holiday on a weekend counts again', 5 to 8 Jan covers Saturday and Sunday, so
  // stretch_weekends gives 10 Jan; Saturday 6 is also a holiday inside 5 to 10 Jan, so
  // stretch_holidays adds one more day and gives 11 Jan. In 'holiday on an added day', 9 Jan
  // pushes the end to 11 Jan, which is itself a holiday, so the end walks on to 12 Jan.
  const Case cases[] = {
      {"weekdays only", D(1, 8), D(1, 12), {}, D(1, 12), D(1, 12)},
      {"weekend inside, added days walked", D(1, 5), D(1, 7), {}, D(1, 9), D(1, 9)},
      {"empty range", D(1, 8), D(1, 7), hols({D(1, 8)}), D(1, 7), D(1, 7)},
      {"holiday inside", D(1, 8), D(1, 10), hols({D(1, 9)}), D(1, 10), D(1, 11)},
      {"holiday on an added day", D(1, 8), D(1, 10), hols({D(1, 9), D(1, 11)}), D(1, 10), D(1, 12)},
      {"holiday on a weekend counts again", D(1, 5), D(1, 8), hols({D(1, 6)}), D(1, 10), D(1, 11)},
      {"a day stored twice counts twice", D(1, 8), D(1, 10), hols({D(1, 9), D(1, 9)}), D(1, 10), D(1, 12)},
      {"holiday outside", D(1, 8), D(1, 10), hols({D(1, 11), D(1, 5)}), D(1, 10), D(1, 10)},
      {"added holiday days are not tested for weekends", D(1, 10), D(1, 12), hols({D(1, 12)}), D(1, 12),
       D(1, 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The holiday pass gets the end already widened for weekends, so holidays on days the weekend
    // pass added are counted too; an end before the start is left as it is by both passes.
    const QDate w = sched::stretch_weekends(c.start, c.end);
    EXPECT_EQ(str(w), str(c.weekends));
    EXPECT_EQ(str(sched::stretch_holidays(c.start, w, c.holidays)), str(c.both));
  }
}

// skip_holidays steps the start over consecutive holidays but does not then skip a weekend, so a
// holiday on Friday 5 Jan leaves the start on Saturday 6 Jan.
TEST(Calendar, SkipHolidaysAtStart) {
  EXPECT_EQ(sched::skip_holidays(D(1, 8), hols({D(1, 8), D(1, 9)})), D(1, 10));  // consecutive
  EXPECT_EQ(sched::skip_holidays(D(1, 8), hols({D(1, 9)})), D(1, 8));
  EXPECT_EQ(sched::skip_holidays(D(1, 5), hols({D(1, 5)})), D(1, 6));  // onto a Saturday, stays
  EXPECT_EQ(sched::skip_holidays(D(1, 5), {}), D(1, 5));
}

TEST(PhasePlan, DefaultEfforts) {
  using E = sched::Efforts;
  // Phases 2 to 6 take 15, 25, 35, 20 and 5 % of the effort while kick-off (3) and the last two
  // phases (5 each) stay fixed; for 10 PD the shares 1.5, 2.5, 3.5, 2 and 0.5 round to 2, 2, 4, 2
  // and 0.
  EXPECT_EQ(sched::default_efforts(100), (E{3, 15, 25, 35, 20, 5, 5, 5}));
  EXPECT_EQ(sched::default_efforts(10), (E{3, 2, 2, 4, 2, 0, 5, 5}));  // halves to even
  EXPECT_EQ(sched::default_efforts(0), (E{3, 0, 0, 0, 0, 0, 5, 5}));
}

struct PhaseCase {
  const char* what;
  sched::Efforts efforts;
  // Zero analysts and zero programmers make each duration equal its rounded effort, as in the
  // no-resource cases.
  double analysts, programmers;
  QDate project_start;
  Holidays holidays;
  std::array<int, 8> durations;
  // Start and end of each phase, or an empty list when only the durations are checked.
  std::vector<std::pair<QDate, QDate>> dates;
  // The total sums efforts, not durations: the capped case expects 1e9 + 3 although phase 2 lasts
  // kMaxDuration, and decimal efforts adding up to 11.9 give 12.
  double total;
};

TEST(PhasePlan, ComputePlan) {
  const sched::Efforts e100{3, 15, 25, 35, 20, 5, 5, 5};
  // Kick-off starts Friday 5 Jan, the day after the project start, and its three days 5, 8 and 9
  // Jan skip the weekend; phase 3 starts Monday 22 Jan after phase 2 ends Friday 19 Jan, and
  // phases 5 and 6 share a start.
  const std::vector<std::pair<QDate, QDate>> plan_2_5 = {
      {D(1, 5), D(1, 9)},  {D(1, 10), D(1, 19)}, {D(1, 22), D(2, 6)},  {D(2, 7), D(2, 15)},
      {D(2, 16), D(2, 21)}, {D(2, 16), D(2, 16)}, {D(2, 22), D(2, 28)}, {D(2, 29), D(3, 6)}};
  // A holiday inside System Design delays its end and every phase after it by one day.
  const std::vector<std::pair<QDate, QDate>> plan_2_5_holiday = {
      {D(1, 5), D(1, 9)},  {D(1, 10), D(1, 19)}, {D(1, 22), D(2, 7)},  {D(2, 8), D(2, 16)},
      {D(2, 19), D(2, 22)}, {D(2, 19), D(2, 19)}, {D(2, 23), D(2, 29)}, {D(3, 1), D(3, 7)}};
  // With 2 analysts and 5 programmers, phases 2 and 3 are divided by the analysts (15 / 2 = 7.5 to
  // 8, 25 / 2 = 12.5 to 12) and phases 4 to 6 by the programmers (35, 20 and 5 over 5 give 7, 4
  // and 1); kick-off, training and close-out keep their efforts.
  const PhaseCase cases[] = {
      {"100 PD without resources", e100, 0, 0, D(1, 4), {}, {3, 15, 25, 35, 20, 5, 5, 5}, {}, 113},
      {"2 analysts, 5 programmers, Thursday start", e100, 2, 5, D(1, 4), {}, {3, 8, 12, 7, 4, 1, 5, 5},
       plan_2_5, 113},
      {"holiday inside phase 3", e100, 2, 5, D(1, 4), hols({D(1, 24)}), {3, 8, 12, 7, 4, 1, 5, 5},
       plan_2_5_holiday, 113},
      {"10 PD", {3, 2, 2, 4, 2, 0, 5, 5}, 0, 0, D(1, 4), {}, {3, 2, 2, 4, 2, 0, 5, 5}, {}, 23},
      {"decimal effort rounds to whole days", {2.5f, 3.5f, 0.5f, 1, 1, 1, 1, 1.4f}, 0, 0, D(1, 4), {},
       {2, 4, 0, 1, 1, 1, 1, 1}, {}, 12},
      {"effort too large is capped", {3, 1e9f, 0, 0, 0, 0, 0, 0}, 0, 0, D(1, 4), {},
       {3, sched::kMaxDuration, 0, 0, 0, 0, 0, 0}, {}, 1e9 + 3},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const sched::PhasePlan plan =
        sched::compute_plan(c.efforts, c.analysts, c.programmers, c.project_start, c.holidays);
    for (int i = 0; i < sched::kPhases; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(plan.phases[i].duration, c.durations[i]);
      if (!c.dates.empty()) {
        EXPECT_EQ(str(plan.phases[i].start), str(c.dates[i].first));
        EXPECT_EQ(str(plan.phases[i].end), str(c.dates[i].second));
      }
    }
    EXPECT_EQ(plan.total, c.total);
  }
}

TEST(PhasePlan, KickOff) {
  struct Case {
    const char* what;
    QDate project_start;
    Holidays holidays;
    QDate start, end;
  };
  const Case cases[] = {
      {"Thursday start: Friday to Tuesday", D(1, 4), {}, D(1, 5), D(1, 9)},
      {"Friday start: Saturday moves to Monday", D(1, 5), {}, D(1, 8), D(1, 10)},
      {"holiday on the first day moves the start", D(1, 8), hols({D(1, 9)}), D(1, 10), D(1, 12)},
      {"holiday inside pushes the end", D(1, 8), hols({D(1, 10)}), D(1, 9), D(1, 12)},
      {"holiday on a Friday first day: start stays on Saturday", D(1, 4), hols({D(1, 5)}), D(1, 6),
       D(1, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The kick-off effort is 3 here and lasts 3 days without resources, so only the project start
    // and the holidays move its dates.
    const auto plan = sched::compute_plan(sched::default_efforts(100), 0, 0, c.project_start, c.holidays);
    EXPECT_EQ(str(plan.phases[0].start), str(c.start));
    EXPECT_EQ(str(plan.phases[0].end), str(c.end));
    EXPECT_EQ(plan.phases[4].start, plan.phases[5].start);  // testing and documentation together
  }
}

// A template of 54 activities lasting `percent` of phase 2 each, with some overridden.
std::vector<sched::TemplateRow> activities(double percent, std::map<int, double> set = {}) {
  std::vector<sched::TemplateRow> rows;
  for (int n = 1; n <= sched::kActivities; ++n)
    rows.push_back({QStringLiteral("Activity %1").arg(n), set.count(n) ? set[n] : percent});
  return rows;
}

TEST(DetailedPlan, Activities) {
  // 100 PD without resources from Thursday 4 Jan: phase 2 lasts 15 days from Wed 10 Jan,
  // phase 3 starts Wed 31 Jan; 20 % of 15 days is 3.
  const auto plan = sched::compute_plan(sched::default_efforts(100), 0, 0, D(1, 4), {});
  struct Expect {
    int n;
    int duration;
    QDate start, end;
    const char *predecessor, *resources;
  };
  struct Case {
    const char* what;
    std::map<int, double> percents;
    Holidays holidays;
    std::vector<Expect> expect;
  };
  // In the first case each listed activity except the close-out lasts 20 % of phase 2's 15 days,
  // which is 3 days. The analysts' text ' 0 ' shows trimmed as 'Analysts -0' on rows 2 to 4, 28
  // and 51 to 53, and 'x' shows as 'Programmers -x' on rows 29, 30 and 50. Row 29 starts with
  // phase 3 on 31 Jan.
  const Case cases[] = {
      {"one after another, side by side, close-out after 53",
       {},
       {},
       {{1, 3, D(1, 5), D(1, 9), "", ""},
        {2, 3, D(1, 10), D(1, 12), "1", "Analysts -0"},
        {3, 3, D(1, 15), D(1, 17), "2", "Analysts -0"},  // cursor on Saturday moves to Monday
        {4, 3, D(1, 18), D(1, 22), "3", "Analysts -0"},
        {29, 3, D(1, 31), D(2, 2), "28", "Programmers -x"},
        {30, 3, D(2, 5), D(2, 7), "29", "Programmers -x"},
        {50, 3, D(4, 29), D(5, 1), "49", "Programmers -x"},
        {51, 3, D(5, 2), D(5, 6), "46", "Analysts -0"},
        {53, 3, D(5, 2), D(5, 6), "48", "Analysts -0"},
        {54, 5, D(5, 6), D(5, 15), "", ""}}},
      {"cursor on a Saturday: 51 to 53 start there",
       {{50, 33}},
       {},
       {{50, 5, D(4, 29), D(5, 3), "49", "Programmers -x"},
        {51, 3, D(5, 4), D(5, 8), "46", "Analysts -0"},
        {54, 5, D(5, 8), D(5, 17), "", ""}}},
      {"53 ends before the cursor: close-out after 50 and 53",
       {{53, 0}},
       {},
       {{53, 0, D(5, 2), D(5, 1), "48", "Analysts -0"}, {54, 5, D(5, 2), D(5, 9), "50, 53", ""}}},
      {"holiday inside an activity", {}, hols({D(1, 11)}), {{2, 3, D(1, 10), D(1, 13), "1", "Analysts -0"},
                                                            {3, 3, D(1, 15), D(1, 17), "2", "Analysts -0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases with holidays recompute the phase plan with the same holidays, so phase dates and
    // activity dates skip the same days.
    const auto p = c.holidays.empty() ? plan : sched::compute_plan(sched::default_efforts(100), 0, 0, D(1, 4), c.holidays);
    // In the Saturday case row 50 takes 33 % of 15 = 4.95, or 5 days, and ends Friday 3 May, so
    // rows 51 to 53 start on Saturday 4 May with no weekend skip, unlike row 3 in the first case;
    // a zero-percent row 53 ends 1 May, before its start, so the close-out names 50 and 53 as
    // predecessors.
    const auto acts = sched::detailed_plan(p, activities(20, c.percents), QStringLiteral(" 0 "),
                                           QStringLiteral("x"), c.holidays);
    // Stops the case before acts[e.n - 1] can index past a short result.
    ASSERT_EQ(acts.size(), 54u);
    for (const Expect& e : c.expect) {
      SCOPED_TRACE(e.n);
      const sched::Activity& a = acts[e.n - 1];
      EXPECT_EQ(a.name, QStringLiteral("Activity %1").arg(e.n));
      EXPECT_EQ(a.duration, e.duration);
      EXPECT_EQ(str(a.start), str(e.start));
      EXPECT_EQ(str(a.end), str(e.end));
      EXPECT_EQ(a.predecessor.toStdString(), e.predecessor);
      EXPECT_EQ(a.resources.toStdString(), e.resources);
    }
  }
}

TEST(DetailedPlan, DurationsShareOfPhase2HalvesToEven) {
  // Phase 2 of 10 days: 25 % lasts 2 days, 35 % 4 days.
  const auto plan = sched::compute_plan({3, 10, 10, 10, 10, 10, 5, 5}, 0, 0, D(1, 4), {});
  ASSERT_EQ(plan.phases[1].duration, 10);
  // Rows 29 and 51 repeat the shares of rows 2 and 3 and must round the same way, while row 4
  // keeps the shared 10 %, which is one day.
  const auto acts = sched::detailed_plan(plan, activities(10, {{2, 25}, {3, 35}, {29, 25}, {51, 35}}),
                                         "1", "1", {});
  EXPECT_EQ(acts[1].duration, 2);
  EXPECT_EQ(acts[2].duration, 4);
  EXPECT_EQ(acts[28].duration, 2);
  EXPECT_EQ(acts[50].duration, 4);
  EXPECT_EQ(acts[3].duration, 1);
}

TEST(DetailedPlan, TemplateWithoutExactly54RowsNamesTheCount) {
  const auto plan = sched::compute_plan(sched::default_efforts(100), 0, 0, D(1, 4), {});
  // Zero rows, one row too few and one row too many must each be refused.
  for (size_t n : {0u, 53u, 55u}) {
    auto rows = activities(10);
    // resize drops rows from the end or appends default rows.
    rows.resize(n);
    try {
      sched::detailed_plan(plan, rows, "1", "1", {});
      ADD_FAILURE() << n << " rows gave a plan";
    } catch (const sched::TemplateError& e) {
      // The message must state how many rows the template held.
      EXPECT_TRUE(e.text().contains(QStringLiteral("holds %1 rows").arg(n))) << e.what();
    }
  }
}

}  // namespace
