// The phase plan and the detailed plan of a 1,000 PD project with 1,000 holidays in the
// database, as the schedule screen computes them (holidays and template read each time), beside
// the same computation with the holidays and the template read once (the floor).
#include "bench_support.h"

#include <QSqlQuery>

#include "data/connection.h"
#include "schedule/calendar.h"
#include "schedule/detailed_plan.h"
#include "schedule/phase_plan.h"
#include "schedule/schedule_store.h"

namespace {

constexpr int kHolidays = 1000;
const QDate kStart(2024, 1, 4);

void fill_data(QSqlDatabase& cn) {
  QSqlQuery q(cn);
  q.prepare(QStringLiteral("insert into tqvep_holidays (fqv_ep_holiday) values (?)"));
  for (int i = 0; i < kHolidays; ++i) {  // every third day from the start on
    q.addBindValue(kStart.addDays(3 * i).toString(Qt::ISODate));
    q.exec();
  }
}

void plan(const sched::Holidays& holidays, const std::vector<sched::TemplateRow>& rows, benchmark::State& state) {
  const auto p = sched::compute_plan(sched::default_efforts(1000), 0, 0, kStart, holidays);
  const auto acts = sched::detailed_plan(p, rows, QStringLiteral("2"), QStringLiteral("5"), holidays);
  benchmark::DoNotOptimize(acts.data());
  if (acts.back().end <= kStart) state.SkipWithError("no plan");
}

void BM_PlanReadingHolidaysEachTime(benchmark::State& state) {
  db::Connection conn(db::kMainDatabase, QStringLiteral("bench-schedule"));
  conn.open();
  for (auto _ : state) plan(sched::store::load_holidays(conn.cn()), sched::store::load_template(conn.cn()), state);
}
BENCHMARK(BM_PlanReadingHolidaysEachTime)->Unit(benchmark::kMicrosecond);

void BM_PlanHolidaysReadOnce(benchmark::State& state) {
  db::Connection conn(db::kMainDatabase, QStringLiteral("bench-schedule-floor"));
  conn.open();
  const sched::Holidays holidays = sched::store::load_holidays(conn.cn());
  const auto rows = sched::store::load_template(conn.cn());
  for (auto _ : state) plan(holidays, rows, state);
}
BENCHMARK(BM_PlanHolidaysReadOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv, fill_data); }
