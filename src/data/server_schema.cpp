/*
 * Makes the server's two databases from the schema scripts and fills them from a folder's SQLite
 * files. create_on_server handles one script at a time: it reads the script, makes the database if
 * it is missing, then runs the script in one transaction, skipping tables that already exist.
 * copy_to_server first runs that creation without reference rows and checks that every table of
 * both databases is empty. Only then does it copy each file, in one transaction per database. Each
 * connection is a Scoped with its own name, removed from Qt's list when it goes out of scope.
 */
#include "data/server_schema.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include "data/connection.h"
#include "data/db.h"

namespace db {

namespace {

// One database of the program: its SQLite file name, its schema script and its name on the server.
struct Script {
  QString file;      // the SQLite file name in a program folder
  QString schema;    // the schema script
  QString database;  // the database on the server
};

// Main database first, then reports; creation and copying both go in this order.
std::vector<Script> scripts(const ServerDatabases& names) {
  return {{kMainDatabase, QStringLiteral("kelvash.sql"), names.main},
          {kReportsDatabase, QStringLiteral("kvsreps.sql"), names.reports}};
}

QString connection_name() {
  // Atomic, so connections made on different threads still get distinct names ("server-schema#0",
  // "server-schema#1", …); Qt needs a unique name for each connection.
  static QAtomicInt counter;
  return QStringLiteral("server-schema#%1").arg(counter.fetchAndAddRelaxed(1));
}

// A connection that removes itself when it goes.
class Scoped {
 public:
  Scoped() : name_(connection_name()) {}
  ~Scoped() {
    // The handle is dropped before removeDatabase; Qt warns when a connection is removed while a
    // QSqlDatabase still refers to it.
    cn_.close();
    cn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
  }
  QSqlDatabase& cn() { return cn_; }
  const QString& name() const { return name_; }

 private:
  QString name_;
  QSqlDatabase cn_;
};

// A statement run as it stands: the server cannot prepare definitions.
void exec(const QSqlDatabase& cn, const QString& sql) {
  QSqlQuery q(cn);
  // The driver's plain error text is kept, so a failed definition throws db::Error.
  if (!q.exec(sql)) throw Error(q.lastError().text());
}

bool read_script(const QString& path, QString* text, QString* error) {
  QFile f(path);
  // Text mode turns CRLF line ends into '\n', so split_statements finds the semicolons that end a
  // line.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    *error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  *text = QTextStream(&f).readAll();
  return true;
}

// Creates `database` when the server does not have it yet.
bool ensure_database(const ServerSettings& s, const QString& database, QString* error) {
  {
    // The probe closes at the end of this block, before any admin connection opens. Any failure to
    // open, not only a missing database, leads to an attempt to create it; a server that cannot be
    // reached then fails in the admin open.
    Scoped probe;
    QString ignored;
    if (open_server(probe.cn(), probe.name(), s, database, &ignored)) return true;
  }
  Scoped admin;
  // The server's maintenance database, used only to issue CREATE DATABASE.
  if (!open_server(admin.cn(), admin.name(), s, QStringLiteral("postgres"), error)) return false;
  try {
    const QString id = admin.cn().driver()->escapeIdentifier(database, QSqlDriver::TableName);
    // template0 is needed when the new database's encoding may differ from template1's.
    exec(admin.cn(), QStringLiteral("create database %1 template template0 encoding 'UTF8'").arg(id));
  } catch (const Error& e) {
    *error = e.text();
    return false;
  }
  return true;
}

bool table_exists(const QSqlDatabase& cn, const QString& table) {
  // to_regclass gives null for a name that does not resolve. The name is lowered because unquoted
  // names in the scripts fold to lower case on the server.
  return !scalar(cn, QStringLiteral("select to_regclass(?)::text"), {table.toLower()}).isNull();
}

// The tables a schema script creates, in its order.
QStringList tables_of(const QString& script) {
  // Multiline, so '^' matches at every line start; "CREATE TABLE project (" yields "project".
  static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+)"),
                                         QRegularExpression::MultilineOption);
  QStringList out;
  for (auto it = create.globalMatch(script); it.hasNext();) out << it.next().captured(1);
  return out;
}

