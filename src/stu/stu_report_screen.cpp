/*
 * Wraps the report fill for a screen, turning a missing estimate or a database error into a
 * message box and a false result.
 */
#include <QString>

#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "gui/ui.h"
#include "stu/stu_report.h"

bool fill_stu_report(QWidget* parent, Timeconnectionclass& main, AccessClass& reports,
                     const QString& project_id) {
  // A database that cannot be opened has been reported once already.
  if (!main.open_if_closed() || !reports.open_if_closed()) return false;
  try {
    if (fill_stu_report(main, reports, project_id)) return true;
    // Reached only when the project has no saved estimate.
    ui::info(parent, QStringLiteral("Select another Project"), ui::kAppTitle);
  } catch (const db::Error& e) {
    ui::show_error(parent, e);
  }
  return false;
}
