// The estimation summary rebuilt over 1,000, 10,000 and 100,000 projects of mixed techniques,
// each next to one set-based statement that writes the same summary lines (the floor). The
// rebuild's line shows the floor's time beside its own (floor_ms, x_floor).
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench_support.h"
#include "common/program_folder.h"
#include "data/connection.h"
#include "estimation/estimationdata.h"

namespace {

// Each size is registered once for each of the three benchmarks in main and reaches them as
// state.range(0), the number of projects.
const int kSizes[] = {1000, 10000, 100000};
// Nine techniques in the order fill_estimates uses: project i gets kTechniques[i % 9], and the
// switch on i % 9 there writes the matching technique rows. Index 0 ("TP") gets none.
const char* const kTechniques[] = {"TP",
                                   "Object Points",
                                   "Function Points",
                                   "Use Case Points",
                                   "Task Based Estimation",
                                   "LOC",
                                   "COCOMO-I",
                                   "FPAII",
                                   "SSU"};

// Binds the values by position in list order, then runs the prepared statement. Any failure prints
// the driver's message and ends the process, so a benchmark never runs over a half-filled
// database.
void exec(QSqlQuery& q, const QVariantList& values) {
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    std::exit(1);
  }
}

// Prepares one insert per table before the loop and reuses it for every project. Each project gets
// one project row, plus the rows of its technique.
void fill_estimates(QSqlDatabase& cn, int projects) {
  auto prepared = [&cn](const char* sql) {
    QSqlQuery q(cn);
    q.prepare(QLatin1String(sql));
    return q;
  };
  QSqlQuery project = prepared(
      "insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, "
      "fqv_ep_equi_fp, fqv_ep_productivity, fqv_ep_estime) values (?, ?, ?, ?, ?, ?)");
  QSqlQuery obj = prepared(
      "insert into Report_ObjectPoints (projectid, TotalObjectPoints, EffortPerMonth) values (?, "
      "?, ?)");
  QSqlQuery fp = prepared("insert into Report_FP (projectid, T_AdjFP, PerDays) values (?, ?, ?)");
  QSqlQuery ucp =
      prepared("insert into Report_UseCase (Project_Id, AUCP, Effort_Req) values (?, ?, ?)");
  QSqlQuery task =
      prepared("insert into tqvep_task_values (fqv_ep_project_id, fqv_ep_average) values (?, ?)");
  QSqlQuery loc = prepared("insert into Tqvep_loc (Projid, fqv_ep_exp_loc) values (?, ?)");
  QSqlQuery coc = prepared(
      "insert into Tqvep_cocomo1 (fqv_ep_prjno, fqv_ep_loc, fqv_ep_effort) values (?, ?, ?)");
  // The first ETR column is always 'A'; only ETR2, ETR3 and the DET counts vary per row.
  QSqlQuery mk2 = prepared(
      "insert into tqvep_fpamk2 (fqv_ep_proj_id, fqv_ep_etr1, fqv_ep_etr2, fqv_ep_etr3, "
      "fqv_ep_idets, fqv_ep_odets) values (?, 'A', ?, ?, ?, ?)");
  // Every adjustment factor is a fixed constant, so only the project id is bound.
  QSqlQuery tcaf =
      prepared("insert into tqvep_tcaf (fqv_ep_projectid, fqv_ep_data_comm, fqv_ep_distri_data_proc, fqv_ep_performance, fqv_ep_trans_rate, fqv_ep_config, fqv_ep_old, fqv_ep_eue, fqv_ep_ou, fqv_ep_complex_proc, fqv_ep_reuse, fqv_ep_inst_ease, fqv_ep_ops_ease, fqv_ep_multi_sites, fqv_ep_facil_chng, fqv_ep_security, fqv_ep_docs, fqv_ep_third, fqv_ep_usr_defs, fqv_ep_other_apps, fqv_ep_trg_needs) values (?, 1,2,3,4,5,0,1,2,3,4,5,0,1,2, 3,4, 5,0, 1,2)");
  QSqlQuery ssu = prepared("insert into ssu_summary (ssu_prjname, ssu_size) values (?, ?)");
  for (int i = 0; i < projects; ++i) {
    // Zero-padded to six digits, e.g. i = 42 gives "PRJ000042".
    const QString id = QStringLiteral("PRJ%1").arg(i, 6, 10, QLatin1Char('0'));
    const QString name = QStringLiteral("Project %1").arg(i);
    const QString tech = QLatin1String(kTechniques[i % 9]);
    // Productivity is NULL for every seventh project (i = 0, 7, 14, …); otherwise it is 5 + i %
    // 20, e.g. i = 8 gives 13. The estimate is i % 50.
    exec(project,
         {id, name, tech, i % 300, i % 7 == 0 ? QVariant() : QVariant(5 + i % 20), i % 50});
    // The case number equals the index of the project's technique in kTechniques. Case 0 ("TP")
    // falls to default and writes no technique rows.
    switch (i % 9) {
      case 1:
        exec(obj, {id, 100 + i % 77, 3.5 + i % 11});
        break;
      case 2:
        exec(fp, {id, 200 + i % 91, 12.25 + i % 13});
        break;
      case 3:
        exec(ucp, {id, 80 + i % 41, 20.125 + i % 17});
        break;
      case 4:
        for (int t = 0; t < 5; ++t) exec(task, {id, 1 + (i + t) % 9});
        break;
      case 5:
        for (int t = 0; t < 4; ++t) exec(loc, {id, 250 + 10 * ((i + t) % 30)});
        break;
      case 6:
        exec(coc, {id, 5000 + i, 10.5 + i % 19});
        break;
      case 7:
        // ETR2 is "B" for odd t and NULL otherwise. ETR3 is "C" unless t % 3 is 0, where it is the
        // empty string. The floor counts neither NULL nor "" as an ETR.
        for (int t = 0; t < 5; ++t)
          exec(mk2, {id, t % 2 ? QVariant("B") : QVariant(), t % 3 ? QVariant("C") : QVariant(""),
                     3 + (i + t) % 8, 2 + (i + t) % 5});
        // Only odd i gets an adjustment row, e.g. i = 7 but not i = 16. Without one, the floor's
        // coalesce falls back to the factor 0.65.
        if (i % 2) exec(tcaf, {id});
        break;
      case 8:
        // SSU rows are keyed by project name, not id, and the floor looks them up the same way.
        exec(ssu, {name, 300 + i % 100});
        break;
      default:
        break;
    }
  }
}

