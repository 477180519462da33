#pragma once
// What every child screen of the frame shares: its own database connections, closing its own
// child window, and Enter pressing its default action wherever the focus is.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "data/Timeconnectionclass.h"

class QPushButton;

namespace gui {

class Screen : public QWidget {
  Q_OBJECT
 public:
  enum Uses { None = 0, MainDatabase = 1, ReportsDatabase = 2 };

  // `owner` names the connections. The databases named in `uses` are opened by the
  // open-if-closed rule; both connections are closed when the screen goes.
  Screen(const QString& owner, int uses, QWidget* parent = nullptr);
  ~Screen() override;

  Timeconnectionclass& main_db() { return main_; }
  AccessClass& reports_db() { return reports_; }

 protected:
  // Closes the frame's child window that holds the screen (the screen itself when it has none).
  void close_screen();
  // Enter or Return anywhere on the screen: a focused push button of the screen is pressed,
  // otherwise `action` runs. An open list takes its own Enter.
  void set_default_action(std::function<void()> action);
  // The same with a button: pressed when it is enabled.
  void set_default_button(QPushButton* button);
  void close_connections();

  void keyPressEvent(QKeyEvent* e) override;

 private:
  Timeconnectionclass main_;
  AccessClass reports_;
  std::function<void()> default_action_;
};

}  // namespace gui
