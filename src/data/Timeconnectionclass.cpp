/*
 * Opens the main and reports databases through db::Connection and fills lists from the main one. A
 * read-only open is passed to the read-only handler, and a failed open to the open-failure
 * handler. Both handlers are function-local statics that callers assign; an empty handler is
 * skipped. Each list filler runs one query and returns its first column as strings.
 */
#include "data/Timeconnectionclass.h"

#include <QFile>
#include <QTextStream>

#include "common/program_folder.h"
#include "data/db.h"
#include "data/server.h"
#include "data/project_lists.h"

namespace db {

OpenFailureHandler& open_failure_handler() {
  // Made on first call, and empty until a caller assigns a handler.
  static OpenFailureHandler h;
  return h;
}

ReadOnlyHandler& read_only_handler() {
  static ReadOnlyHandler h;
  return h;
}

// Always true. It only tells the handler, which needs both the open connection and the handler to
// be set.
static bool opened(Database which, const Connection& c) {
  if (c.read_only() && read_only_handler()) read_only_handler()(which);
  return true;
}

static void report_open_failure(Database which, const QString& message) {
  if (open_failure_handler()) open_failure_handler()(which, message);
}

}  // namespace db

Timeconnectionclass::Timeconnectionclass(const QString& owner) : conn_(db::kMainDatabase, owner) {}

bool Timeconnectionclass::Conopen() {
  // inv is reset on every attempt and set to -1 only when this attempt fails.
  inv = 0;
  if (conn_.open()) return db::opened(db::Database::Main, conn_);
  inv = -1;
  db::report_open_failure(db::Database::Main,
                          QStringLiteral("Database Server may not be Running or Wrong Parameters "
                                         "for UserId,PassWord or Service"));
  return false;
}

bool Timeconnectionclass::open_if_closed() {
  // Conopen runs only when the connection is closed.
  return isOpen() || Conopen();
}

QVariant Timeconnectionclass::ComputerName() {
  QString server;
  QFile f(app::program_file(QStringLiteral("servername.cfg")));
  // When the file is missing or unreadable, servername becomes empty but SrUid and SrPwd keep
  // their earlier values. Missing items read as empty strings.
  if (f.exists() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    const QStringList items = db::config_items(QTextStream(&f).readAll());
    SrUid = items.value(0);
    SrPwd = items.value(1);
    server = items.value(2);
  }
  servername = server;
  return {};
}

QStringList Timeconnectionclass::names(const QString& sql, bool add_new, bool skip_empty) {
  QSqlQuery q = db::run(cn(), sql);
  QStringList out;
  if (add_new) out << QStringLiteral("Add New");
  while (q.next()) {
    const QVariant v = q.value(0);
    // With skip_empty, null and empty values are dropped; without it, a null becomes an empty
    // entry, so row positions still match.
    if (skip_empty && (v.isNull() || v.toString().isEmpty())) continue;
    out << (v.isNull() ? QString() : v.toString());
  }
  return out;
}

QStringList Timeconnectionclass::Tasknames(const QString& want) {
  // Lists "Add New" first only when want is empty.
  return names(QStringLiteral("select fqv_ep_Task from Tqvep_Task_master order by ") + db::insertion_order(),
               want.isEmpty(), true);
}

QStringList Timeconnectionclass::Phasenames(const QString&) {
  // The argument is not used; only phases of the 'SDP' project type are listed.
  return names(QStringLiteral("select distinct fqv_ep_Phase from Tqvep_Task_master "
                              "where fqv_ep_prjtype = 'SDP'"),
               false, true);
}

QStringList Timeconnectionclass::projectid(const QString&) {
  // Empty ids are kept.
  return names(project_lists::ids(), false, false);
}

QStringList Timeconnectionclass::projectnames_list(const QString& want) {
  return names(project_lists::names(), want.isEmpty(), false);
}

AccessClass::AccessClass(const QString& owner) : conn_(db::kReportsDatabase, owner) {}

bool AccessClass::Conopen() {
  if (conn_.open()) return db::opened(db::Database::Reports, conn_);
  db::report_open_failure(db::Database::Reports,
                          QStringLiteral("Data base server may be not running or wrong parameters "
                                         "for user id,password or service"));
  return false;
}

bool AccessClass::open_if_closed() {
  return isOpen() || Conopen();
}
