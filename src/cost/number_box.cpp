#include "cost/number_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include "cost/cost_rules.h"

namespace cost {

namespace {

// Pastes from the context menu or dropped text meet the same rule as typed ones.
class NumberValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return accepts_paste(input) ? Acceptable : Invalid;
  }
};

}  // namespace

void make_number_box(QLineEdit* box) { box->setValidator(new NumberValidator(box)); }

bool filter_key(QLineEdit* box, QEvent* key_press) {
  auto* e = static_cast<QKeyEvent*>(key_press);
  if (e->matches(QKeySequence::Paste)) return false;  // the validator decides
  const QString t = e->text();
  if (t.isEmpty()) return false;  // moving the cursor, shortcuts
  switch (e->key()) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
    case Qt::Key_Escape: case Qt::Key_Delete:
      return false;
    default:
      break;
  }
  if (e->key() == Qt::Key_Backspace) return !accepts_key(box->text(), QChar(u'\b'));
  if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;  // undo, select all
  return t.size() != 1 || !accepts_key(box->text(), t[0]);
}

}  // namespace cost
