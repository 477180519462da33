#pragma once
// Filling the screens' lists from the data layer.
#include <QStringList>
#include <functional>

class QComboBox;
class QListWidget;
class QWidget;

namespace lists {

// Replaces the entries with those `source` returns. A database error is shown and leaves the
// entries as they were; returns false then.
bool fill(QComboBox* box, const std::function<QStringList()>& source);
bool fill(QListWidget* list, const std::function<QStringList()>& source);

}  // namespace lists
