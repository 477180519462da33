/*
 * Registers the estimation screen with the shell under the name frm_tstpts.
 */
#include "stu/register.h"

#include "shell/screens.h"
#include "stu/frm_tstpts.h"

void register_stu_screens() {
  screens::register_screen(QStringLiteral("frm_tstpts"), [] { return new frm_tstpts; });
}
