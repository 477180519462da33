// Creates the program's two databases from the schema scripts, only where they are missing:
//   zelqua-initdb FOLDER                     kelvash.db and kvsreps.db in FOLDER
//   zelqua-initdb --server [FOLDER]          on the server named by FOLDER's servername.cfg
//   zelqua-initdb --server [FOLDER] --from OLDFOLDER
//                                            and copies OLDFOLDER's two files to the server
// FOLDER defaults to the program folder.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "common/program_folder.h"
#include "data/connection.h"
#include "data/server_schema.h"

static int usage() {
  std::fprintf(stderr, "usage: zelqua-initdb FOLDER\n"
                       "       zelqua-initdb --server [FOLDER] [--from OLDFOLDER]\n");
  return 2;
}

static int fail(const QString& what) {
  std::fprintf(stderr, "zelqua-initdb: %s\n", qPrintable(what));
  return 1;
}

static int on_server(const QString& folder, const QString& from) {
  const QDir dir(folder);
  const auto settings = db::read_server_settings(dir.filePath(QStringLiteral("servername.cfg")));
  if (!settings) return fail(QStringLiteral("%1 holds no servername.cfg").arg(QDir::toNativeSeparators(folder)));
  if (settings->password_refused)
    std::fprintf(stderr, "zelqua-initdb: servername.cfg can be read by others, so its password is "
                         "not used; the password comes from ~/.pgpass\n");
  // The schema scripts lie beside the program; a folder may bring its own.
  const QString schema = QFileInfo::exists(dir.filePath(QStringLiteral("kelvash.sql")))
                             ? folder
                             : QCoreApplication::applicationDirPath();
  QString error;
  const bool ok = from.isEmpty() ? db::create_on_server(*settings, schema, &error)
                                 : db::copy_to_server(*settings, schema, from, &error);
  return ok ? 0 : fail(error);
}

int main(int argc, char** argv) {
  QCoreApplication a(argc, argv);
  const QStringList args = a.arguments().mid(1);
  if (args.value(0) == QLatin1String("--server")) {
    QString folder, from;
    for (int i = 1; i < args.size(); ++i) {
      if (args[i] == QLatin1String("--from")) {
        if (++i >= args.size()) return usage();
        from = args[i];
      } else if (folder.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
        folder = args[i];
      } else {
        return usage();
      }
    }
    return on_server(folder.isEmpty() ? app::program_folder() : folder, from);
  }
  if (args.size() != 1 || args[0].startsWith(QLatin1String("--"))) return usage();
  const QDir dir(args[0]);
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
