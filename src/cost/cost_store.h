#pragma once
// The cost tables: the catalogue of cost items (tqvep_cost_items), the costing columns of
// `project` and the cost report's row (Report_costing). Every function takes an open
// connection, binds every value, writes in one transaction and throws db::Error on failure.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "cost/cost_rules.h"

namespace cost {

// Cost items ------------------------------------------------------------------------------------

struct Item {
  QString desc;
  QVariant rate;
};
// Every item in stored order.
QList<Item> list_items(const QSqlDatabase& cn);
QStringList item_descriptions(const QSqlDatabase& cn);
// The unit rate of the first item of that description (letter case ignored); nullopt when
// there is none.
std::optional<QVariant> item_rate(const QSqlDatabase& cn, const QString& desc);
// Changes the rate of the first item of that description (its description stays as stored),
// or adds the item when there is none.
void save_item(const QSqlDatabase& cn, const QString& desc, double rate);
// Deletes the first item of that description; false when there is none.
bool delete_item(const QSqlDatabase& cn, const QString& desc);

// A project's costing ---------------------------------------------------------------------------

// The effort of the project's line in the estimation summary (reports database); nullopt when
// the summary has no line of that name.
std::optional<QVariant> summary_effort(const QSqlDatabase& reports, const QString& project_name);
// The stored costing of the first project of that name; nullopt when there is none.
std::optional<Stored> load_costing(const QSqlDatabase& cn, const QString& project_name);
std::optional<QString> project_id(const QSqlDatabase& cn, const QString& project_name);
// Writes the cost per PD and the ten lines (quantities and rates by their numeric reading) to
// the first project of that name; false when there is none.
bool save_costing(const QSqlDatabase& cn, const QString& project_name, double pd_cost, const Lines& lines);

// The cost report -------------------------------------------------------------------------------

struct Printed {
  QString company;     // first row of the company details; empty without one
  QString project_id;
};
// Writes the project's saved costing into its Report_costing row (added the first time, found
// by the project id later). nullopt when no project has that name; nothing is written then.
std::optional<Printed> write_report_costing(const QSqlDatabase& cn, const QString& project_name);

}  // namespace cost
