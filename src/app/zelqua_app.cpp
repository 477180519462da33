/*
 * Registers each subsystem's screens and the open-failure handler once per process, guarded by a
 * static flag. start relies on that registration to create a frame that deletes itself on close,
 * run its load and open the main form.
 */
#include "app/zelqua_app.h"

#include "copy/register.h"
#include "gui/ui.h"
#include "cost/register.h"
#include "projects/register.h"
#include "reports/register.h"
#include "schedule/register.h"
#include "shell/MDI_TimeSheet.h"
#include "shell/register.h"
#include "stu/register.h"

namespace app {

void register_all_screens() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::install_open_failure_handler();
  register_shell_screens();
  register_projects_screens();
  register_stu_screens();
  register_reports_screens();
  register_copy_screens();
  register_cost_screens();
  register_schedule_screens();
}

MDI_TimeSheet* start() {
  register_all_screens();
  auto* frame = new MDI_TimeSheet;
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->Form_Load();
  frame->open_screen(QStringLiteral("MainForm"));
  return frame;
}

}  // namespace app
