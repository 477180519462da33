#pragma once
// The connection to the main database owned by one screen or module, with the list fillers.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

#include "data/connection.h"

class QComboBox;
class QListWidget;

class Timeconnectionclass {
 public:
  explicit Timeconnectionclass(const QString& owner = QStringLiteral("main"));

  // The connection; open it with Conopen() (or open_if_closed()) before use.
  QSqlDatabase& cn() { return conn_.cn(); }
  bool isOpen() const { return conn_.isOpen(); }
  void close() { conn_.close(); }

  // (Re)opens the main database. A missing or unreadable file shows the failure message,
  // sets inv to -1 and ends the program.
  void Conopen();
  // The open-if-closed rule: an open connection is left alone.
  void open_if_closed();

  // Reads servername.cfg (user id, password, server name) when it exists; returns nothing.
  QVariant ComputerName();

  // List fillers; entries keep the order in which the rows were stored. want == "" puts "Add New" first where noted.
  void Tasknames(QComboBox* cbo, const QString& want);          // "Add New" when want is empty
  void Phasenames(QComboBox* cbo, const QString& want);
  void projectid(QComboBox* cbo, const QString& want);
  void projectnames_list(QComboBox* cbo, const QString& want);  // "Add New" when want is empty
  void projectnames_list(QListWidget* list, const QString& want);
  QVariant returnparameter(const QString&, const QString&, const QString&, const QString&) {
    return {};
  }

  std::int16_t inv = 0;
  QString servername;
  QString SrUid;
  QString SrPwd;

  // How the program ends after the failure message; tests replace it.
  static std::function<void()>& end_program();

 private:
  void fill(const std::function<void()>& clear, const std::function<void(const QString&)>& add,
            const QString& sql, bool add_new, bool skip_empty);
  db::Connection conn_;
};

// The connection to the reports database owned by one screen.
class AccessClass {
 public:
  explicit AccessClass(const QString& owner = QStringLiteral("reports"));
  QSqlDatabase& acn() { return conn_.cn(); }
  bool isOpen() const { return conn_.isOpen(); }
  void close() { conn_.close(); }
  // (Re)opens the reports database; a failure shows its message and leaves it closed.
  void Conopen();
  void open_if_closed();

 private:
  db::Connection conn_;
};
