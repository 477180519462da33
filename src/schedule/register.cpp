/*
 * Registers the Schedule and holidays screens by key, and each factory creates a new screen.
 */
#include "schedule/register.h"

#include "schedule/Schedule.h"
#include "schedule/holidays.h"
#include "shell/screens.h"

void register_schedule_screens() {
  screens::register_screen(QStringLiteral("Schedule"), [] { return new Schedule; });
  screens::register_screen(QStringLiteral("holidays"), [] { return new holidays; });
}
