/*
 * Registers MainForm under the name "MainForm", created new by each call of its factory.
 */
#include "projects/register.h"

#include "projects/MainForm.h"
#include "shell/screens.h"

void register_projects_screens() {
  screens::register_screen(QStringLiteral("MainForm"), [] { return new MainForm; });
}
