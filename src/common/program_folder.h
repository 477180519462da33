#pragma once
#include <QDate>
#include <QString>

namespace app {

// The folder every file of the program lies in: ZELQUA_HOME when set, else the executable's folder.
QString program_folder();
// A file of the program folder.
QString program_file(const QString& name);

}  // namespace app

namespace dates {

// Dates are stored as ISO text and shown in the system's short date form.
QString to_store(const QDate& d);
// Reads a stored date (ISO, or the short form an older row may hold); invalid when neither.
QDate from_store(const QString& text);
QString to_short(const QDate& d);

}  // namespace dates
