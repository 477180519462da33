/*
 * Resolves the program folder: ZELQUA_HOME with its path cleaned when set and non-empty, otherwise
 * the executable's directory. Also converts dates between ISO storage text and the locale's short
 * form. Reading tries the first ten characters as ISO before falling back to the short form.
 */
#include "common/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace app {

QString program_folder() {
  const QString home = qEnvironmentVariable("ZELQUA_HOME");
  if (!home.isEmpty()) return QDir::cleanPath(home);
  return QCoreApplication::applicationDirPath();
}

QString program_file(const QString& name) { return program_folder() + QLatin1Char('/') + name; }

}  // namespace app

namespace dates {

QString to_store(const QDate& d) { return d.toString(Qt::ISODate); }

QDate from_store(const QString& text) {
  const QString t = text.trimmed();
  const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
  if (iso.isValid()) return iso;
  QDate d = QLocale().toDate(t, QLocale::ShortFormat);
  if (d.isValid() && d.year() < 1950) d = d.addYears(100);  // two-digit years of the short form
  return d;
}

QString to_short(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }

}  // namespace dates