// A program folder's pair of databases per size, made and filled on first use.
QString main_file(int projects) { return QStringLiteral("kelvash-%1.db").arg(projects); }
QString reports_file(int projects) { return QStringLiteral("kvsreps-%1.db").arg(projects); }

// The static map lets the three benchmarks of one size share a single fill in this process. The
// flag is set before the work, so a size is never filled twice. The fill runs in one transaction
// on the main database.
void make_databases(int projects) {
  static std::map<int, bool> made;
  if (made[projects]) return;
  made[projects] = true;
  QString err;
  if (!db::create_if_missing(app::program_file(main_file(projects)),
                             ZELQUA_SOURCE_DIR "/resources/schema/kelvash.sql", &err) ||
      !db::create_if_missing(app::program_file(reports_file(projects)),
                             ZELQUA_SOURCE_DIR "/resources/schema/kvsreps.sql", &err)) {
    std::fprintf(stderr, "%s\n", qPrintable(err));
    std::exit(1);
  }
  db::Connection main(main_file(projects), QStringLiteral("bench-fill"));
  main.open();
  main.cn().transaction();
  fill_estimates(main.cn(), projects);
  main.cn().commit();
  // A first rebuild brings the estimates to their results, as the cost screen's first opening does.
  db::Connection reports(reports_file(projects), QStringLiteral("bench-fill-reports"));
  reports.open();
  estimationdata(main.cn(), reports.cn());
}

// Mean wall time of one run of the floor, per size, for the rebuild's line.
std::map<int, double> floor_ms;

// Wall time since start divided by the iteration count, e.g. 150 ms over 3 iterations gives 50 ms.
// steady_clock ignores PauseTiming, so paused work is included in the mean.
double mean_ms(std::chrono::steady_clock::time_point start, benchmark::State& state) {
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / double(state.iterations());
}

