#pragma once
// Statements with bound values, database errors and transactions.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

namespace db {

// A statement that failed; `text` is the driver's own message.
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// Prepares `sql`, binds `params` in order and runs it; throws db::Error on failure.
QSqlQuery run(const QSqlDatabase& cn, const QString& sql, const QVariantList& params = {});

// First column of the first row, or a null QVariant when there is no row.
QVariant scalar(const QSqlDatabase& cn, const QString& sql, const QVariantList& params = {});

// A column of the current row read as text; null reads as an empty text.
QString text(const QSqlQuery& q, const QString& column);
QString text(const QSqlQuery& q, int position);

// One unit of work that writes: it takes the database's write lock as it begins (waiting for
// another writer up to the busy timeout), commits with commit(), rolls back when left without it.
class Transaction {
 public:
  explicit Transaction(QSqlDatabase cn);
  ~Transaction();
  void commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  QSqlDatabase cn_;
  bool open_ = false;
};

}  // namespace db
