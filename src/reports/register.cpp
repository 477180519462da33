/*
 * Registers the estimation reports screen and the report viewer screen under their class names,
 * each built new by its factory.
 */
#include "reports/register.h"

#include "reports/frm_est_reps.h"
#include "reports/frm_estimation_reps.h"
#include "shell/screens.h"

void register_reports_screens() {
  screens::register_screen(QStringLiteral("frm_estimation_reps"), [] { return new frm_estimation_reps; });
  screens::register_screen(QStringLiteral("frm_est_reps"), [] { return new frm_est_reps; });
}
