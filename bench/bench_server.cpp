// The team server: 10,000 projects on a throwaway PostgreSQL cluster (started as the test run
// starts its own; skipped with a message when none can be started).
//
// BM_ServerProjectsPage: the projects page made and shown, its first rows read; beside it
// BM_ServerProjectsPageQueries, the page's two statements (its first page of projects by name
// and of ids) without the widgets.
// BM_ServerSummaryRebuild: the estimation summary rebuilt as the cost screen does; beside it
// BM_ServerSummaryReads, every statement that reads the rebuild's input, read whole.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "app/zelqua_app.h"
#include "data/Timeconnectionclass.h"
#include "data/connection.h"
#include "data/db.h"
#include "data/project_lists.h"
#include "estimation/estimationdata.h"
#include "shell/screens.h"

namespace {

// `fill` writes exactly this many projects, and the rebuild benchmark checks the summary has one
// line per project.
constexpr int kProjects = 10000;
constexpr int kPage = 256;  // the rows a list reads first
// A project's technique is `kTechniques[i % 9]`, and the switch in `fill` uses the same index: i =
// 13 gives 4, so "Task Based Estimation" with five task rows. Index 0 (TP) gets no extra rows.
const char* const kTechniques[] = {"TP",  "Object Points", "Function Points", "Use Case Points", "Task Based Estimation",
                                   "LOC", "COCOMO-I",      "FPAII",           "SSU"};

// Binds the values in order and ends the process with the driver's message on the first failed
// insert, so the benchmarks never run on a partly filled database.
void exec(QSqlQuery& q, const QVariantList& values) {
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    std::fprintf(stderr, "bench_server: %s\n", qPrintable(q.lastError().text()));
    std::exit(1);
  }
}

// Projects of every technique, each with the rows its technique's summary line reads.
void fill(QSqlDatabase& cn) {
  auto prepared = [&cn](const char* sql) {
    QSqlQuery q(cn);
    q.prepare(QLatin1String(sql));
    return q;
  };
  // The placeholders in order: id, name, technique, then `i % 300`, `5 + i % 20` and `i % 50` for
  // the last three columns.
  QSqlQuery project = prepared(
      "insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_ep_project_type, fqv_ep_project_start_date, "
      "fqv_ep_project_end_date, fqv_et_est_tech, fqv_ep_equi_fp, fqv_ep_productivity, fqv_ep_estime) "
      "values (?, ?, 'TP', '2024-01-15', '2024-04-15', ?, ?, ?, ?)");
  QSqlQuery obj = prepared("insert into Report_ObjectPoints (projectid, TotalObjectPoints, EffortPerMonth) values (?, ?, ?)");
  QSqlQuery fp = prepared("insert into Report_FP (projectid, T_AdjFP, PerDays) values (?, ?, ?)");
  QSqlQuery ucp = prepared("insert into Report_UseCase (Project_Id, AUCP, Effort_Req) values (?, ?, ?)");
  QSqlQuery task = prepared("insert into tqvep_task_values (fqv_ep_project_id, fqv_ep_average) values (?, ?)");
  QSqlQuery loc = prepared("insert into Tqvep_loc (Projid, fqv_ep_exp_loc) values (?, ?)");
  QSqlQuery coc = prepared("insert into Tqvep_cocomo1 (fqv_ep_prjno, fqv_ep_loc, fqv_ep_effort) values (?, ?, ?)");
  QSqlQuery mk2 = prepared(
      "insert into tqvep_fpamk2 (fqv_ep_proj_id, fqv_ep_etr1, fqv_ep_etr2, fqv_ep_idets, fqv_ep_odets) "
      "values (?, 'A', 'B', ?, ?)");
  QSqlQuery ssu = prepared("insert into ssu_summary (ssu_prjname, ssu_size) values (?, ?)");
  for (int i = 0; i < kProjects; ++i) {
    const QString id = QStringLiteral("PRJ%1").arg(i, 6, 10, QLatin1Char('0'));
    // 7919 shares no factor with 10000, so the names are a permutation with each number used once.
    // For example, i = 2 gives 15838 % 10000 = 5838, "Project 5838". Name order therefore differs
    // from id order.
    const QString name = QStringLiteral("Project %1").arg((i * 7919) % kProjects);
    exec(project, {id, name, QLatin1String(kTechniques[i % 9]), i % 300, 5 + i % 20, i % 50});
    switch (i % 9) {
      case 1: exec(obj, {id, 100 + i % 77, 3.5 + i % 11}); break;
      case 2: exec(fp, {id, 200 + i % 91, 12.25 + i % 13}); break;
      case 3: exec(ucp, {id, 80 + i % 41, 20.125 + i % 17}); break;
      case 4:
        for (int t = 0; t < 5; ++t) exec(task, {id, 1 + (i + t) % 9});
        break;
      case 5:
        for (int t = 0; t < 4; ++t) exec(loc, {id, 250 + 10 * ((i + t) % 30)});
        break;
      case 6: exec(coc, {id, 5000 + i, 10.5 + i % 19}); break;
      case 7:
        for (int t = 0; t < 5; ++t) exec(mk2, {id, 3 + (i + t) % 8, 2 + (i + t) % 5});
        break;
      // The SSU summary is keyed by project name, not id.
      case 8: exec(ssu, {name, 300 + i % 100}); break;
      default: break;
    }
  }
}

