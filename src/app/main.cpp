// Zelqua: estimating the effort of software testing.
#include <QApplication>

#include "app/zelqua_app.h"

int main(int argc, char** argv) {
  QApplication a(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelqua"));
  QApplication::setApplicationVersion(QStringLiteral(ZELQUA_VERSION));
  app::start();
  return QApplication::exec();
}
