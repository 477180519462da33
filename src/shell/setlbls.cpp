#include "shell/setlbls.h"

void relabel_screen(QWidget*, const QString&) {}
