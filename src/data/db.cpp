#include "data/db.h"

#include <QSqlError>
#include <QSqlRecord>


namespace db {

static QString describe(const QSqlError& e) {
  QString t = e.driverText();
  if (!e.databaseText().isEmpty()) t += (t.isEmpty() ? "" : ": ") + e.databaseText();
  return t.isEmpty() ? e.text() : t;
}

QSqlQuery run(const QSqlDatabase& cn, const QString& sql, const QVariantList& params) {
  if (!cn.isOpen()) throw Error(QStringLiteral("The database connection is not open."));
  QSqlQuery q(cn);
  q.setForwardOnly(true);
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
  } else if (!cn_.transaction()) {
    throw Error(describe(cn_.lastError()));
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
