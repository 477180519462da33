#include "data/db.h"

#include <QSqlError>
#include <QSqlRecord>


namespace db {

// The server's advisory lock that writers take in turn.
constexpr qint64 kWriterLock = 0x5A656C71;

static QString describe(const QSqlError& e) {
  QString t = e.driverText();
  if (!e.databaseText().isEmpty()) t += (t.isEmpty() ? "" : ": ") + e.databaseText();
  return t.isEmpty() ? e.text() : t;
}

QSqlQuery run(const QSqlDatabase& cn, const QString& sql, const QVariantList& params) {
  if (!cn.isOpen()) throw Error(QStringLiteral("The database connection is not open."));
  QSqlQuery q(cn);
  // The server's driver reads a forward-only result row by row, and loses the rest when
  // another statement runs on the connection while it is read: there the whole result is read.
  q.setForwardOnly(cn.driverName() != QLatin1String("QPSQL"));
  if (!q.prepare(sql)) throw Error(describe(q.lastError()));
  for (const QVariant& p : params) q.addBindValue(p);
  if (!q.exec()) throw Error(describe(q.lastError()));
  return q;
}

QVariant scalar(const QSqlDatabase& cn, const QString& sql, const QVariantList& params) {
  QSqlQuery q = run(cn, sql, params);
  return q.next() ? q.value(0) : QVariant();
}

QString text(const QSqlQuery& q, const QString& column) {
  const QVariant v = q.value(column);
  return v.isNull() ? QString() : v.toString();
}

QString text(const QSqlQuery& q, int position) {
  const QVariant v = q.value(position);
  return v.isNull() ? QString() : v.toString();
}

Transaction::Transaction(QSqlDatabase cn) : cn_(std::move(cn)) {
  if (!cn_.isOpen()) throw Error(QStringLiteral("The database connection is not open."));
  if (cn_.driverName() == QLatin1String("QSQLITE")) {
    // Takes the write lock at once, waiting out another writer for the busy timeout; a unit
    // of work that read first and then wrote could not wait and would fail as "locked".
    QSqlQuery begin(cn_);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) throw Error(describe(begin.lastError()));
  } else {
    if (!cn_.transaction()) throw Error(describe(cn_.lastError()));
    // One writer at a time, as on SQLite: a unit of work that reads and then writes never
    // loses another's save. The lock ends with the transaction.
    QSqlQuery lock(cn_);
    if (!lock.exec(QStringLiteral("select pg_advisory_xact_lock(%1)").arg(kWriterLock))) {
      const Error e(describe(lock.lastError()));
      cn_.rollback();
      throw e;
    }
  }
  open_ = true;
}

Transaction::~Transaction() {
  if (open_) cn_.rollback();
}

void Transaction::commit() {
  if (!cn_.commit()) throw Error(describe(cn_.lastError()));
  open_ = false;
}

}  // namespace db
