#pragma once
// What the benchmarks share: a fresh program folder with both databases made from the schema,
// filled with the benchmark's rows, and the main that runs the benchmarks over it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "app/zelqua_app.h"
#include "data/connection.h"

namespace bench {

// Fills the main database of the program folder: `fill` gets a connection inside one transaction.
using Fill = std::function<void(QSqlDatabase& cn)>;

// Makes both databases of a program folder from the schema and fills the main one.
inline bool make_program_folder(const QString& folder, const Fill& fill) {
  QString err;
  if (!db::create_if_missing(folder + "/kelvash.db", ZELQUA_SOURCE_DIR "/resources/schema/kelvash.sql", &err) ||
      !db::create_if_missing(folder + "/kvsreps.db", ZELQUA_SOURCE_DIR "/resources/schema/kvsreps.sql", &err)) {
    std::fprintf(stderr, "%s\n", qPrintable(err));
    return false;
  }
  {
    QSqlDatabase cn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
    cn.setDatabaseName(folder + "/kelvash.db");
    cn.open();
    cn.transaction();
    fill(cn);
    cn.commit();
    cn.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
  return true;
}

inline int run(int argc, char** argv, const Fill& fill) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir home;
  const QString folder = home.path();
  qputenv("ZELQUA_HOME", folder.toLocal8Bit());
  if (!make_program_folder(folder, fill)) return 1;
  app::register_all_screens();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
