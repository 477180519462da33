#include "shell/setlbls.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <memory>
#include <optional>

#include "common/program_folder.h"
#include "data/Timeconnectionclass.h"

namespace {

// The module's own connection: opened on first use, open until the program ends. It belongs
// to one program folder; a different folder (a fresh test folder) gets a fresh connection.
struct Module {
  std::unique_ptr<Timeconnectionclass> conn;
  QString folder;
};

Module& module() {
  static Module* m = [] {
    auto* mod = new Module;
    qAddPostRoutine([] { module().conn.reset(); });
    return mod;
  }();
  return *m;
}

Timeconnectionclass* connection() {
  Module& m = module();
  const QString folder = app::program_folder();
  if (!m.conn || m.folder != folder) {
    m.conn = std::make_unique<Timeconnectionclass>(QStringLiteral("setlbls"));
    m.folder = folder;
  }
  m.conn->open_if_closed();
  return m.conn->isOpen() ? m.conn.get() : nullptr;
}

// One prepared statement, run once per looked-up text.
class Lookup {
 public:
  explicit Lookup(const QSqlDatabase& cn) : q_(cn) {
    q_.setForwardOnly(true);
    ok_ = q_.prepare(QStringLiteral("select kvs_new_label from kvs_labels where kvs_old_label = ?"));
  }

  // The replacement of `designed`, when kvs_labels has one; the first row wins.
  std::optional<QString> find(const QString& designed) {
    if (!ok_) return std::nullopt;
    // An empty text is looked up as '' (a null QString would bind NULL and match nothing).
    q_.bindValue(0, designed.isNull() ? QString(QLatin1String("")) : designed);
    std::optional<QString> found;
    if (q_.exec() && q_.next()) found = q_.value(0).isNull() ? QString() : q_.value(0).toString();
    q_.finish();
    return found;
  }

  template <class Get, class Set>
  void relabel(Get get, Set set) {
    if (auto label = find(get())) set(*label);
  }

 private:
  QSqlQuery q_;
  bool ok_ = false;
};

class Relabeller {
 public:
  explicit Relabeller(const QSqlDatabase& cn) : lookup_(cn) {}

  void screen(QWidget* s) {
    controls(s);
    lookup_.relabel([s] { return s->windowTitle(); }, [s](const QString& t) { s->setWindowTitle(t); });
  }

 private:
  // Controls whose inner widgets are part of the control, not controls of the screen.
  static bool is_container(QWidget* w) {
    if (qobject_cast<QScrollArea*>(w)) return true;
    return !(qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
             qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLineEdit*>(w) ||
             qobject_cast<QTabBar*>(w) || qobject_cast<QMenuBar*>(w) || qobject_cast<QToolBar*>(w) ||
             qobject_cast<QStatusBar*>(w) || qobject_cast<QCalendarWidget*>(w) ||
             qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w));
  }

  void controls(QWidget* parent) {
    for (QObject* o : parent->children()) {
      if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu_items(menu->actions());
        continue;
      }
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow()) continue;
      control(w);
      if (is_container(w)) controls(w);
    }
  }

  void control(QWidget* w) {
    if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      menu_items(bar->actions());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      caption(l, &QLabel::text, &QLabel::setText);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      caption(b, &QPushButton::text, &QPushButton::setText);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      caption(g, &QGroupBox::title, &QGroupBox::setTitle);
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
               qobject_cast<QTreeView*>(w) ||
               (qobject_cast<QListWidget*>(w) && w->property(setlbls::kListView).toBool())) {
      caption(w, &QWidget::toolTip, &QWidget::setToolTip);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        lookup_.relabel([&] { return tabs->tabText(i); }, [&](const QString& t) { tabs->setTabText(i, t); });
    }
  }

  template <class W, class Get, class Set>
  void caption(W* w, Get get, Set set) {
    lookup_.relabel([&] { return (w->*get)(); }, [&](const QString& t) { (w->*set)(t); });
  }

  // Menu items and the items of their submenus, hidden ones included; a separator is "-".
  void menu_items(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (seen_.contains(a)) continue;
      seen_.insert(a);
      if (a->isSeparator()) {
        if (auto label = lookup_.find(QStringLiteral("-")); label && *label != QLatin1String("-")) {
          a->setSeparator(false);
          a->setText(*label);
        }
      } else {
        caption(a, &QAction::text, &QAction::setText);
      }
      if (QMenu* sub = a->menu()) menu_items(sub->actions());
    }
  }

  Lookup lookup_;
  QSet<QAction*> seen_;
};

}  // namespace

void relabel_screen(QWidget* screen, const QString& key) {
  Q_UNUSED(key);  // each screen relabels itself; the key names it for the reader
  if (!screen) return;
  Timeconnectionclass* conn = connection();
  if (!conn) return;
  Relabeller(conn->cn()).screen(screen);
}
