/*
 * Base for the frame's child screens: it owns two connections named after `owner`, opens the
 * requested ones at construction and closes both when destroyed. It also routes Enter to a default
 * action.
 */
#include "gui/screen.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace gui {

Screen::Screen(const QString& owner, int uses, QWidget* parent)
    : QWidget(parent), main_(owner), reports_(owner) {
  setObjectName(owner);
  if (uses & MainDatabase) main_.open_if_closed();
  if (uses & ReportsDatabase) reports_.open_if_closed();
}

Screen::~Screen() { close_connections(); }

void Screen::close_connections() {
  main_.close();
  reports_.close();
}

void Screen::close_screen() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
}

void Screen::set_default_action(std::function<void()> action) { default_action_ = std::move(action); }

void Screen::set_default_button(QPushButton* button) {
  // The action may outlive the button; QPointer turns a deleted button into a skipped click.
  QPointer<QPushButton> b(button);
  set_default_action([b] {
    if (b && b->isEnabled()) b->click();
  });
}

void Screen::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (!enter || !default_action_) {
    QWidget::keyPressEvent(e);
    return;
  }
  // The event is accepted so it does not reach the parent widget.
  e->accept();
  auto* focused = qobject_cast<QPushButton*>(focusWidget());
  // A focused push button of this screen takes priority over the default action; when it is
  // disabled, nothing happens.
  if (focused && isAncestorOf(focused)) {
    if (focused->isEnabled()) focused->click();
    return;
  }
  default_action_();
}

}  // namespace gui
