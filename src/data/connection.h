#pragma once
// One connection to a database of the program, owned by one screen or module: a SQLite file of
// the program folder, or the database of that name on the server that servername.cfg names.
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace db {

struct ServerSettings;

class Connection {
 public:
  // `file` is a name in the program folder; `owner` names the connection for diagnostics.
  Connection(QString file, QString owner);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Closes an open connection and opens it again. Returns false when the file is missing, is
  // not a readable database or is not one of the program's databases (its first table is
  // missing); the connection then stays closed and the file is left as it was. A file or folder
  // that cannot be written is opened read-only.
  bool open();
  void close();
  bool isOpen() const;
  // True when the open connection reads a database that cannot be written.
  bool read_only() const { return read_only_; }
  // Opens the connection when it is closed; an open one is left alone.
  void open_if_closed();
  QSqlDatabase& cn() { return cn_; }
  const QString& file() const { return file_; }

 private:
  bool open_on_server(const ServerSettings& server);
  bool try_open(const QString& uri, bool read_only);
  QString file_;
  QString name_;
  QSqlDatabase cn_;
  bool read_only_ = false;
};

// Whether a database file and its folder can be written (SQLite keeps its -wal and -shm files
// beside the database). Tests replace it; the default asks the file system.
using WritableCheck = std::function<bool(const QString& path)>;
WritableCheck& writable_check();

// Database file names in the program folder.
inline const QString kMainDatabase = QStringLiteral("kelvash.db");
inline const QString kReportsDatabase = QStringLiteral("kvsreps.db");

// Creates the database `file` from the SQL script `script` when the file does not exist.
// Returns false with `error` set when the script fails (the half-made file is removed).
bool create_if_missing(const QString& file, const QString& script, QString* error);

}  // namespace db
