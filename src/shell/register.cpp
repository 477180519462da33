#include "shell/register.h"

#include <QPointer>

#include "shell/Frm_About.h"
#include "shell/Frm_CompanyDetails.h"
#include "shell/screens.h"

void register_shell_screens() {
  screens::register_screen(QStringLiteral("Frm_CompanyDetails"), [] { return new Frm_CompanyDetails; });
  // One about box at a time: asking again brings the open one to the front.
  screens::register_screen(QStringLiteral("Frm_About"), []() -> QWidget* {
    static QPointer<Frm_About> open;
    if (open) {
      open->raise();
      open->activateWindow();
      return open;
    }
    open = new Frm_About;
    return open;
  });
}
