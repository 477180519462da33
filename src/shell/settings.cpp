#include "shell/settings.h"

#include <QSettings>
#include <QStringList>

#include "common/program_folder.h"

namespace settings {

QString text(const QString& key, const QString& fallback) {
  const QSettings ini(app::program_file(QStringLiteral("zelqua.ini")), QSettings::IniFormat);
  if (!ini.contains(key)) return fallback;
  // An unquoted value with commas reads as a list; it is still one text.
  return ini.value(key).toStringList().join(QLatin1Char(','));
}

}  // namespace settings
