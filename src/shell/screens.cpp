/*
 * Keeps the key-to-factory table in a function-local static, so registrations made at start-up
 * always find it built. Open and find are forwarded to the main frame, and give nullptr while no
 * frame exists.
 */
#include "shell/screens.h"

#include <QHash>

#include "shell/MDI_TimeSheet.h"

namespace screens {

static QHash<QString, Factory>& registry() {
  static QHash<QString, Factory> r;
  return r;
}

// A second registration under the same key replaces the earlier factory.
void register_screen(const QString& key, Factory factory) { registry().insert(key, std::move(factory)); }
bool is_registered(const QString& key) { return registry().contains(key); }

QWidget* create(const QString& key) {
  const auto it = registry().constFind(key);
  return it == registry().constEnd() ? nullptr : (*it)();
}

QWidget* open(const QString& key) {
  MDI_TimeSheet* frame = MDI_TimeSheet::instance();
  return frame ? frame->open_screen(key) : nullptr;
}

QWidget* find(const QString& key) {
  MDI_TimeSheet* frame = MDI_TimeSheet::instance();
  return frame ? frame->find_screen(key) : nullptr;
}

void show_report(const gui::ReportRequest& request) {
  // The request reaches the viewer only if the screen opened under that key takes report requests;
  // otherwise it is dropped.
  if (auto* viewer = dynamic_cast<gui::ReportRequestTaker*>(open(QStringLiteral("frm_est_reps"))))
    viewer->show_report(request);
}

}  // namespace screens
