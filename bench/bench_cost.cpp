// The cost estimation screen over 10,000 projects, each with a saved costing: opening it and
// choosing a project, each next to the bare queries it runs; the summary rebuild that opening
// runs next to one set-based statement that writes the same summary lines (the floor).
#include "bench_support.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

#include "common/program_folder.h"
#include "cost/cost_store.h"
#include "cost/frm_cost_estimation.h"
#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "data/project_lists.h"
#include "estimation/estimationdata.h"

namespace {

constexpr int kProjects = 10000;
constexpr int kItems = 20;

QString project_name(int i) { return QStringLiteral("Project %1").arg(i); }

void exec(QSqlQuery& q, const QVariantList& values) {
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    std::exit(1);
  }
}

// Half the projects are of the projects page, half take their effort from task averages.
void fill_costings(QSqlDatabase& cn) {
  QSqlQuery project(cn), task(cn), item(cn);
  project.prepare(QStringLiteral(
      "insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, fqv_ep_estime, "
      "fqv_ep_pd_cost, fqv_ep_cost1, fqv_ep_qt1, fqv_ep_utrt1, fqv_ep_cost2, fqv_ep_qt2, fqv_ep_utrt2, "
      "fqv_ep_cost3, fqv_ep_qt3, fqv_ep_utrt3, fqv_ep_cost4, fqv_ep_qt4, fqv_ep_utrt4, fqv_ep_cost5, "
      "fqv_ep_qt5, fqv_ep_utrt5, fqv_ep_cost6, fqv_ep_qt6, fqv_ep_utrt6, fqv_ep_cost7, fqv_ep_qt7, "
      "fqv_ep_utrt7, fqv_ep_cost8, fqv_ep_qt8, fqv_ep_utrt8, fqv_ep_cost9, fqv_ep_qt9, fqv_ep_utrt9, "
      "fqv_ep_cost10, fqv_ep_qt10, fqv_ep_utrt10) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
      "'', 0, 0, '', 0, 0, '', 0, 0, '', 0, 0, '', 0, 0, '', 0, 0, '', 0, 0)"));
  task.prepare(QStringLiteral("insert into tqvep_task_values (fqv_ep_project_id, fqv_ep_average) values (?, ?)"));
  item.prepare(QStringLiteral("insert into tqvep_cost_items (fqv_ep_cst_itm_desc, fqv_ep_cst_itm_utrt) values (?, ?)"));
  for (int i = 0; i < kProjects; ++i) {
    const QString id = QStringLiteral("PRJ%1").arg(i, 5, 10, QLatin1Char('0'));
    const bool tasks = i % 2;
    exec(project, {id, project_name(i), tasks ? "Task Based Estimation" : "TP", 5 + i % 40, 1000 + i % 3000,
                   "Item 1", 1 + i % 5, 50, "Item 2", 2, 12.5, "Item 3", 3, 99.99});
    if (tasks)
      for (int t = 0; t < 2; ++t) exec(task, {id, 1.5 + (i + t) % 9});
  }
  for (int k = 1; k <= kItems; ++k) exec(item, {QStringLiteral("Item %1").arg(k), 10 * k});
}

// The names chosen in turn, spread over the list.
QString chosen(int64_t n) { return project_name(static_cast<int>((n * 2659) % kProjects)); }

