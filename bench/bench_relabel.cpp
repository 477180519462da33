// Relabelling a screen of 300 controls against 5,000 label rows, next to the bare lookups.
#include "bench_support.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

#include "data/connection.h"
#include "shell/setlbls.h"

namespace {

// Five thousand label rows, "Caption 0" to "Caption 4999", so every caption the screen and the
// lookups use (at most "Caption 300") has a row.
constexpr int kRows = 5000;
constexpr int kControls = 300;  // 100 labels, 100 text boxes, 100 buttons

// Each row maps "Caption i" to "Renamed i", so a relabelled control's expected text follows from
// its caption.
void fill_labels(QSqlDatabase& cn) {
  QSqlQuery q(cn);
  q.prepare(QStringLiteral("insert into kvs_labels (kvs_old_label, kvs_new_label) values (?, ?)"));
  for (int i = 0; i < kRows; ++i) {
    q.addBindValue(QStringLiteral("Caption %1").arg(i));
    q.addBindValue(QStringLiteral("Renamed %1").arg(i));
    q.exec();
  }
}

// Every other control has a row.
std::unique_ptr<QWidget> make_screen() {
  // Thirty-three grid rows of label, text box and button. Labels get even captions and buttons odd
  // ones: row 3 holds "Caption 6" and "Caption 7". The grid parents every control to `screen`, so
  // resetting the pointer frees them all.
  auto screen = std::make_unique<QWidget>();
  screen->setWindowTitle(QStringLiteral("Caption 1"));
  auto* grid = new QGridLayout(screen.get());
  for (int i = 0; i < kControls / 3; ++i) {
    grid->addWidget(new QLabel(QStringLiteral("Caption %1").arg(i * 2)), i, 0);
    auto* edit = new QLineEdit;
    edit->setToolTip(QStringLiteral("Tip %1").arg(i));
    grid->addWidget(edit, i, 1);
    grid->addWidget(new QPushButton(QStringLiteral("Caption %1").arg(i * 2 + 1)), i, 2);
  }
  return screen;
}

// The lookups alone: one prepared statement, one run per text.
void BM_Lookups(benchmark::State& state) {
  db::Connection conn(db::kMainDatabase, QStringLiteral("bench-lookups"));
  conn.open();
  QSqlQuery q(conn.cn());
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("select kvs_new_label from kvs_labels where kvs_old_label = ?"));
  for (auto _ : state) {
    // 301 runs, captions 0 to 300, all found in the table.
    for (int i = 0; i <= kControls; ++i) {
      q.bindValue(0, QStringLiteral("Caption %1").arg(i));
      q.exec();
      if (q.next()) benchmark::DoNotOptimize(q.value(0));
      // Releases the result so the prepared statement can run again with the next bound caption.
      q.finish();
    }
  }
}
BENCHMARK(BM_Lookups)->Unit(benchmark::kMillisecond);

void BM_RelabelScreen(benchmark::State& state) {
  for (auto _ : state) {
    // Building and freeing the screen are paused, so only `relabel_screen` is timed.
    state.PauseTiming();
    auto screen = make_screen();
    state.ResumeTiming();
    relabel_screen(screen.get(), QStringLiteral("bench"));
    // The title "Caption 1" must have become "Renamed 1", the row `fill_labels` wrote for it.
    if (screen->windowTitle() != QStringLiteral("Renamed 1")) state.SkipWithError("not relabelled");
    state.PauseTiming();
    screen.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RelabelScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv, fill_labels); }
