/*
 * The screen for keeping the catalogue of cost items. The constructor builds a description field,
 * a unit-rate number field, save and delete buttons and a three-column list, then fills the list
 * from the main database. Saving checks the fields, stores the item, reloads the list and clears
 * the fields. A double click, Enter or F2 on a row copies that row into the fields and enables
 * delete only for the Administrator group. Delete asks before removing the item named by the row's
 * description, then reloads. The event filter sends rate key presses through the number-box rules
 * and selects the description text when it gains focus.
 */
#include "cost/matls.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/numbers.h"
#include "cost/cost_store.h"
#include "cost/number_box.h"
#include "data/db.h"
#include "gui/ui.h"
#include "shell/LoginForm.h"
#include "shell/setlbls.h"

namespace {

namespace txt {
const QString kScreenKey = QStringLiteral("cost items");
const QString kDescBlank = QStringLiteral("Cost item Description is blank");
const QString kRateBlank = QStringLiteral("Unit Rate is blank");
const QString kRateNotNumber = QStringLiteral("Unit Rate should be numeric only");
const QString kRateTooHigh = QStringLiteral("Unit Rate should be less than 99,999");
const QString kDeleting = QStringLiteral("You are Deleting : ");
const QString kAdministrator = QStringLiteral("Administrator");
}  // namespace txt

// The test in savematl_Click is "greater than", so 99999 itself is accepted and 99999.5 is
// refused.
constexpr double kMaxRate = 99999;

// Callers write "return check_failed(...)", so savematl_Click stops at the first failed check with
// the cursor in the field at fault.
void check_failed(QWidget* parent, const QString& text, QWidget* focus) {
  ui::info(parent, text, ui::kAppTitle);
  focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace

matls::matls(QWidget* parent) : gui::Screen(QStringLiteral("matls"), MainDatabase, parent) {
  setWindowTitle(kTitle);
  const auto twips = [this](int t) { return ui::twips(this, t); };

  Frame1 = new QGroupBox(kTitle, this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  cmb_matdesc = new QLineEdit(Frame1);
  cmb_matdesc->setObjectName(QStringLiteral("cmb_matdesc"));
  cmb_matdesc->setMaxLength(50);
  // Room for 52 wide 'M' glyphs, a little more than the 50 characters the field accepts.
  cmb_matdesc->setMaximumWidth(cmb_matdesc->fontMetrics().horizontalAdvance(QString(52, QLatin1Char('M'))));
  cmb_matdesc->installEventFilter(this);
  matrate = new QLineEdit(Frame1);
  matrate->setObjectName(QStringLiteral("matrate"));
  matrate->setMaximumWidth(twips(1800));
  // The validator checks pasted or dropped text; typed keys are checked by filter_key through the
  // event filter installed next.
  cost::make_number_box(matrate);
  matrate->installEventFilter(this);
  Label1 = new QLabel(QStringLiteral("Cost Item Description (50 characters)"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setBuddy(cmb_matdesc);
  Label2 = new QLabel(QStringLiteral("Item cost per unit"), Frame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setBuddy(matrate);
  savematl = new QPushButton(QString(QChar(0x2193)), Frame1);  // down arrow: into the list
  savematl->setObjectName(QStringLiteral("savematl"));
  savematl->setToolTip(QStringLiteral("Save Definition or Modifications"));
  matlcancel = new QPushButton(QStringLiteral("X"), Frame1);
  matlcancel->setObjectName(QStringLiteral("matlcancel"));
  matlcancel->setToolTip(QStringLiteral("Delete Item"));
  // Neither button becomes the default just by taking focus. The width is the button's own height
  // plus 8, which keeps the one-glyph buttons narrow.
  for (QPushButton* b : {savematl, matlcancel}) {
    b->setAutoDefault(false);
    b->setFixedWidth(b->sizeHint().height() + 8);
  }
  Label3 = new QLabel(QStringLiteral("List of Existing Cost Items"), Frame1);
  Label3->setObjectName(QStringLiteral("Label3"));
  QFont bold = Label3->font();
  bold.setBold(true);
  Label3->setFont(bold);
  matlist1 = new QTreeWidget(Frame1);
  matlist1->setObjectName(QStringLiteral("matlist1"));
  matlist1->setColumnCount(3);
  matlist1->setHeaderLabels({QStringLiteral("Sl. NO"), QStringLiteral("Cost Item"), QStringLiteral("Unit Cost ")});
  matlist1->setColumnWidth(0, twips(750));
  matlist1->setColumnWidth(1, twips(3500));
  matlist1->setColumnWidth(2, twips(1440));
  matlist1->setRootIsDecorated(false);
  matlist1->setItemsExpandable(false);
  matlist1->setUniformRowHeights(true);
  matlist1->setAllColumnsShowFocus(true);
  matlist1->setSelectionMode(QAbstractItemView::SingleSelection);
  matlist1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  matlist1->installEventFilter(this);
  Label3->setBuddy(matlist1);

  auto* g = new QGridLayout(Frame1);
  g->addWidget(Label1, 0, 0);
  g->addWidget(cmb_matdesc, 0, 1, 1, 3);
  g->addWidget(Label2, 1, 0);
  g->addWidget(matrate, 1, 1);
  g->addWidget(savematl, 1, 2);
  g->addWidget(matlcancel, 1, 3, Qt::AlignLeft);
  g->setRowMinimumHeight(2, 8);
  g->addWidget(Label3, 3, 0, 1, 4);
  g->addWidget(matlist1, 4, 0, 1, 4);
  g->setColumnStretch(3, 1);
  g->setRowStretch(4, 1);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Frame1);
  setMinimumSize(twips(7200), twips(5000));

  connect(savematl, &QPushButton::clicked, this, [this] { savematl_Click(); });
  connect(matlcancel, &QPushButton::clicked, this, [this] { matlcancel_Click(); });
  connect(matlist1, &QTreeWidget::itemDoubleClicked, this, [this] { matlist1_DblClick(); });

  set_default_button(savematl);

  // Load.
  matlcancel->setEnabled(false);
  // Delete stays disabled until a row is taken by a double click, Enter or F2.
  list_costitems();
  relabel_screen(this, txt::kScreenKey);
}

void matls::list_costitems() {
  // The list is cleared before the read, so a database error leaves it empty.
  matlist1->clear();
  try {
    const QList<cost::Item> items = cost::list_items(main_db().cn());
    QList<QTreeWidgetItem*> rows;
    int n = 0;
    for (const cost::Item& it : items)
      rows << new QTreeWidgetItem(QStringList{QString::number(++n), it.desc, numbers::text(numbers::value(it.rate))});
    matlist1->addTopLevelItems(rows);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

void matls::clear_fields() {
  cmb_matdesc->clear();
  matrate->clear();
  cmb_matdesc->setFocus(Qt::OtherFocusReason);
}

void matls::savematl_Click() {
  const QString desc = cmb_matdesc->text();
  const QString rate = matrate->text();
  // Checked in this order: blank description, blank rate, non-numeric rate, rate over kMaxRate.
  // Text made only of spaces counts as blank, but the description is stored untrimmed.
  if (desc.trimmed().isEmpty()) return check_failed(this, txt::kDescBlank, cmb_matdesc);
  if (rate.trimmed().isEmpty()) return check_failed(this, txt::kRateBlank, matrate);
  if (!cost::is_number(rate)) return check_failed(this, txt::kRateNotNumber, matrate);
  if (numbers::val(rate) > kMaxRate) return check_failed(this, txt::kRateTooHigh, matrate);
  try {
    cost::save_item(main_db().cn(), desc, numbers::val(rate));
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    // On a failed save the fields keep what was typed, so the user can try again, and the list is
    // not reloaded.
    return;
  }
  list_costitems();
  clear_fields();
}

void matls::matlist1_DblClick() {
  // This is decided from the logged-in record's group each time a row is taken, before the row
  // itself is checked.
  matlcancel->setEnabled(LoginForm::record().empgroup == txt::kAdministrator);
  const QTreeWidgetItem* row = matlist1->currentItem();
  if (!row) return;
  cmb_matdesc->setText(row->text(1));
  // The rate shown in the list is parsed and formatted again by amount_text before it is put in
  // the field.
  matrate->setText(cost::amount_text(numbers::val(row->text(2))));
}

void matls::matlcancel_Click() {
  // Disabled at once, so each delete needs a fresh double click. It stays disabled after Cancel
  // too.
  matlcancel->setEnabled(false);
  const QTreeWidgetItem* row = matlist1->currentItem();
  if (!row) return;
  const QString desc = row->text(1);
  if (ui::message(this, txt::kDeleting + desc, ui::kAppTitle, QMessageBox::NoIcon,
                  QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok) {
    try {
      // The item is named to the store only by the description in column 1.
      cost::delete_item(main_db().cn(), desc);
    } catch (const db::Error& e) {
      ui::show_error(this, e);
    }
  }
  // The list is reloaded and the fields are cleared after OK, Cancel or a failed delete alike.
  list_costitems();
  clear_fields();
}

bool matls::eventFilter(QObject* o, QEvent* e) {
  // A true result from filter_key drops the key before the field sees it.
  if (o == matrate && e->type() == QEvent::KeyPress) return cost::filter_key(matrate, e);
  if (o == cmb_matdesc && e->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    // Focus coming back with the window, or after a popup closes, keeps the cursor and selection
    // the user left.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // After the click that gave the focus has placed the cursor.
      QTimer::singleShot(0, cmb_matdesc, [this] {
        if (cmb_matdesc->hasFocus()) cmb_matdesc->selectAll();
      });
    }
  }
  // The list from the keyboard: Enter or F2 takes the current item as a double click does.
  if (o == matlist1 && e->type() == QEvent::KeyPress && matlist1->currentItem()) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
      matlist1_DblClick();
      // Consumed, so the tree does not also handle the key.
      return true;
    }
    // Delete works from the keyboard only when the button is enabled, that is, after an
    // administrator has taken a row.
    if (key == Qt::Key_Delete && matlcancel->isEnabled()) {
      matlcancel_Click();
      return true;
    }
  }
  return gui::Screen::eventFilter(o, e);
}
