#pragma once
// The team server: servername.cfg, the PostgreSQL connection, and what differs between the
// embedded SQLite files and the server (the dialect).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {

// Sequential text items: separated by commas or line ends, each optionally in double quotes.
QStringList config_items(const QString& text);

// What servername.cfg names: the user id, the password (empty when it is not to be used) and
// the server ("host" or "host:port"; a host starting with '/' is a socket folder).
struct ServerSettings {
  QString user;
  QString password;
  QString host;
  int port = -1;
  // True when the file held a password that was not used because others may read the file.
  bool password_refused = false;
};

// The settings of the servername.cfg at `path`, or nothing when that file does not exist.
// The password is used only when the file is readable by its owner alone; otherwise libpq
// looks it up (~/.pgpass).
std::optional<ServerSettings> read_server_settings(const QString& path);
// The settings of the program folder's servername.cfg.
std::optional<ServerSettings> program_server();

// The names of the two databases on the server. Tests give every test its own pair.
struct ServerDatabases {
  QString main = QStringLiteral("kelvash");
  QString reports = QStringLiteral("kvsreps");
};
ServerDatabases& server_databases();

// Opens `cn` (a fresh connection name) as a QPSQL connection to `database` on the server.
// Returns false with the driver's text in `error` (never holding the password).
bool open_server(QSqlDatabase& cn, const QString& name, const ServerSettings& s,
                 const QString& database, QString* error = nullptr);

// The SQL that differs between the engines.
enum class Engine { SQLite, PostgreSQL };
Engine engine_of(const QSqlDatabase& cn);

struct Dialect {
  Engine engine;
  // Starts a unit of work that writes.
  QString begin;
  // The collation that compares text without regard to letter case, and the exact one.
  QString nocase;
  QString binary;
  // A text of a number as a real number ("cast(x as real)" on SQLite).
  QString real_type;
  // The operator that matches a LIKE pattern ignoring letter case.
  QString like;
};
const Dialect& dialect(Engine e);
const Dialect& dialect(const QSqlDatabase& cn);

// A schema script written for SQLite (resources/schema), carried over to `e`.
QString schema_for(Engine e, const QString& script);
// Splits a schema script into statements at semicolons that end a line; comment lines dropped.
QStringList split_statements(const QString& script);

}  // namespace db
