#include "copy/register.h"

void register_copy_screens() {}
