#include "projects/register.h"

void register_projects_screens() {}
