#include "gui/lists.h"

#include <QComboBox>
#include <QListWidget>

#include "data/db.h"
#include "gui/ui.h"

namespace lists {

template <class W, class Add>
static bool replace(W* w, const std::function<QStringList()>& source, Add add) {
  try {
    const QStringList entries = source();
    w->clear();
    add(entries);
    return true;
  } catch (const db::Error& e) {
    ui::show_error(w->window(), e);
    return false;
  }
}

bool fill(QComboBox* box, const std::function<QStringList()>& source) {
  return replace(box, source, [box](const QStringList& e) { box->addItems(e); });
}

bool fill(QListWidget* list, const std::function<QStringList()>& source) {
  return replace(list, source, [list](const QStringList& e) { list->addItems(e); });
}

}  // namespace lists
