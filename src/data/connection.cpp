#include "data/connection.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include "common/program_folder.h"
#include "data/server.h"

namespace db {

static QString unique_name(const QString& owner) {
  static QAtomicInt counter;
  return QStringLiteral("%1#%2").arg(owner).arg(counter.fetchAndAddRelaxed(1));
}

Connection::Connection(QString file, QString owner)
    : file_(std::move(file)), name_(unique_name(owner)) {}

Connection::~Connection() {
  close();
  cn_ = QSqlDatabase();
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

bool Connection::isOpen() const { return cn_.isValid() && cn_.isOpen(); }

void Connection::close() {
  if (isOpen()) cn_.close();
}

// The database on the team server named by servername.cfg. A connection made for the other
// engine is dropped first, as the file may have come or gone since.
bool Connection::open_on_server(const ServerSettings& server) {
  if (cn_.isValid() && cn_.driverName() != QLatin1String("QPSQL")) {
    cn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
  }
  const QString database =
      file_ == kReportsDatabase ? server_databases().reports : server_databases().main;
  QString error;
  if (!open_server(cn_, name_, server, database, &error)) {
    qWarning("zelqua: the database %s on the server cannot be opened: %s", qPrintable(database),
             qPrintable(error));
    return false;
  }
  // A database without the program's tables is not one of its databases.
  QSqlQuery q(cn_);
  const QString table = file_ == kReportsDatabase ? QStringLiteral("tqvep_tstptrep") : QStringLiteral("project");
  if (!q.exec(QStringLiteral("select to_regclass('%1') is not null").arg(table)) || !q.next() ||
      !q.value(0).toBool()) {
    q = QSqlQuery();
    cn_.close();
    return false;
  }
  return true;
}

bool Connection::open() {
  close();
  if (const auto server = program_server()) return open_on_server(*server);
  if (cn_.isValid() && cn_.driverName() != QLatin1String("QSQLITE")) {
    cn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
  }
  const QString path = app::program_file(file_);
  if (!cn_.isValid()) cn_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  // mode=rw: a missing file is an error, never a fresh empty database. '%', '?' and '#' of
  // a folder name are escaped, or the URI would end the path at them.
  QString uri_path = path;
  uri_path.replace(QLatin1Char('%'), QLatin1String("%25"))
      .replace(QLatin1Char('?'), QLatin1String("%3f"))
      .replace(QLatin1Char('#'), QLatin1String("%23"));
  cn_.setDatabaseName(QStringLiteral("file:") + uri_path + QStringLiteral("?mode=rw"));
  cn_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
  if (!QFileInfo::exists(path) || !cn_.open()) return false;
  QSqlQuery q(cn_);
  if (!q.exec(QStringLiteral("select count(*) from sqlite_master")) || !q.next()) {
    cn_.close();
    return false;
  }
  q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
  q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
  return true;
}

void Connection::open_if_closed() {
  if (!isOpen()) open();
}

// Splits a schema script into statements at semicolons that end a line.
static QStringList statements(const QString& script) {
  QStringList out;
  QString current;
  const QStringList lines = script.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    const QString t = line.trimmed();
    if (t.startsWith(QStringLiteral("--")) || t.isEmpty()) continue;
    current += line + QLatin1Char('\n');
    if (t.endsWith(QLatin1Char(';'))) {
      out << current.trimmed();
      current.clear();
    }
  }
  if (!current.trimmed().isEmpty()) out << current.trimmed();
  return out;
}

bool create_if_missing(const QString& file, const QString& script, QString* error) {
  if (QFileInfo::exists(file)) return true;
  QFile f(script);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (error) *error = QStringLiteral("cannot read %1").arg(script);
    return false;
  }
  const QString sql = QTextStream(&f).readAll();
  const QString name = unique_name(QStringLiteral("create"));
  bool ok = true;
  {
    QSqlDatabase cn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    cn.setDatabaseName(file);
    ok = cn.open();
    if (ok) {
      QSqlQuery q(cn);
      q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
      cn.transaction();
      for (const QString& st : statements(sql)) {
        if (!q.exec(st)) {
          if (error) *error = q.lastError().text() + QStringLiteral(" in: ") + st.left(200);
          ok = false;
          break;
        }
      }
      ok = ok ? cn.commit() : (cn.rollback(), false);
    } else if (error) {
      *error = cn.lastError().text();
    }
    cn.close();
  }
  QSqlDatabase::removeDatabase(name);
  if (!ok) {
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
  }
  return ok;
}

}  // namespace db
