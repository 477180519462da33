#include "reports/register.h"

void register_reports_screens() {}
