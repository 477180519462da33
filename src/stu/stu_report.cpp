#include "stu/stu_report.h"

bool fill_stu_report(QWidget*, Timeconnectionclass&, AccessClass&, const QString&) { return false; }
