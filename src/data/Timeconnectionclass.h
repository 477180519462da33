#pragma once
// The connection to the main database owned by one screen or module, with the list fillers.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <QStringList>
#include <functional>

#include "data/connection.h"

class Timeconnectionclass {
 public:
  explicit Timeconnectionclass(const QString& owner = QStringLiteral("main"));

  // The connection; open it with Conopen() (or open_if_closed()) before use.
  QSqlDatabase& cn() { return conn_.cn(); }
  bool isOpen() const { return conn_.isOpen(); }
  bool read_only() const { return conn_.read_only(); }
  void close() { conn_.close(); }

  // (Re)opens the main database. A missing or unreadable file sets inv to -1, hands the
  // failure message to the open-failure handler and returns false.
  bool Conopen();
  // The open-if-closed rule: an open connection is left alone. False when it cannot be opened.
  bool open_if_closed();

  // Reads servername.cfg (user id, password, server name) when it exists; returns nothing.
  QVariant ComputerName();

  // The entries of the list fillers, in the order in which the rows were stored; "Add New"
  // first where noted. Throw db::Error.
  QStringList Tasknames(const QString& want);          // "Add New" when want is empty
  QStringList Phasenames(const QString& want);
  QStringList projectid(const QString& want);
  QStringList projectnames_list(const QString& want);  // "Add New" when want is empty
  QVariant returnparameter(const QString&, const QString&, const QString&, const QString&) {
    return {};
  }

  std::int16_t inv = 0;
  QString servername;
  QString SrUid;
  QString SrPwd;

 private:
  QStringList names(const QString& sql, bool add_new, bool skip_empty);
  db::Connection conn_;
};

// The connection to the reports database owned by one screen.
class AccessClass {
 public:
  explicit AccessClass(const QString& owner = QStringLiteral("reports"));
  QSqlDatabase& acn() { return conn_.cn(); }
  bool isOpen() const { return conn_.isOpen(); }
  bool read_only() const { return conn_.read_only(); }
  void close() { conn_.close(); }
  // (Re)opens the reports database; a failure is handed to the open-failure handler and the
  // connection stays closed.
  bool Conopen();
  bool open_if_closed();

 private:
  db::Connection conn_;
};

namespace db {

// Which database failed to open, and the message for the user.
enum class Database { Main, Reports };
using OpenFailureHandler = std::function<void(Database, const QString& message)>;
// The program's screens install a handler that shows the message (and ends the program for the
// main database); without one a failure is only returned.
OpenFailureHandler& open_failure_handler();
// Told each time a database is opened read-only (its file or folder cannot be written).
using ReadOnlyHandler = std::function<void(Database)>;
ReadOnlyHandler& read_only_handler();

}  // namespace db
