#pragma once
// The size-estimation techniques a project can carry in project.fqv_et_est_tech, with all that
// depends on each: how the estimation summary reads its results, which detail tables a copy
// carries over, and which report template shows its estimate.
#include <QList>
#include <QString>
#include <QStringList>

namespace estimation {

// How the summary finds a project's size and effort.
enum class Summary {
  None,        // no detail tables ("TP": the STU estimate)
  LastResult,  // a result table with a size and an effort per row: the last row wins
  TaskSum,     // the sum of the task averages
  Loc,         // the expected lines at the project's productivity
  Cocomo,      // the first COCOMO row
  MkII,        // the Mk II summary, worked out anew
  Ssu,         // the SSU summary's size and the stored estimate
};

// Which values a report's first two parameters take.
enum class Params { None, CompanyProject, ProjectCompany };

struct ReportTemplate {
  QString file;          // template in the program folder; empty when there is none
  int tables = 0;        // tables bound to a database file
  bool reports_db = false;  // the tables read the reports database instead of the main one
  QString sub;           // sub-report, whose parameter 1 is the project
  int sub_tables = 0;
  Params params = Params::None;
  bool summary_figures = false;  // shows figures of the estimation summary, rebuilt just before
};

struct Technique {
  QString name;
  Summary summary;
  QString results_sql;      // LastResult: project id, size and effort of every row, in stored order
  QStringList copy_tables;  // detail tables a copy carries over, in copy order
  ReportTemplate report;
};

// The nine techniques, "TP" first.
const QList<Technique>& techniques();
// The technique named exactly `name`, or nullptr.
const Technique* technique(const QString& name);

}  // namespace estimation