bool create_tables(QSqlDatabase& cn, const QString& script, bool reference_rows, QString* error) {
  // Not multiline: each statement is tested only at its start.
  static const QRegularExpression create_table(QStringLiteral("^CREATE TABLE (\\w+)"));
  static const QRegularExpression create_index(QStringLiteral("^CREATE INDEX "));
  static const QRegularExpression insert(QStringLiteral("^INSERT INTO (\\w+)"));
  try {
    // One transaction for the whole script, so a failing statement rolls back every table made in
    // this run.
    Transaction tx(cn);
    // ICU level 2 compares text ignoring letter case; the name matches what the dialect asks for.
    exec(cn, QStringLiteral("create collation if not exists zelqua_nocase "
                           "(provider = icu, locale = 'und-u-ks-level2', deterministic = false)"));
    // Exact comparison under the name SQLite gives it, so that statements can ask for it alike.
    exec(cn, QStringLiteral("create collation if not exists \"binary\" from \"C\""));
    // The fixed-point printf of the report templates ('%.2f'), as SQLite formats it.
    exec(cn, QStringLiteral("create or replace function printf(format text, x double precision) returns text "
                           "language sql immutable as $$ select to_char(x, 'FM' || repeat('9', 30) || '0' || "
                           "case when substring(format from '%\\.([0-9]+)f') = '0' then '' else '.' || "
                           "repeat('0', cast(substring(format from '%\\.([0-9]+)f') as integer)) end) $$"));
    QSet<QString> made;
    for (QString st : split_statements(schema_for(Engine::PostgreSQL, script))) {
      if (const auto m = create_table.match(st); m.hasMatch()) {
        // A table that already exists is skipped, and so are its reference rows, because it never
        // enters `made`.
        if (table_exists(cn, m.captured(1))) continue;
        made.insert(m.captured(1).toLower());
      } else if (const auto i = insert.match(st); i.hasMatch()) {
        // Inserts run only into tables made in this run, so running again never duplicates
        // reference rows.
        if (!reference_rows || !made.contains(i.captured(1).toLower())) continue;
      } else if (create_index.match(st).hasMatch()) {
        // Index statements also run for tables that already exist; IF NOT EXISTS makes that
        // harmless.
        st.replace(create_index, QStringLiteral("CREATE INDEX IF NOT EXISTS "));
      }
      exec(cn, st);
    }
    tx.commit();
  } catch (const Error& e) {
    *error = e.text();
    return false;
  }
  return true;
}

// Sets every identity column's next value past the highest one stored.
void advance_identities(const QSqlDatabase& cn, const QString& table) {
  // Copied rows bring their own identity values and do not advance the sequence. Without this
  // step, later inserts would be handed values already taken.
  QSqlQuery q = run(cn,
                    QStringLiteral("select column_name from information_schema.columns "
                                   "where table_schema = current_schema() and table_name = ? "
                                   "and is_identity = 'YES'"),
                    {table.toLower()});
  QStringList cols;
  while (q.next()) cols << q.value(0).toString();
  for (const QString& col : cols)
    run(cn,
        QStringLiteral("select setval(pg_get_serial_sequence(?, ?), coalesce(max(%1), 0) + 1, false) "
                       "from %2")
            .arg(col, table),
        {table.toLower(), col});
}

