#pragma once
// The FPA Mk II summary of one project: size from its logical transactions, adjusted by its
// technical complexity, and the effort at its productivity.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

namespace summary {

// A statement prepared once and run many times; throws db::Error.
class Statement {
 public:
  Statement(const QSqlDatabase& cn, const QString& sql);
  QSqlQuery& run(const QVariantList& params = {});

 private:
  QSqlQuery q_;
};

}  // namespace summary

struct Fpa2Result {
  qint64 etrs = 0;   // Ne: entity references over all transactions
  qint64 idets = 0;  // Ni: input data element types
  qint64 odets = 0;  // No: output data element types
  QVariant prod;     // the project's productivity as stored
  double tcaf = 0;   // technical complexity adjustment factor, 3 decimals
  float fpi = 0;     // function point index
  double pd = 0;     // effort in person days, 2 decimals
};

// Empties Report_fpa2 (main database) and writes the summary row of `project_id` there.
// Throws db::Error.
Fpa2Result fpa2_summary(const QSqlDatabase& cn, const QString& project_id);

// The steps of the summary on rows the caller reads, so that many projects can be summarised
// from one read of each table.
namespace fpa2 {

// The ten entity references, Ni and No of a tqvep_fpamk2 row, in this order.
extern const QLatin1String kTransactionColumns;
// The twenty characteristics of a tqvep_tcaf row, in the order they are summed.
extern const QLatin1String kTcafColumns;

struct Counts {
  qint64 etrs = 0, idets = 0, odets = 0;
};

// Adds the transaction whose kTransactionColumns start at column `first` of `row`.
void add_transaction(Counts& c, const QSqlQuery& row, int first);
// The adjustment factor of the tqvep_tcaf row whose kTcafColumns start at column `first`.
double tcaf(const QSqlQuery& row, int first);
// The summary from the counts, the productivity as stored and the factor (none: 0.65).
Fpa2Result result(const Counts& c, const QVariant& prod, std::optional<double> factor);
// Empties Report_fpa2 and writes `r` as the row of `project_id`.
void store(const QSqlDatabase& cn, const QVariant& project_id, const Fpa2Result& r);

}  // namespace fpa2

// A 32-bit value as the shortest decimal that reads back as the same value: 6.773f gives
// 6.773, 16777216f stays 16777216.
double widen(float v);
