#include "cost/register.h"

void register_cost_screens() {}
