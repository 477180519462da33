#pragma once
// The FPA Mk II summary of one project: size from its logical transactions, adjusted by its
// technical complexity, and the effort at its productivity.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

namespace summary {

// A statement prepared once and run for many projects; throws db::Error.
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

// The same with its statements prepared once, for summarising many projects in a row.
class Fpa2Summarizer {
 public:
  explicit Fpa2Summarizer(const QSqlDatabase& cn);
  ~Fpa2Summarizer();
  Fpa2Result operator()(const QString& project_id);

 private:
  struct Statements;
  std::unique_ptr<Statements> st_;
};

// A 32-bit value as the shortest decimal that reads back as the same value: 6.773f gives
// 6.773, 16777216f stays 16777216.
double widen(float v);
