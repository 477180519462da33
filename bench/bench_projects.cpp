// Large registers cost what is visible.
//
// BM_Start/N: the program started on a register of N projects, in a process of its own, from
// main() to the projects page shown with its first rows read; its peak memory (RSS) beside.
// The floor is the start with no projects: x_floor and rss_x_floor compare each size with it.
//
// BM_OpenScreen/<screen>/N: a screen that lists every project opened (made, shown, painted
// once) over N projects; the floor is the same screen over 100 projects. The cost screen also
// rebuilds the estimation summary over every project when it opens; the time of that very
// rebuild is taken inside the opening (rebuild_ms), and less_rebuild_x_floor compares the
// opening without it. The linker routes the screen's call of the rebuild through a timer here
// (bench/CMakeLists.txt, --wrap).
//
// BM_ProjectQuery and BM_FillProjectList: the projects page's refill after a save, beside
// reading its whole statement.
#include "bench_support.h"

#include <sys/resource.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeView>
#include <chrono>
#include <memory>

#include "app/zelqua_app.h"
#include "data/Timeconnectionclass.h"
#include "gui/sql_list_model.h"
#include "projects/MainForm.h"
#include "shell/screens.h"

// The screen's call of estimationdata(Timeconnectionclass&, AccessClass&) comes here first.
static double g_rebuild_ms = 0;
extern "C" void __real__Z14estimationdataR19TimeconnectionclassR11AccessClass(Timeconnectionclass&, AccessClass&);
extern "C" void __wrap__Z14estimationdataR19TimeconnectionclassR11AccessClass(Timeconnectionclass& main,
                                                                            AccessClass& reports) {
  QElapsedTimer t;
  t.start();
  __real__Z14estimationdataR19TimeconnectionclassR11AccessClass(main, reports);
  g_rebuild_ms += static_cast<double>(t.nsecsElapsed()) / 1e6;
}

namespace {

using Clock = std::chrono::steady_clock;

void fill_projects(QSqlDatabase& cn, int n) {
  QSqlQuery q(cn);
  q.prepare(QStringLiteral(
      "insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_ep_project_type, "
      "fqv_ep_project_incharge, fqv_ep_project_start_date, fqv_ep_project_end_date, fqv_et_est_tech, "
      "fqv_ep_estime) values (?, ?, 'TP', 'Vostrel', ?, ?, 'TP', ?)"));
  const QDate first(2024, 1, 15);
  for (int i = 0; i < n; ++i) {
    q.addBindValue(QStringLiteral("PRJ%1").arg(i, 6, 10, QLatin1Char('0')));
    q.addBindValue(QStringLiteral("Project %1").arg((i * 7919) % n));
    q.addBindValue(first.addDays(i % 400).toString(Qt::ISODate));
    q.addBindValue(first.addDays(i % 400 + 90).toString(Qt::ISODate));
    q.addBindValue(i % 5000);
    q.exec();
  }
}

// One program folder per register size, made on first use.
QString folder_of(int projects) {
  static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
  auto& dir = folders[projects];
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    if (!bench::make_program_folder(dir->path(), [projects](QSqlDatabase& cn) { fill_projects(cn, projects); }))
      return {};
  }
  return dir->path();
}

void use_folder(int projects) { qputenv("ZELQUA_HOME", folder_of(projects).toLocal8Bit()); }

long peak_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The started program: the frame and the projects page as main() makes them, then the time
// since `entered` and the peak RSS on stdout.
int start_program(int argc, char** argv, Clock::time_point entered) {
  QApplication a(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelqua"));
  app::start();
  auto* page = qobject_cast<MainForm*>(screens::find(QStringLiteral("MainForm")));
  QApplication::processEvents();  // shown and painted
  if (!page || !page->isVisible()) return 2;
  const auto* rows = qobject_cast<const gui::SqlListModel*>(page->lstprj->model());
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - entered).count();
  std::printf("%f %ld %d\n", ms, peak_rss_kb(), rows ? rows->rowCount() : -1);
  std::fflush(stdout);
  std::_Exit(0);
}

struct Floor {
  double ms = 0, rss_kb = 0;
};

