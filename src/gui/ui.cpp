/*
 * Shows every message box through one function that a test hook can replace, and installs the
 * handlers the database layer calls when a database cannot be opened or written. message is the
 * single path: info, ask_yes_no and show_error only fix its icon, buttons and title, so a hook set
 * by set_message_hook sees every box they raise. The two failure handlers share static flags that
 * install_open_failure_handler resets each time it runs.
 */
#include "gui/ui.h"

#include <QLineEdit>
#include <cstdlib>

#include "data/Timeconnectionclass.h"
#include "data/db.h"

namespace ui {

// A function-local static, so the hook exists on first use whatever the order of static
// initialisation; it stays empty until a hook is set.
static MessageHook& hook() {
  static MessageHook h;
  return h;
}

MessageHook set_message_hook(MessageHook h) {
  MessageHook old = std::move(hook());
  hook() = std::move(h);
  return old;
}

QMessageBox::StandardButton message(QWidget* parent, const QString& text, const QString& title,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
  if (hook()) return hook()(MessageRecord{title, text, icon, buttons});
  QMessageBox box(icon, title, text, buttons, parent);
  // exec returns the pressed standard button as an int, hence the cast back.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void info(QWidget* parent, const QString& text, const QString& title) {
  message(parent, text, title, QMessageBox::Information, QMessageBox::Ok);
}

bool ask_yes_no(QWidget* parent, const QString& text, const QString& title) {
  return message(parent, text, title, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void show_error(QWidget* parent, const db::Error& e) {
  message(parent, e.text(), kAppTitle, QMessageBox::NoIcon, QMessageBox::Ok);
}

std::function<void(int)>& end_program() {
  // Kept behind a reference so that the open-failure handler's call can be swapped for one that
  // records the code and returns.
  static std::function<void(int)> f = [](int code) { std::exit(code); };
  return f;
}

void install_open_failure_handler() {
  static bool ending = false;
  static bool told = false;
  // Reset on every install, so each run that installs the handlers starts with no failure seen and
  // the read-only note not yet given.
  ending = told = false;
  db::open_failure_handler() = [](db::Database which, const QString& text) {
    // One failure, one message: while the main database's message is up (a modal box runs the
    // event loop) and until the program has ended, further failures add nothing.
    if (ending) return;
    if (which != db::Database::Main) {
      info(nullptr, text);
      return;
    }
    ending = true;
    info(nullptr, text);
    end_program()(1);
    ending = false;  // tests go on after the end
  };
  db::read_only_handler() = [](db::Database) {
    if (told) return;
    told = true;
    info(nullptr, kReadOnlyFolder);
  };
}

// The product is taken before dividing, so truncation happens once: at 96 DPI, 1050 twips give
// 1050*96/1440 = 70 pixels.
int twips(const QWidget* w, int twips) { return twips * w->logicalDpiX() / 1440; }

void select_trimmed(QLineEdit* box) {
  // Leading spaces are counted from position 0 but trimmed from the length: " 12 " selects two
  // characters, " 1".
  box->setSelection(0, static_cast<int>(box->text().trimmed().size()));
}

}  // namespace ui
