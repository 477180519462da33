#include "data/connection.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <sqlite3.h>

#include "common/program_folder.h"
#include "data/db.h"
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

// The table that marks a file as one of the program's databases.
static QString first_table(const QString& file) {
  if (file == kMainDatabase) return QStringLiteral("project");
  if (file == kReportsDatabase) return QStringLiteral("tqvep_tstptrep");
  return {};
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
  q.prepare(QStringLiteral("select to_regclass(?) is not null"));
  q.addBindValue(first_table(file_));
  if (!q.exec() || !q.next() || !q.value(0).toBool()) {
    q = QSqlQuery();
    cn_.close();
    return false;
  }
  return true;
}

WritableCheck& writable_check() {
  static WritableCheck check = [](const QString& path) {
    const QFileInfo file(path);
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
  };
  return check;
}

// Waiting for another connection's lock: SQLite's own wait backs off to a tenth of a second
// between tries, so a writer that saves again at once can take the lock every time and the
// waiting one times out. Trying every millisecond finds the gap between two saves.
static constexpr int kBusyTimeoutMs = 5000;

static int wait_for_lock(void*, int tries) {
  if (tries >= kBusyTimeoutMs) return 0;
  QThread::usleep(1000);
  return 1;
}

static void set_busy_wait(const QSqlDatabase& cn) {
  const QVariant handle = cn.driver()->handle();
  if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
    if (sqlite3* h = *static_cast<sqlite3* const*>(handle.constData())) sqlite3_busy_handler(h, wait_for_lock, nullptr);
}

// Opens `uri` and reads its catalogue; true when the database can be read.
bool Connection::try_open(const QString& uri, bool read_only) {
  cn_.setDatabaseName(uri);
  cn_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs) +
                        (read_only ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
  if (!cn_.open()) return false;
  set_busy_wait(cn_);
  QSqlQuery q(cn_);
  if (q.exec(QStringLiteral("select count(*) from sqlite_master")) && q.next()) return true;
  q = QSqlQuery();
  cn_.close();
  return false;
}

// The tables of a file made before every table kept its storing order in seq (a table that
// numbers its rows with its own integer key needs none).
static QStringList tables_without_seq(const QSqlDatabase& cn) {
  QStringList out;
  QSqlQuery tables(cn);
  tables.exec(QStringLiteral("select name from main.sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\' "
                             "order by rowid"));
  while (tables.next()) {
    const QString table = tables.value(0).toString();
    QSqlQuery cols(cn);
    cols.exec(QStringLiteral("pragma main.table_info(\"%1\")").arg(QString(table).replace(u'"', QStringLiteral("\"\""))));
    bool has_order = false;
    while (cols.next())
      if (cols.value(1).toString().compare(QLatin1String("seq"), Qt::CaseInsensitive) == 0 ||
          (cols.value(5).toInt() == 1 && cols.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0))
        has_order = true;
    if (!has_order) out << table;
  }
  return out;
}

