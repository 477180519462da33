/*
 * A screen for the holiday rows of the main database. It lists them, adds the date in the date
 * edit, and deletes the selected row after the user confirms. The delete button is enabled only
 * when a row is chosen by a user whose group is Administrator. Each change reloads the whole list
 * from the store rather than editing the list in place.
 */
#include "schedule/holidays.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/program_folder.h"
#include "data/db.h"
#include "gui/ui.h"
#include "schedule/schedule_store.h"
#include "shell/LoginForm.h"
#include "shell/setlbls.h"

namespace {

namespace txt {
const QString kScreenKey = QStringLiteral("holidays");
const QString kHoliday = QStringLiteral("Holiday");
const QString kListTitle = QStringLiteral("List of Existing Holidays");
const QString kAddTip = QStringLiteral("Add a Holiday");
const QString kDeleteTip = QStringLiteral("Delete a Holiday");
const QString kAlready = QStringLiteral("Already a holiday");
const QString kNotValid = QStringLiteral("Not a valid selection !!");
const QString kDeleting = QStringLiteral("You are Deleting : ");
const QString kNonExistent = QStringLiteral("Non-existent Holiday!!");
const QString kAdministrator = QStringLiteral("Administrator");
}  // namespace txt

// Column 1 holds each row's date under this role, so a delete uses the stored date and not the
// text on screen.
constexpr int kDayRole = Qt::UserRole;

}  // namespace

holidays::holidays(QWidget* parent) : gui::Screen(QStringLiteral("holidays"), MainDatabase, parent) {
  setWindowTitle(kTitle);
  const auto twips = [this](int t) { return ui::twips(this, t); };

  Frame1 = new QGroupBox(kTitle, this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  dt_hols = new QDateEdit(QDate::currentDate(), Frame1);
  dt_hols->setObjectName(QStringLiteral("dt_hols"));
  dt_hols->setCalendarPopup(true);
  Label1 = new QLabel(txt::kHoliday, Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setBuddy(dt_hols);
  savematl = new QPushButton(QString(QChar(0x2193)), Frame1);  // down arrow: into the list
  savematl->setObjectName(QStringLiteral("savematl"));
  savematl->setToolTip(txt::kAddTip);
  matlcancel = new QPushButton(QStringLiteral("X"), Frame1);
  matlcancel->setObjectName(QStringLiteral("matlcancel"));
  matlcancel->setToolTip(txt::kDeleteTip);
  for (QPushButton* b : {savematl, matlcancel}) {
    b->setAutoDefault(false);
    // The width is taken from the button's height plus 8 pixels, which keeps each button close to
    // square.
    b->setFixedWidth(b->sizeHint().height() + 8);
  }
  Label3 = new QLabel(txt::kListTitle, Frame1);
  Label3->setObjectName(QStringLiteral("Label3"));
  QFont bold = Label3->font();
  bold.setBold(true);
  Label3->setFont(bold);
  matlist1 = new QTreeWidget(Frame1);
  matlist1->setObjectName(QStringLiteral("matlist1"));
  matlist1->setColumnCount(2);
  matlist1->setHeaderLabels({QStringLiteral("Sl. NO"), txt::kHoliday});
  // Widths are given in twips and converted for this widget by ui::twips.
  matlist1->setColumnWidth(0, twips(750));
  matlist1->setColumnWidth(1, twips(3500));
  matlist1->setRootIsDecorated(false);
  matlist1->setItemsExpandable(false);
  matlist1->setUniformRowHeights(true);
  matlist1->setAllColumnsShowFocus(true);
  matlist1->setSelectionMode(QAbstractItemView::SingleSelection);
  matlist1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Lets eventFilter handle Space and Delete pressed on the list.
  matlist1->installEventFilter(this);
  Label3->setBuddy(matlist1);

  auto* g = new QGridLayout(Frame1);
  g->addWidget(Label1, 0, 0);
  g->addWidget(dt_hols, 0, 1);
  g->addWidget(savematl, 0, 2);
  g->addWidget(matlcancel, 0, 3, Qt::AlignLeft);
  g->setRowMinimumHeight(1, 8);
  g->addWidget(Label3, 2, 0, 1, 4);
  g->addWidget(matlist1, 3, 0, 1, 4);
  g->setColumnStretch(3, 1);
  g->setRowStretch(3, 1);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Frame1);
  setMinimumSize(twips(6000), twips(5000));

  connect(savematl, &QPushButton::clicked, this, [this] { savematl_Click(); });
  connect(matlcancel, &QPushButton::clicked, this, [this] { matlcancel_Click(); });
  connect(matlist1, &QTreeWidget::itemClicked, this, [this] { matlist1_Click(); });
  set_default_button(savematl);

  // Load.
  matlcancel->setEnabled(false);
  // The delete button starts disabled, since no row is chosen yet.
  refill_list();
  relabel_screen(this, txt::kScreenKey);
}

void holidays::refill_list() {
  matlist1->clear();
  try {
    QList<QTreeWidgetItem*> rows;
    int n = 0;
    // Rows are numbered from 1 in the order the store returns them.
    for (const sched::store::HolidayRow& h : sched::store::holiday_rows(main_db().cn())) {
      auto* row = new QTreeWidgetItem(
          QStringList{QString::number(++n), h.day.isValid() ? dates::to_short(h.day) : h.text});
      row->setData(1, kDayRole, h.day);
      rows << row;
    }
    // All items are added in one call after the loop.
    matlist1->addTopLevelItems(rows);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

void holidays::savematl_Click() {
  try {
    // False means the date is already stored. The message is shown and the list is left as it is.
    if (!sched::store::add_holiday(main_db().cn(), dt_hols->date())) {
      ui::info(this, txt::kAlready, ui::kAppTitle);
      return;
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    return;
  }
  refill_list();
}

void holidays::matlist1_Click() {
  // This check runs again on every click, so a user who is not an administrator can never enable
  // delete.
  matlcancel->setEnabled(LoginForm::record().empgroup == txt::kAdministrator);
}

void holidays::matlcancel_Click() {
  // Disabled first, so every path out of this handler, even Cancel, needs a new row choice before
  // deleting again.
  matlcancel->setEnabled(false);
  const QTreeWidgetItem* row = matlist1->currentItem();
  const QString text = row ? row->text(1) : QString();
  // Catches both no current row and a row with an empty holiday column.
  if (text.isEmpty()) {
    ui::info(this, txt::kNotValid, ui::kAppTitle);
    return;
  }
  if (ui::message(this, txt::kDeleting + text, ui::kAppTitle, QMessageBox::NoIcon,
                  QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  try {
    // Zero rows deleted shows a message, but the list is still reloaded afterwards.
    if (sched::store::delete_holiday(main_db().cn(), row->data(1, kDayRole).toDate()) == 0)
      ui::info(this, txt::kNonExistent, ui::kAppTitle);
  } catch (const db::Error& e) {
    // A database error leaves the list unchanged, without a reload.
    ui::show_error(this, e);
    return;
  }
  refill_list();
}

bool holidays::eventFilter(QObject* o, QEvent* e) {
  // The list from the keyboard: Space chooses the current row as a click does, Delete
  // presses the delete button when it is enabled.
  if (o == matlist1 && e->type() == QEvent::KeyPress && matlist1->currentItem()) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Space) {
      matlist1_Click();
      return true;
    }
    if (key == Qt::Key_Delete && matlcancel->isEnabled()) {
      matlcancel->click();
      return true;
    }
  }
  // All other events, and keys on an empty list, go to the base screen.
  return gui::Screen::eventFilter(o, e);
}
