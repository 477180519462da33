#include "shell/register.h"

void register_shell_screens() {}
