#pragma once
// The lines of one project's STU estimate report, written to tqvep_tstptrep.
#include <QString>

class QWidget;
class Timeconnectionclass;
class AccessClass;

// Empties tqvep_tstptrep and writes the lines of the saved estimate of `project_id`; false when
// the project has none. Closes `reports` afterwards so that the report reads the file itself.
// Throws db::Error; the lines are then left as they were.
bool fill_stu_report(Timeconnectionclass& main, AccessClass& reports, const QString& project_id);

// The same for a screen: "Select another Project" when the project has no estimate, a database
// error in its box; true when the lines are written.
bool fill_stu_report(QWidget* parent, Timeconnectionclass& main, AccessClass& reports,
                     const QString& project_id);
