/*
 * Registers the two cost screens under their class names, each built fresh by its factory.
 */
#include "cost/register.h"

#include "cost/frm_cost_estimation.h"
#include "cost/matls.h"
#include "shell/screens.h"

void register_cost_screens() {
  screens::register_screen(QStringLiteral("frm_cost_estimation"), [] { return new frm_cost_estimation; });
  screens::register_screen(QStringLiteral("matls"), [] { return new matls; });
}
