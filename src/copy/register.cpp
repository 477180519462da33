/*
 * Registers both copy screens under their class names, each with a factory that creates a new
 * instance without a parent.
 */
#include "copy/register.h"

#include "copy/Frm_AddNew_Project.h"
#include "copy/Frm_estimationdialog.h"
#include "shell/screens.h"

void register_copy_screens() {
  screens::register_screen(QStringLiteral("Frm_AddNew_Project"), [] { return new Frm_AddNew_Project; });
  screens::register_screen(QStringLiteral("Frm_estimationdialog"),
                           [] { return new Frm_estimationdialog; });
}
