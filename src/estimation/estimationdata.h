#pragma once
// The estimation summary: one line per project with its size and effort under its technique,
// rebuilt in Report_EstimationData of the reports database. Each project's estimate
// (project.fqv_ep_estime) follows its technique's latest results.
#include <QSqlDatabase>

class AccessClass;
class Timeconnectionclass;

// Rebuilds the summary on two open connections in one transaction per database.
// Throws db::Error; nothing is written then.
void estimationdata(const QSqlDatabase& main, const QSqlDatabase& reports);

// Opens the connections when they are closed, rebuilds the summary and closes the reports
// connection, so that report templates opening the file themselves find the rows.
void estimationdata(Timeconnectionclass& main, AccessClass& reports);
