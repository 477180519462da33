#include "schedule/register.h"

void register_schedule_screens() {}