// Set by the two reads-only benchmarks. They are registered before the page and rebuild
// benchmarks, which add their x_floor counters only when the matching floor is above zero.
double floor_page_ms = 0, floor_reads_ms = 0;

// The timer spans the whole loop, so this is the mean of all runs. For example, 500 ms over 250
// iterations gives 2 ms.
double per_run_ms(const QElapsedTimer& t, const benchmark::State& state) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6 / static_cast<double>(state.iterations());
}

void BM_ServerProjectsPageQueries(benchmark::State& state) {
  db::Connection conn(db::kMainDatabase, QStringLiteral("bench-page-queries"));
  if (!conn.open()) return state.SkipWithError("the server database did not open");
  QElapsedTimer t;
  t.start();
  for (auto _ : state) {
    int rows = 0;
    for (const QString& sql : {project_lists::rows_by_name(), project_lists::ids()}) {
      // Limit and offset are bound values: the first 256 rows of each statement, 512 rows per run
      // in all.
      QSqlQuery q = db::run(conn.cn(), sql + QStringLiteral(" limit ? offset ?"), {kPage, 0});
      while (q.next()) {
        benchmark::DoNotOptimize(q.value(0));
        ++rows;
      }
    }
    if (rows != 2 * kPage) return state.SkipWithError("wrong row count");
  }
  floor_page_ms = per_run_ms(t, state);
}
BENCHMARK(BM_ServerProjectsPageQueries)->Unit(benchmark::kMillisecond);

void BM_ServerProjectsPage(benchmark::State& state) {
  QElapsedTimer t;
  t.start();
  for (auto _ : state) {
    QWidget* w = screens::create(QStringLiteral("MainForm"));
    if (!w) return state.SkipWithError("no projects page");
    w->show();
    QApplication::processEvents();
    // Deleted each run so every iteration makes and shows a fresh page.
    delete w;
  }
  if (floor_page_ms > 0) {
    state.counters["floor_ms"] = floor_page_ms;
    state.counters["x_floor"] = per_run_ms(t, state) / floor_page_ms;
  }
}
BENCHMARK(BM_ServerProjectsPage)->Unit(benchmark::kMillisecond);