void BM_Start(benchmark::State& state) {
  const int projects = static_cast<int>(state.range(0));
  const QString folder = folder_of(projects);
  double total_ms = 0, total_rss = 0;
  int rows_shown = 0;
  for (auto _ : state) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELQUA_HOME"), folder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-program")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      state.SkipWithError("the program did not start");
      return;
    }
    const QStringList out = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char(' '));
    const double ms = out.value(0).toDouble();
    total_ms += ms;
    total_rss += out.value(1).toDouble();
    rows_shown = out.value(2).toInt();
    state.SetIterationTime(ms / 1000.0);
  }
  static Floor floor;
  const double n = static_cast<double>(state.iterations());
  if (projects == 0) floor = {total_ms / n, total_rss / n};
  state.counters["rss_MB"] = total_rss / n / 1024.0;
  state.counters["rows_read"] = rows_shown;
  if (floor.ms > 0) {
    state.counters["x_floor"] = total_ms / n / floor.ms;
    state.counters["rss_x_floor"] = total_rss / n / floor.rss_kb;
  }
}
BENCHMARK(BM_Start)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(5)
    ->Unit(benchmark::kMillisecond);

const char* const kScreens[] = {"MainForm",           "frm_tstpts",          "Frm_estimationdialog",
                                "Frm_AddNew_Project", "frm_cost_estimation", "Schedule"};
constexpr int kCost = 4;

void BM_OpenScreen(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const int projects = static_cast<int>(state.range(1));
  const QString name = QLatin1String(kScreens[which]);
  state.SetLabel(kScreens[which]);
  use_folder(projects);
  double open_ms = 0;
  g_rebuild_ms = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QWidget* w = screens::create(name);
    if (!w) {
      state.SkipWithError("no such screen");
      return;
    }
    w->show();
    QApplication::processEvents();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    open_ms += ms;
    state.SetIterationTime(ms / 1000.0);
    delete w;
  }
  const double rebuild_ms = g_rebuild_ms;
  // Each screen's floor is its opening over 100 projects, measured first.
  struct Opening {
    double ms = 0, rebuild_ms = 0;
  };
  static QMap<int, Opening> floors;
  const double n = static_cast<double>(state.iterations());
  const Opening here{open_ms / n, rebuild_ms / n};
  if (projects == 100) floors[which] = here;
  const Opening floor = floors.value(which);
  if (projects != 100 && floor.ms > 0) state.counters["x_floor"] = here.ms / floor.ms;
  if (which == kCost) {
    state.counters["rebuild_ms"] = here.rebuild_ms;
    if (projects != 100 && floor.ms > floor.rebuild_ms)
      state.counters["less_rebuild_x_floor"] = (here.ms - here.rebuild_ms) / (floor.ms - floor.rebuild_ms);
  }
}
BENCHMARK(BM_OpenScreen)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {100, 100000}})
    ->ArgNames({"screen", "projects"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The statement the projects page runs, read whole, without the widgets.
void BM_ProjectQuery(benchmark::State& state) {
  use_folder(static_cast<int>(state.range(0)));
  db::Connection conn(db::kMainDatabase, QStringLiteral("bench-query"));
  conn.open();
  for (auto _ : state) {
    QSqlQuery q(conn.cn());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("Select * from project order by fqv_ep_project_name"));
    int rows = 0;
    while (q.next()) {
      for (int c : {0, 1, 2, 3, 4, 5, 9}) benchmark::DoNotOptimize(q.value(c));
      ++rows;
    }
    if (rows != state.range(0)) state.SkipWithError("wrong row count");
  }
}
BENCHMARK(BM_ProjectQuery)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The refill that follows every save.
void BM_FillProjectList(benchmark::State& state) {
  use_folder(static_cast<int>(state.range(0)));
  auto* page = qobject_cast<MainForm*>(screens::create(QStringLiteral("MainForm")));
  for (auto _ : state) page->fill_project_list();
  delete page;
}
BENCHMARK(BM_FillProjectList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point entered = Clock::now();
  if (argc > 1 && qstrcmp(argv[1], "--start-program") == 0) return start_program(argc, argv, entered);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app::register_all_screens();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