// Opening: the project list, the summary rebuild, the first project's costing, the cost items.
void BM_OpenScreen(benchmark::State& state) {
  for (auto _ : state) {
    auto* screen = new frm_cost_estimation;
    // The project list reads its rows as they come into view: the first ones are there.
    if (screen->cmb_proj_name->count() == 0 || screen->lvw_cost->topLevelItemCount() != 10) {
      state.SkipWithError("screen not filled");
      delete screen;
      break;
    }
    state.PauseTiming();
    delete screen;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenScreen)->Unit(benchmark::kMillisecond);

// The same statements without the widgets.
void BM_OpenScreenQueries(benchmark::State& state) {
  Timeconnectionclass main(QStringLiteral("bench-open-main"));
  AccessClass reports(QStringLiteral("bench-open-reports"));
  main.open_if_closed();
  reports.open_if_closed();
  for (auto _ : state) {
    // The list's first page, as the screen reads it.
    QStringList names;
    QSqlQuery page = db::run(main.cn(), project_lists::distinct_names(true) + QStringLiteral(" limit 256"));
    while (page.next()) names << db::text(page, 0);
    estimationdata(main.cn(), reports.acn());
    benchmark::DoNotOptimize(cost::summary_effort(reports.acn(), names.value(0)));
    benchmark::DoNotOptimize(cost::load_costing(main.cn(), names.value(0)));
    const QStringList items = cost::item_descriptions(main.cn());
    benchmark::DoNotOptimize(cost::item_rate(main.cn(), items.value(0)));
    if (names.isEmpty()) {
      state.SkipWithError("names missing");
      break;
    }
  }
}
BENCHMARK(BM_OpenScreenQueries)->Unit(benchmark::kMillisecond);

// The summary rebuild that opening runs ...
void BM_SummaryRebuild(benchmark::State& state) {
  Timeconnectionclass main(QStringLiteral("bench-sum-main"));
  AccessClass reports(QStringLiteral("bench-sum-reports"));
  main.open_if_closed();
  reports.open_if_closed();
  for (auto _ : state) estimationdata(main.cn(), reports.acn());
  state.SetItemsProcessed(state.iterations() * kProjects);
}
BENCHMARK(BM_SummaryRebuild)->Unit(benchmark::kMillisecond);

// ... and the floor: the same summary lines for these two techniques from one insert ... select
// over the attached main database (no estimates written back).
void BM_SummarySetBased(benchmark::State& state) {
  AccessClass reports(QStringLiteral("bench-floor"));
  reports.open_if_closed();
  QSqlQuery attach(reports.acn());
  attach.prepare(QStringLiteral("attach database ? as m"));
  exec(attach, {app::program_file(QStringLiteral("kelvash.db"))});
  for (auto _ : state) {
    reports.acn().transaction();
    QSqlQuery del(QStringLiteral("delete from Report_EstimationData"), reports.acn());
    QSqlQuery q(reports.acn());
    if (!q.exec(QStringLiteral(
            "insert into Report_EstimationData (fqvep_prjid, fqvep_prjname, fqvep_tech, fqv_ep_equi_fp, "
            "fqvep_size, fqvep_pd) "
            "select p.fqv_ep_project_id, p.fqv_ep_project_name, p.fqv_et_est_tech, p.fqv_ep_equi_fp, null, "
            "case when p.fqv_et_est_tech = 'Task Based Estimation' collate binary then "
            "(select total(fqv_ep_average) from m.tqvep_task_values t where t.fqv_ep_project_id = p.fqv_ep_project_id) end "
            "from m.project p order by p.seq"))) {
      state.SkipWithError(qPrintable(q.lastError().text()));
      break;
    }
    reports.acn().commit();
  }
  QSqlQuery(QStringLiteral("detach database m"), reports.acn());
  state.SetItemsProcessed(state.iterations() * kProjects);
}
BENCHMARK(BM_SummarySetBased)->Unit(benchmark::kMillisecond);

// Choosing a project in the list: its effort from the summary, its costing shown in ten lines.
void BM_ChooseProjectOnScreen(benchmark::State& state) {
  auto* screen = new frm_cost_estimation;
  int64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int index = screen->cmb_proj_name->findText(chosen(n++));
    state.ResumeTiming();
    screen->cmb_proj_name->setCurrentIndex(index);
    screen->cmb_proj_name_Click();
    if (screen->lvw_cost->topLevelItemCount() != 10) {
      state.SkipWithError("costing not loaded");
      break;
    }
  }
  delete screen;
}
BENCHMARK(BM_ChooseProjectOnScreen)->Unit(benchmark::kMicrosecond);

// The two statements a choice runs, without the widgets.
void BM_ChooseProjectQueries(benchmark::State& state) {
  Timeconnectionclass main(QStringLiteral("bench-choose-main"));
  AccessClass reports(QStringLiteral("bench-choose-reports"));
  main.open_if_closed();
  reports.open_if_closed();
  estimationdata(main.cn(), reports.acn());
  reports.open_if_closed();
  int64_t n = 0;
  for (auto _ : state) {
    const QString name = chosen(n++);
    if (!cost::summary_effort(reports.acn(), name) || !cost::load_costing(main.cn(), name)) {
      state.SkipWithError("project not found");
      break;
    }
  }
}
BENCHMARK(BM_ChooseProjectQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv, fill_costings); }
