/*
 * Gives controls a flat look with a thin sunken edge, either one control or every push button
 * found under a screen. A dynamic property marks each control once it is done, so repeated calls
 * leave it as it is.
 */
#include "shell/Dravikmod.h"

#include <QFrame>
#include <QPushButton>

namespace {

constexpr const char* kFlat = "zelqua_flat";

// Dark edge at top and left, light at bottom and right: one pixel, sunken.
const QString kFlatButton = QStringLiteral(
    "QPushButton{border:1px solid palette(dark);border-right-color:palette(light);"
    "border-bottom-color:palette(light);background:palette(button);padding:3px 12px;}"
    "QPushButton:hover{background:palette(midlight);}"
    "QPushButton:pressed{background:palette(mid);}"
    "QPushButton:focus{border-color:palette(highlight);}"
    "QPushButton:disabled{color:palette(mid);}");

// Walks the child tree depth first and skips child windows along with everything under them.
void collect(QWidget* parent, QList<QPushButton*>& out) {
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    if (auto* b = qobject_cast<QPushButton*>(w)) out << b;
    collect(w, out);
  }
}

}  // namespace

void flatten_buttons(QWidget* screen) {
  if (!screen) return;
  QList<QPushButton*> buttons;
  collect(screen, buttons);
  for (QPushButton* b : buttons) flatten_button(b);
}

void flatten_button(QWidget* control) {
  // The stylesheet is appended to any the button already has, so without this check repeated calls
  // would stack the rules.
  if (!control || control->property(kFlat).toBool()) return;
  if (auto* b = qobject_cast<QPushButton*>(control)) {
    b->setFlat(true);
    b->setStyleSheet(b->styleSheet() + kFlatButton);
  } else if (auto* f = qobject_cast<QFrame*>(control)) {
    f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    f->setLineWidth(1);
  } else {
    return;
  }
  control->setProperty(kFlat, true);
}
