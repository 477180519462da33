// Creates kelvash.db and kvsreps.db in a folder from the schema scripts beside them,
// only where a database does not exist yet.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "data/connection.h"

int main(int argc, char** argv) {
  QCoreApplication a(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: zelqua-initdb FOLDER\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  int rc = 0;
  for (const auto& [dbname, script] : {std::pair{db::kMainDatabase, QStringLiteral("kelvash.sql")},
                                       std::pair{db::kReportsDatabase, QStringLiteral("kvsreps.sql")}}) {
    QString error;
    if (!db::create_if_missing(dir.filePath(dbname), dir.filePath(script), &error)) {
      std::fprintf(stderr, "zelqua-initdb: %s: %s\n", qPrintable(dbname), qPrintable(error));
      rc = 1;
    }
  }
  return rc;
}
