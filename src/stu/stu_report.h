#pragma once
// The lines of one project's STU estimate report, written to tqvep_tstptrep.
#include <QString>

class QWidget;
class Timeconnectionclass;
class AccessClass;

// Empties tqvep_tstptrep and writes the lines of the saved estimate of `project_id`; shows
// "Select another Project" and returns false when the project has none. Closes `reports`
// afterwards so that the report reads the file itself.
bool fill_stu_report(QWidget* parent, Timeconnectionclass& main, AccessClass& reports,
                     const QString& project_id);
