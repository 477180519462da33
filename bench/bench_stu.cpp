// Choosing a project on the STU estimation screen over 10,000 projects, each with a saved
// estimate, next to the bare queries the choice runs.
#include "bench_support.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>

#include "data/connection.h"
#include "stu/frm_tstpts.h"

namespace {

constexpr int kProjects = 10000;

QString project_id(int i) { return QStringLiteral("PRJ%1").arg(i, 5, 10, QLatin1Char('0')); }
QString project_name(int i) { return QStringLiteral("Project %1").arg(i); }

void fill_data(QSqlDatabase& cn) {
  QSqlQuery p(cn), e(cn);
  p.prepare(QStringLiteral("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, "
                           "fqv_ep_est_size) values (?, ?, 'TP', ?)"));
  e.prepare(QStringLiteral(
      "insert into tqvep_tstpts (fqv_ep_project_id, fqv_ep_tech, fqv_ep_size, fqv_ep_convfactor, fqv_ep_aptype, fqv_ep_apwt, fqv_ep_lang, fqv_ep_langwt, fqv_ut_desc, fqv_it_desc, fqv_st_desc, fqv_at_desc, fqv_ldt_desc, fqv_pt_desc, fqv_stt_desc, fqv_eet_desc, fqv_ft_desc, fqv_nt_desc, fqv_ep_utwt, fqv_ep_itwt, fqv_ep_stwt, fqv_ep_atwt, fqv_ep_ldtwt, fqv_ep_ptwt, fqv_ep_sttwt, fqv_ep_eetwt, fqv_ep_ftwt, fqv_ep_ntwt, fqv_ep_tools, fqv_ep_toolswt, fqv_ep_vaf, fqv_ep_tstpts, fqv_ep_productivity, fqv_ep_effort) values (?, 'TP', ?, 1.5, 'Web Application', 1.2, 'Java', 1, "
      "'Unit Testing', 'Integration Testing', 'System Testing', 'Acceptance Testing', 'Load Testing', "
      "'Performance Testing', 'Stress Testing', 'End-to-End Testing', 'Functional Testing', "
      "'Negative Testing', 0.2, 0.2, 0.3, 0.2, 0.1, 0.15, 0.1, 0.15, 0.25, 0.1, 1, 0.8, 1.68, 252, 5, 50.4)"));
  for (int i = 0; i < kProjects; ++i) {
    p.addBindValue(project_id(i));
    p.addBindValue(project_name(i));
    p.addBindValue(100 + i % 900);
    p.exec();
    e.addBindValue(project_id(i));
    e.addBindValue(100 + i % 900);
    e.exec();
  }
}

// The names chosen in turn, spread over the list.
QString chosen(int64_t n) { return project_name(static_cast<int>((n * 2659) % kProjects)); }

// The two statements a choice runs, every column of the found rows read, without the widgets.
void BM_ChooseProjectQueries(benchmark::State& state) {
  db::Connection conn(db::kMainDatabase, QStringLiteral("bench-query"));
  conn.open();
  int64_t n = 0;
  for (auto _ : state) {
    QSqlQuery p(conn.cn());
    p.setForwardOnly(true);
    p.prepare(QStringLiteral("select * from project where fqv_ep_project_name = ?"));
    p.addBindValue(chosen(n++));
    p.exec();
    if (!p.next()) state.SkipWithError("no project");
    const QString id = p.value(QStringLiteral("fqv_ep_project_id")).toString();
    benchmark::DoNotOptimize(p.value(QStringLiteral("fqv_et_est_tech")));
    benchmark::DoNotOptimize(p.value(QStringLiteral("fqv_ep_est_size")));
    QSqlQuery e(conn.cn());
    e.setForwardOnly(true);
    e.prepare(QStringLiteral("select * from tqvep_tstpts where fqv_ep_project_id = ?"));
    e.addBindValue(id);
    e.exec();
    if (!e.next()) state.SkipWithError("no estimate");
    for (int c = 0; c < e.record().count(); ++c) benchmark::DoNotOptimize(e.value(c));
  }
}
BENCHMARK(BM_ChooseProjectQueries)->Unit(benchmark::kMicrosecond);

// The user's choice in the project list: the project, its saved estimate, the recalculation.
void BM_ChooseProjectOnScreen(benchmark::State& state) {
  auto* screen = new frm_tstpts;
  // The list reads its rows as they come into view; a choice far down finds its row on demand.
  if (screen->cmb_prjname->count() == 0) state.SkipWithError("project list not filled");
  int64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int index = screen->cmb_prjname->findText(chosen(n++));
    state.ResumeTiming();
    screen->cmb_prjname->setCurrentIndex(index);
    screen->cmb_prjname_Click();
    if (screen->tstlist->topLevelItemCount() != 10) state.SkipWithError("estimate not loaded");
  }
  delete screen;
}
BENCHMARK(BM_ChooseProjectOnScreen)->Unit(benchmark::kMicrosecond);

// Opening the screen: the first rows of the sorted project list read, the first project chosen.
void BM_OpenScreen(benchmark::State& state) {
  for (auto _ : state) {
    auto* screen = new frm_tstpts;
    benchmark::DoNotOptimize(screen);
    state.PauseTiming();
    delete screen;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv, fill_data); }