// The routine as the cost screen runs it, on open connections. With `reset`, every estimate is
// set apart before each run (outside the timing), so that every one of them is written.
void rebuild(benchmark::State& state, bool reset) {
  // The project count passed with Arg in main.
  const int projects = int(state.range(0));
  make_databases(projects);
  db::Connection main(main_file(projects), QStringLiteral("bench-main"));
  db::Connection reports(reports_file(projects), QStringLiteral("bench-reports"));
  main.open();
  reports.open();
  // Taken before the loop so that the mean covers every iteration. Only the variant without reset
  // reports it against the floor.
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (reset) {
      state.PauseTiming();
      // A QSqlQuery built with a statement and a database runs it at once. Its result is not
      // checked.
      QSqlQuery(QStringLiteral("update project set fqv_ep_estime = -1"), main.cn());
      state.ResumeTiming();
    }
    estimationdata(main.cn(), reports.cn());
  }
  const double own = mean_ms(start, state);
  // After all runs, the summary table must hold exactly one line per project; otherwise the run is
  // reported as an error.
  QSqlQuery lines(QStringLiteral("select count(*) from Report_EstimationData"), reports.cn());
  if (!lines.next() || lines.value(0).toInt() != projects)
    state.SkipWithError("summary incomplete");
  // Items are projects summarised, so the items rate reads as projects per second.
  state.SetItemsProcessed(state.iterations() * projects);
  // Only when the floor for this size has already run in this process, which the registration
  // order in main arranges. Example: own 120 ms and floor 40 ms give x_floor 3.
  if (!reset && floor_ms.count(projects)) {
    state.counters["floor_ms"] = floor_ms[projects];
    state.counters["x_floor"] = own / floor_ms[projects];
  }
}

void BM_EstimationData(benchmark::State& state) { rebuild(state, false); }
// The variant that resets every estimate to -1 before each run, outside the timed part.
void BM_EstimationDataAllEstimatesWritten(benchmark::State& state) { rebuild(state, true); }

// The floor: the same summary lines from one insert ... select over the attached main
// database (Mk II sizes without the routine's stepwise 16/32-bit rounding; no estimates written).
const char* const kFloor = R"(
insert into Report_EstimationData (fqvep_prjid, fqvep_prjname, fqvep_tech, fqv_ep_equi_fp, fqvep_size, fqvep_pd)
select id, name, tech, equi_fp,
  case when tech = 'Object Points' collate binary then (select TotalObjectPoints from m.Report_ObjectPoints where projectid = id order by seq desc limit 1)
       when tech = 'Function Points' collate binary then (select T_AdjFP from m.Report_FP where projectid = id order by seq desc limit 1)
       when tech = 'Use Case Points' collate binary then (select AUCP from m.Report_UseCase where Project_Id = id order by seq desc limit 1)
       when tech = 'LOC' collate binary then (select total(fqv_ep_exp_loc) from m.Tqvep_loc where Projid = id)
       when tech = 'COCOMO-I' collate binary then coalesce((select fqv_ep_loc from m.Tqvep_cocomo1 where fqv_ep_prjno = id order by seq limit 1), 0)
       when tech = 'FPAII' collate binary then mk2_fpi
       when tech = 'SSU' collate binary then (select ssu_size from m.ssu_summary where ssu_prjname = name order by seq desc limit 1)
  end,
  case when tech = 'Object Points' collate binary then (select EffortPerMonth from m.Report_ObjectPoints where projectid = id order by seq desc limit 1)
       when tech = 'Function Points' collate binary then (select PerDays from m.Report_FP where projectid = id order by seq desc limit 1)
       when tech = 'Use Case Points' collate binary then (select Effort_Req from m.Report_UseCase where Project_Id = id order by seq desc limit 1)
       when tech = 'Task Based Estimation' collate binary then (select total(fqv_ep_average) from m.tqvep_task_values where fqv_ep_project_id = id)
       when tech = 'LOC' collate binary then case when prod > 0 then round((select total(fqv_ep_exp_loc) from m.Tqvep_loc where Projid = id) / prod, 2) else 0 end
       when tech = 'COCOMO-I' collate binary then coalesce((select round(fqv_ep_effort, 2) from m.Tqvep_cocomo1 where fqv_ep_prjno = id order by seq limit 1), 0)
       when tech = 'FPAII' collate binary then round(mk2_fpi / coalesce(nullif(prod, 0), 0.65), 2)
       when tech = 'SSU' collate binary then case when exists (select 1 from m.ssu_summary where ssu_prjname = name) then estime end
  end