void BM_ServerSummaryReads(benchmark::State& state) {
  db::Connection conn(db::kMainDatabase, QStringLiteral("bench-summary-reads"));
  if (!conn.open()) return state.SkipWithError("the server database did not open");
  // Each table is read whole in `seq` order. `fill` writes nothing to `tqvep_tcaf`.
  const char* const tables[] = {"project",     "Report_ObjectPoints", "Report_FP",     "Report_UseCase",
                                "tqvep_task_values", "Tqvep_loc",     "Tqvep_cocomo1", "tqvep_fpamk2",
                                "tqvep_tcaf",  "ssu_summary"};
  QElapsedTimer t;
  t.start();
  for (auto _ : state) {
    for (const char* table : tables) {
      QSqlQuery q = db::run(conn.cn(), QStringLiteral("select * from %1 order by seq").arg(QLatin1String(table)));
      while (q.next()) benchmark::DoNotOptimize(q.value(0));
    }
  }
  floor_reads_ms = per_run_ms(t, state);
}
BENCHMARK(BM_ServerSummaryReads)->Unit(benchmark::kMillisecond);

void BM_ServerSummaryRebuild(benchmark::State& state) {
  Timeconnectionclass main(QStringLiteral("bench-rebuild-main"));
  AccessClass reports(QStringLiteral("bench-rebuild-reports"));
  if (!main.open_if_closed() || !reports.open_if_closed()) return state.SkipWithError("the server databases did not open");
  // Run once before the timer starts, so the timed runs all start from the state one rebuild
  // leaves.
  estimationdata(main.cn(), reports.acn());  // the estimates brought to their results first
  QElapsedTimer t;
  t.start();
  for (auto _ : state) estimationdata(main.cn(), reports.acn());
  // Counted after the timed loop: the last rebuild must have left exactly one line per project.
  QSqlQuery lines = db::run(reports.acn(), QStringLiteral("select count(*) from Report_EstimationData"));
  if (!lines.next() || lines.value(0).toInt() != kProjects) return state.SkipWithError("summary incomplete");
  if (floor_reads_ms > 0) {
    state.counters["floor_ms"] = floor_reads_ms;
    state.counters["x_floor"] = per_run_ms(t, state) / floor_reads_ms;
  }
}
BENCHMARK(BM_ServerSummaryRebuild)->Unit(benchmark::kMillisecond);

// Starts the cluster in `dir` (writing its servername.cfg there); false with the reason shown.
bool start_cluster(const QString& dir) {
  QProcess p;
  // Merged channels let `readAll` show the script's error output along with its standard output.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(ZELQUA_SOURCE_DIR "/tests/support/pg_cluster"),
          {QStringLiteral("start"), dir, QStringLiteral(ZELQUA_INITDB)});
  // Waits up to three minutes. A timeout, crash or nonzero exit all count as no cluster.
  if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "bench_server: no PostgreSQL cluster could be started, the server benchmarks are skipped.\n%s",
                 p.readAll().constData());
    return false;
  }
  return true;
}

void stop_cluster(const QString& dir) {
  QProcess::execute(QStringLiteral(ZELQUA_SOURCE_DIR "/tests/support/pg_cluster"), {QStringLiteral("stop"), dir});
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir home;
  const QString folder = home.path();
  // Exits with 0 when no cluster starts, so a machine without PostgreSQL reports skipped
  // benchmarks rather than a failure.
  if (!start_cluster(folder)) return 0;
  // The program folder holds only servername.cfg: both databases are on the server.
  qputenv("ZELQUA_HOME", folder.toLocal8Bit());
  {
    db::Connection main(db::kMainDatabase, QStringLiteral("bench-fill"));
    if (!main.open()) {
      std::fprintf(stderr, "bench_server: the cluster's kelvash database did not open\n");
      stop_cluster(folder);
      return 1;
    }
    // All inserts go through one transaction committed once; a failed insert ends the process
    // inside `exec` before the commit.
    db::Transaction tx(main.cn());
    fill(main.cn());
    tx.commit();
  }
  // Screens are registered before the benchmarks create the projects page by name.
  app::register_all_screens();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The cluster is stopped here and on the failed-open path above, the two exits taken after it
  // started.
  stop_cluster(folder);
  return 0;
}
