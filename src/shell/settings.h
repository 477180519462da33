#pragma once
// Settings of the program folder's zelqua.ini.
#include <QString>

namespace settings {

// The value of `key` ("group/name") in zelqua.ini, or `fallback` when the file or key is missing.
QString text(const QString& key, const QString& fallback);

}  // namespace settings