from (
  select p.seq as r, p.fqv_ep_project_id as id, p.fqv_ep_project_name as name, p.fqv_et_est_tech as tech,
         p.fqv_ep_equi_fp as equi_fp, p.fqv_ep_productivity as prod, p.fqv_ep_estime as estime,
         case when p.fqv_et_est_tech = 'FPAII' collate binary then
           round(coalesce((select 0.65 + 0.005 * (t.fqv_ep_data_comm + t.fqv_ep_distri_data_proc + t.fqv_ep_performance
                     + t.fqv_ep_trans_rate + t.fqv_ep_config + t.fqv_ep_old + t.fqv_ep_eue + t.fqv_ep_ou
                     + t.fqv_ep_complex_proc + t.fqv_ep_reuse + t.fqv_ep_inst_ease + t.fqv_ep_ops_ease
                     + t.fqv_ep_multi_sites + t.fqv_ep_facil_chng + t.fqv_ep_security + t.fqv_ep_docs
                     + t.fqv_ep_third + t.fqv_ep_usr_defs + t.fqv_ep_other_apps + t.fqv_ep_trg_needs)
                   from m.tqvep_tcaf t where t.fqv_ep_projectid = p.fqv_ep_project_id order by t.seq limit 1), 0.65), 3)
           * (select 1.66 * total((coalesce(fqv_ep_etr1, '') not in ('', '0')) + (coalesce(fqv_ep_etr2, '') not in ('', '0'))
                     + (coalesce(fqv_ep_etr3, '') not in ('', '0')) + (coalesce(fqv_ep_etr4, '') not in ('', '0'))
                     + (coalesce(fqv_ep_etr5, '') not in ('', '0')) + (coalesce(fqv_ep_etr6, '') not in ('', '0'))
                     + (coalesce(fqv_ep_etr7, '') not in ('', '0')) + (coalesce(fqv_ep_etr8, '') not in ('', '0'))
                     + (coalesce(fqv_ep_etr9, '') not in ('', '0')) + (coalesce(fqv_ep_etr10, '') not in ('', '0')))
                     + 0.58 * total(fqv_ep_idets) + 0.26 * total(fqv_ep_odets)
              from m.tqvep_fpamk2 where fqv_ep_proj_id = p.fqv_ep_project_id)
         end as mk2_fpi
  from m.project p
) order by r
)";

// Attaches the main database as m to the reports connection once. Each iteration then empties the
// summary and rewrites it with kFloor inside one transaction. The mean is stored in floor_ms for
// the rebuild of the same size.
void BM_SetBasedFloor(benchmark::State& state) {
  const int projects = int(state.range(0));
  make_databases(projects);
  db::Connection reports(reports_file(projects), QStringLiteral("bench-floor"));
  reports.open();
  QSqlQuery q(reports.cn());
  // The file path is bound as a parameter, resolved through the program folder like the other
  // files.
  q.prepare(QStringLiteral("attach database ? as m"));
  exec(q, {app::program_file(main_file(projects))});
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    reports.cn().transaction();
    QSqlQuery del(QStringLiteral("delete from Report_EstimationData"), reports.cn());
    QSqlQuery floor(reports.cn());
    // On a failed insert the benchmark is marked with the driver's message and stops iterating.
    if (!floor.exec(QLatin1String(kFloor))) {
      state.SkipWithError(qPrintable(floor.lastError().text()));
      break;
    }
    reports.cn().commit();
  }
  // Read by rebuild for this size's floor_ms and x_floor counters.
  floor_ms[projects] = mean_ms(start, state);
  QSqlQuery(QStringLiteral("detach database m"), reports.cn());
  state.SetItemsProcessed(state.iterations() * projects);
}

}  // namespace

int main(int argc, char** argv) {
  // Each size: the floor first, then the rebuild that shows it beside its own time.
  for (int projects : kSizes) {
    benchmark::RegisterBenchmark("BM_SetBasedFloor", BM_SetBasedFloor)
        ->Arg(projects)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EstimationData", BM_EstimationData)
        ->Arg(projects)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EstimationDataAllEstimatesWritten",
                                 BM_EstimationDataAllEstimatesWritten)
        ->Arg(projects)
        ->Unit(benchmark::kMillisecond);
  }
  // The fill is empty because each size fills its own databases in make_databases. bench::run
  // still sets ZELQUA_HOME to a temporary folder, so program_file places every database of these
  // sizes there.
  return bench::run(argc, argv, [](QSqlDatabase&) {});
}
