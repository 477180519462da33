// Opening the projects page over 10,000 projects, next to the bare query the page runs.
#include "bench_support.h"

#include <QApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>

#include "data/connection.h"
#include "projects/MainForm.h"
#include "shell/screens.h"

namespace {

constexpr int kProjects = 10000;

void fill_projects(QSqlDatabase& cn) {
  QSqlQuery q(cn);
  q.prepare(QStringLiteral(
      "insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_ep_project_type, "
      "fqv_ep_project_incharge, fqv_ep_project_start_date, fqv_ep_project_end_date, fqv_et_est_tech, "
      "fqv_ep_estime) values (?, ?, 'TP', 'Vostrel', ?, ?, 'TP', ?)"));
  const QDate first(2024, 1, 15);
  for (int i = 0; i < kProjects; ++i) {
    q.addBindValue(QStringLiteral("PRJ%1").arg(i, 5, 10, QLatin1Char('0')));
    q.addBindValue(QStringLiteral("Project %1").arg((i * 7919) % kProjects));
    q.addBindValue(first.addDays(i % 400).toString(Qt::ISODate));
    q.addBindValue(first.addDays(i % 400 + 90).toString(Qt::ISODate));
    q.addBindValue(i % 5000);
    q.exec();
  }
}

// The statement the page runs, read the way the page reads it, without the widgets.
void BM_ProjectQuery(benchmark::State& state) {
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
    if (rows != kProjects) state.SkipWithError("wrong row count");
  }
}
BENCHMARK(BM_ProjectQuery)->Unit(benchmark::kMillisecond);

// Constructing the screen is its load: the project list, the id list and the hidden lists.
void BM_OpenProjectsPage(benchmark::State& state) {
  for (auto _ : state) {
    auto* page = qobject_cast<MainForm*>(screens::create(QStringLiteral("MainForm")));
    if (!page || page->lstprj->topLevelItemCount() != kProjects) state.SkipWithError("list not filled");
    state.PauseTiming();
    delete page;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenProjectsPage)->Unit(benchmark::kMillisecond);

// The refill that follows every save.
void BM_FillProjectList(benchmark::State& state) {
  auto* page = qobject_cast<MainForm*>(screens::create(QStringLiteral("MainForm")));
  for (auto _ : state) page->fill_project_list();
  delete page;
}
BENCHMARK(BM_FillProjectList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv, fill_projects); }