static QString quoted_name(const QString& name) {
  return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Gives every table of an older file its seq column, in one transaction: each table is made
// anew with seq (its rows' rowid, so their order stays) after its own columns, and its indexes
// are made again. Nothing else changes. False with `error` when the file is left as it was.
static bool add_storing_order(const QSqlDatabase& cn, QString* error) {
  const QStringList tables = tables_without_seq(cn);
  if (tables.isEmpty()) return true;
  QSqlQuery q(cn);
  auto run = [&](const QString& sql) {
    if (!q.exec(sql)) throw Error(q.lastError().text() + QStringLiteral(" in ") + sql);
  };
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
    *error = q.lastError().text();
    return false;
  }
  try {
    for (const QString& table : tables) {
      QSqlQuery def(cn);
      def.prepare(QStringLiteral("select sql from main.sqlite_master where type = 'table' and name = ?"));
      def.addBindValue(table);
      if (!def.exec() || !def.next()) throw Error(QStringLiteral("no definition of ") + table);
      QString sql = def.value(0).toString();
      def.finish();  // an open read keeps the table from being dropped
      const qsizetype open = sql.indexOf(u'('), close = sql.lastIndexOf(u')');
      if (open < 0 || close < open) throw Error(QStringLiteral("unreadable definition of ") + table);
      const QString made = QStringLiteral("zelqua_upgrade_") + table;
      sql = QStringLiteral("CREATE TABLE %1 %2,\n  seq INTEGER PRIMARY KEY\n)")
                .arg(quoted_name(made), sql.mid(open, close - open).trimmed());
      QStringList indexes;
      QSqlQuery idx(cn);
      idx.prepare(QStringLiteral("select sql from main.sqlite_master where type = 'index' and tbl_name = ? "
                                 "and sql is not null order by rowid"));
      idx.addBindValue(table);
      if (!idx.exec()) throw Error(idx.lastError().text());
      while (idx.next()) indexes << idx.value(0).toString();
      QStringList columns;
      QSqlQuery cols(cn);
      cols.exec(QStringLiteral("pragma main.table_info(%1)").arg(quoted_name(table)));
      while (cols.next()) columns << quoted_name(cols.value(1).toString());
      run(sql);
      run(QStringLiteral("insert into %1 (%2, seq) select %2, rowid from main.%3 order by rowid")
              .arg(quoted_name(made), columns.join(QStringLiteral(", ")), quoted_name(table)));
      run(QStringLiteral("drop table main.%1").arg(quoted_name(table)));
      run(QStringLiteral("alter table main.%1 rename to %2").arg(quoted_name(made), quoted_name(table)));
      for (const QString& index : indexes) run(index);
    }
    run(QStringLiteral("COMMIT"));
  } catch (const Error& e) {
    q.exec(QStringLiteral("ROLLBACK"));
    *error = e.text();
    return false;
  }
  return true;
}

// An older file that cannot be written is read through a view of each table that adds its
// storing order, kept in the connection's own temporary schema: the file is not touched.
static void read_storing_order(const QSqlDatabase& cn) {
  for (const QString& table : tables_without_seq(cn)) {
    QSqlQuery q(cn);
    q.exec(QStringLiteral("create temp view %1 as select *, rowid as seq from main.%1").arg(quoted_name(table)));
  }
}

bool Connection::open() {
  close();
  read_only_ = false;
  if (const auto server = program_server()) return open_on_server(*server);
  if (cn_.isValid() && cn_.driverName() != QLatin1String("QSQLITE")) {
    cn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
  }
  const QString path = app::program_file(file_);
  if (!QFileInfo::exists(path)) return false;
  if (!cn_.isValid()) cn_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  // mode=rw: a missing file is an error, never a fresh empty database. '%', '?' and '#' of
  // a folder name are escaped, or the URI would end the path at them.
  QString uri = path;
  uri.replace(QLatin1Char('%'), QLatin1String("%25"))
      .replace(QLatin1Char('?'), QLatin1String("%3f"))
      .replace(QLatin1Char('#'), QLatin1String("%23"));
  uri.prepend(QStringLiteral("file:"));
  const bool read_only = !writable_check()(path);
  if (!read_only) {
    if (!try_open(uri + QStringLiteral("?mode=rw"), false)) return false;
  } else {
    // A write-ahead database needs its -shm file, which a read-only folder may not hold: then
    // the file is read as it stands.
    if (!try_open(uri + QStringLiteral("?mode=ro"), true) &&
        !try_open(uri + QStringLiteral("?mode=ro&immutable=1"), true))
      return false;
  }
  // Checked before anything is written: another program's file, or an empty one, is left as
  // it was.
  const QString table = first_table(file_);
  if (!table.isEmpty()) {
    QSqlQuery q(cn_);
    q.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? collate nocase"));
    q.addBindValue(table);
    if (!q.exec() || !q.next() || q.value(0).toInt() == 0) {
      q = QSqlQuery();
      cn_.close();
      return false;
    }
  }
  if (read_only) {
    read_storing_order(cn_);
  } else if (QString why; !add_storing_order(cn_, &why)) {
    qWarning("zelqua: %s could not be brought up to date: %s", qPrintable(file_), qPrintable(why));
    cn_.close();
    return false;
  }
  read_only_ = read_only;
  QSqlQuery q(cn_);
  if (!read_only_) q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
  q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
  return true;
}

void Connection::open_if_closed() {
  if (!isOpen()) open();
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
      for (const QString& st : split_statements(sql)) {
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
