#include "stu/register.h"

void register_stu_screens() {}