bool copy_database(const ServerSettings& s, const Script& sc, const QString& script,
                   const QString& old_folder, QString* error) {
  const QString file = QDir(old_folder).filePath(sc.file);
  if (!QFileInfo(file).isFile()) {
    *error = QStringLiteral("%1 was not found").arg(QDir::toNativeSeparators(file));
    return false;
  }
  // Reading the old file needs no server: a missing file fails before any connection opens.
  Scoped from, to;
  from.cn() = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), from.name());
  from.cn().setDatabaseName(QStringLiteral("file:") + QFileInfo(file).absoluteFilePath() +
                            QStringLiteral("?mode=ro"));
  // Opened read-only through both the URI and the option, so copying never writes to the old file.
  from.cn().setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
  if (!from.cn().open()) {
    *error = from.cn().lastError().text();
    return false;
  }
  if (!open_server(to.cn(), to.name(), s, sc.database, error)) return false;
  // Names the table being worked on, for the error text; it is empty when the failure comes before
  // the first table.
  QString table;
  try {
    // One transaction per database: any failure rolls back every row copied into it.
    Transaction tx(to.cn());
    for (const QString& t : tables_of(script)) {
      table = t;
      // Every table first: a team's rows are never mixed with rows already there.
      if (scalar(to.cn(), QStringLiteral("select count(*) from %1").arg(t)).toLongLong() > 0) {
        *error = QStringLiteral("the table %1 on the server already holds rows; nothing was copied")
                     .arg(t);
        return false;
      }
    }
    const QStringList present = from.cn().tables();
    for (const QString& t : tables_of(script)) {
      table = t;
      QString source;
      for (const QString& p : present)
        if (p.compare(t, Qt::CaseInsensitive) == 0) source = p;
      if (source.isEmpty()) continue;  // an older file without this table
      // Lowered because the server stores unquoted table names in lower case.
      const QSqlRecord target = to.cn().record(t.toLower());
      QStringList cols;
      const QSqlRecord rec = from.cn().record(source);
      for (int i = 0; i < rec.count(); ++i)
        if (target.indexOf(rec.fieldName(i)) >= 0) cols << rec.fieldName(i);
      if (cols.isEmpty()) continue;
      // Prepared once per table and reused for each row; with columns a and b it reads "insert
      // into t (a,b) values (?,?)".
      QSqlQuery insert(to.cn());
      if (!insert.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                              .arg(t, cols.join(u','), QStringList(cols.size(), QStringLiteral("?")).join(u','))))
        throw Error(insert.lastError().text());
      // rowid is the storing order, also of a file made before the seq column.
      QSqlQuery rows = run(from.cn(), QStringLiteral("select %1 from %2 order by rowid").arg(cols.join(u','), source));
      while (rows.next()) {
        for (int i = 0; i < cols.size(); ++i) insert.bindValue(i, rows.value(i));
        if (!insert.exec()) throw Error(insert.lastError().databaseText());
      }
      advance_identities(to.cn(), t);
    }
    tx.commit();
  } catch (const Error& e) {
    *error = QStringLiteral("%1: %2").arg(table, e.text());
    return false;
  }
  return true;
}

}  // namespace

bool create_on_server(const ServerSettings& s, const QString& schema_folder, QString* error,
                      bool reference_rows, const ServerDatabases& names) {
  // Stops at the first failure, so the main database may be made while reports is not; running
  // again completes it, since each step skips what exists.
  for (const Script& sc : scripts(names)) {
    QString script;
    if (!read_script(QDir(schema_folder).filePath(sc.schema), &script, error)) return false;
    if (!ensure_database(s, sc.database, error)) return false;
    Scoped c;
    if (!open_server(c.cn(), c.name(), s, sc.database, error)) return false;
    if (!create_tables(c.cn(), script, reference_rows, error)) return false;
  }
  return true;
}

bool copy_to_server(const ServerSettings& s, const QString& schema_folder, const QString& old_folder,
                    QString* error, const ServerDatabases& names) {
  // Creation comes first, so every table exists for the emptiness checks.
  if (!create_on_server(s, schema_folder, error, false, names)) return false;
  // Both databases are checked before either is copied.
  for (const Script& sc : scripts(names)) {
    QString script;
    if (!read_script(QDir(schema_folder).filePath(sc.schema), &script, error)) return false;
    Scoped c;
    if (!open_server(c.cn(), c.name(), s, sc.database, error)) return false;
    try {
      for (const QString& t : tables_of(script))
        if (scalar(c.cn(), QStringLiteral("select count(*) from %1").arg(t)).toLongLong() > 0) {
          *error = QStringLiteral("the table %1 of %2 on the server already holds rows; nothing was copied")
                       .arg(t, sc.database);
          return false;
        }
    } catch (const Error& e) {
      *error = e.text();
      return false;
    }
  }
  // Each database commits on its own: when reports fails, the rows already copied into main stay
  // on the server.
  for (const Script& sc : scripts(names)) {
    QString script;
    if (!read_script(QDir(schema_folder).filePath(sc.schema), &script, error)) return false;
    QString why;
    if (!copy_database(s, sc, script, old_folder, &why)) {
      *error = QStringLiteral("%1: %2").arg(sc.file, why);
      return false;
    }
  }
  return true;
}

}  // namespace db
