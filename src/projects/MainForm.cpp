/*
 * Runs the Projects page of a tabbed screen: a paged list of existing projects beside a form that
 * loads one project or starts a new one, then saves it. The constructor builds the widgets and
 * then loads them; Form_Load sizes the list and hides the other tabs, and SSTab1_Click fills the
 * project list, the id box and hidden name lists through two SqlListModel instances and plain
 * queries. Choosing an id or clicking a list row fills the form, and edit_mode_ records which of
 * new or existing holds. cmdprjsave_Click checks the fields, hands them to projects::save_project,
 * then empties the form and reads the lists anew.
 */
#include "projects/MainForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/program_folder.h"
#include "gui/lists.h"
#include "gui/sql_list_model.h"
#include "gui/ui.h"
#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "data/project_lists.h"
#include "projects/project_store.h"
#include "shell/setlbls.h"

namespace {

// The screen's own texts.
namespace txt {
const QString AddNew = QStringLiteral("Add New");
const QString TP = QStringLiteral("TP");
const QString TooLong = QStringLiteral("Maximum You can Enter 50 Characters only...!");
const QString ProjectIdTitle = QStringLiteral("Project ID");
const QString ProjectNameTitle = QStringLiteral("Project Name");
const QString EnterId = QStringLiteral("Enter the Project ID");
const QString EnterName = QStringLiteral("Enter the Project Name");
const QString SelectType = QStringLiteral("Select the Project Type");
const QString SelectTech = QStringLiteral("Select the Estimation Technique");
const QString StartAfterEnd = QStringLiteral("Start date should be less than the end date");
const QString EndBeforeToday = QStringLiteral("End date should be greater than or equal to system date");
}  // namespace txt

// The limit for both the id and the name: check_length applies it to each, and the name box also
// stops typing at it.
constexpr int kMaxIdLength = 50;

// Columns of lstprj: caption and width in twips.
struct Column {
  const char* caption;
  int twips;
};
// Same order as kPositions, so header i captions the i-th kept column; widths become pixels in
// Form_Load.
constexpr Column kColumns[] = {
    {"Project ID", 1050},   {"Project Name", 1300}, {"Project Type", 1250},
    {"Project Incharge", 1900}, {"Start Date", 1150}, {"End Date", 1150},
    {"Estimated Hours", 1525},
};
// Indexes into the shown columns, not into project's own: shown column 6 is project column 9
// through kPositions.
constexpr int kStartColumn = 4, kEndColumn = 5, kHoursColumn = 6;
// The positions of project's columns that the list shows.
const QList<int> kPositions{0, 1, 2, 3, 4, 5, 9};

// A number column as the list shows it; missing reads "0".
QString hours_text(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("0");
  bool ok = false;
  const double d = v.toDouble(&ok);
  // Text that does not read as a number is shown as stored rather than as 0.
  if (!ok) return v.toString();
  // Whole hours are the rule; their text needs no general number formatting.
  if (d == std::trunc(d) && std::abs(d) < 1e15) return QString::number(static_cast<qint64>(d));
  return numbers::text(d);
}

// A stored date; a missing or unreadable one gives today.
QDate stored_date(const QString& text) {
  const QDate d = dates::from_store(text);
  return d.isValid() ? d : QDate::currentDate();
}

// Pick lists add entries without choosing one.
void append_unselected(QComboBox* cbo, const QString& text) {
  // addItem on an empty box makes the new entry current; restoring the index keeps -1 or the
  // earlier choice.
  const int current = cbo->currentIndex();
  cbo->addItem(text);
  cbo->setCurrentIndex(current);
}

// Selects the first entry equal to `text` (letter case counts); no match keeps the selection.
void select_exact(QComboBox* cbo, const QString& text) {
  const int i = cbo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i >= 0) cbo->setCurrentIndex(i);
}

// Selects the entry "TP", adding it when the list lacks it.
void select_tp(QComboBox* cbo) {
  int i = cbo->findText(txt::TP, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i < 0) {
    cbo->addItem(txt::TP);
    i = cbo->count() - 1;
  }
  cbo->setCurrentIndex(i);
  // An editable box can show text other than its current entry, so the shown text is set as well.
  if (cbo->isEditable()) cbo->setEditText(txt::TP);
}

QString selected_entry(const QComboBox* cbo) {
  // Index -1 means nothing chosen and gives an empty string, whatever text an editable box shows.
  return cbo->currentIndex() >= 0 ? cbo->itemText(cbo->currentIndex()).trimmed() : QString();
}

// Shows the wait cursor on the widget for the object's lifetime, so every way out of the save
// block, the return after an error included, restores the cursor.
class BusyCursor {
 public:
  explicit BusyCursor(QWidget* w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
  ~BusyCursor() { w_->unsetCursor(); }

 private:
  QWidget* w_;
};


}  // namespace

// build must come first: Form_Load reads the widgets it creates.
MainForm::MainForm(QWidget* parent)
    : gui::Screen(QStringLiteral("MainForm"), None, parent), conn(&main_db()) {
  build();
  Form_Load();
}

MainForm::~MainForm() = default;

void MainForm::build() {
  setWindowTitle(kTitle);

  auto name = [](QWidget* w, const char* n) {
    w->setObjectName(QLatin1String(n));
    return w;
  };

  SSTab1 = new QTabWidget(this);
  name(SSTab1, "SSTab1");
  // All five tabs are created so that the indexes Form_Load uses (2 for Projects, 4 for Size
  // Measure) hold; only Projects gets content.
  const char* pages[] = {"Lock", "Employee", "Projects", "Project Allocation", "Size Measure"};
  QWidget* projects = nullptr;
  for (const char* p : pages) {
    auto* page = new QWidget(SSTab1);
    SSTab1->addTab(page, QLatin1String(p));
    if (QLatin1String(p) == QLatin1String("Projects")) projects = page;
  }
  projects->setObjectName(QStringLiteral("page_projects"));

  Label31 = new QLabel(QStringLiteral("Projects"), projects);
  name(Label31, "Label31");
  QFont heading = Label31->font();
  heading.setPointSizeF(heading.pointSizeF() * 1.6);
  heading.setBold(true);
  heading.setUnderline(true);
  Label31->setFont(heading);

  Label61 = new QLabel(QStringLiteral("Existing Projects"), projects);
  name(Label61, "Label61");

  lstprj = new QTreeView(projects);
  name(lstprj, "lstprj");
  projects_ = new gui::SqlListModel(conn->cn(), this);
  {
    QStringList captions;
    for (const Column& c : kColumns) captions << QLatin1String(c.caption);
    projects_->set_headers(captions);
  }
  // Stored dates in the short form (projects share few dates), missing hours as "0".
  projects_->set_display([shown = QHash<QString, QString>(), locale = QLocale()](int column,
                                                                                const QVariant& v) mutable -> QVariant {
    if (column == kHoursColumn) return hours_text(v);
    const QString stored = v.isNull() ? QString() : v.toString();
    if (column != kStartColumn && column != kEndColumn) return stored;
    auto it = shown.constFind(stored);
    if (it == shown.constEnd()) {
      const QDate d = dates::from_store(stored);
      it = shown.insert(stored, d.isValid() ? locale.toString(d, locale.dateFormat(QLocale::ShortFormat)) : stored);
    }
    return *it;
  });
  lstprj->setModel(projects_);
  lists::end_reads_all(lstprj);
  lstprj->setRootIsDecorated(false);
  lstprj->setUniformRowHeights(true);
  lstprj->setAllColumnsShowFocus(true);
  lstprj->setSelectionMode(QAbstractItemView::SingleSelection);
  lstprj->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstprj->setContextMenuPolicy(Qt::NoContextMenu);
  Label61->setBuddy(lstprj);

  Frame3 = new QGroupBox(QStringLiteral("Add New Project "), projects);
  name(Frame3, "Frame3");

  txtprjid = new QComboBox(Frame3);
  name(txtprjid, "txtprjid");
  txtprjid->setEditable(true);
  // NoInsert: text typed and confirmed never becomes an entry of the id list.
  txtprjid->setInsertPolicy(QComboBox::NoInsert);
  txtprjid->setMaxVisibleItems(20);
  txtprjid->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  txtprjid->setMinimumContentsLength(20);
  ids_ = new gui::SqlListModel(conn->cn(), this);
  // Typing offers the ids that begin with the text; the text stays as typed unless one is chosen.
  lists::use_model(txtprjid, ids_, project_lists::ids_starting_with);

  txtprjname = new QLineEdit(Frame3);
  name(txtprjname, "txtprjname");
  txtprjname->setMaxLength(kMaxIdLength);

  auto date_picker = [this](const char* n) {
    auto* d = new QDateEdit(Frame3);
    d->setObjectName(QLatin1String(n));
    d->setCalendarPopup(true);
    d->setDate(QDate::currentDate());
    return d;
  };
  DTPicker6 = date_picker("DTPicker6");
  DTPicker7 = date_picker("DTPicker7");

  txtest = new QLineEdit(Frame3);
  name(txtest, "txtest");
  // Six digits at most; the key filter drops other keys, the validator other pasted text.
  txtest->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), txtest));
  // Sized to the text of ten digits rather than stretched across the form.
  txtest->setMaximumWidth(txtest->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));

  cmdprjsave = new QPushButton(QStringLiteral("&Save"), Frame3);
  name(cmdprjsave, "cmdprjsave");

  // Hidden fields: never shown, but part of every save.
  auto* hidden = new QWidget(Frame3);
  hidden->setObjectName(QStringLiteral("hidden_fields"));
  cmbprjtype = new QComboBox(hidden);
  name(cmbprjtype, "cmbprjtype");
  cmbprjtype->setEditable(true);
  cmbprjtype->setInsertPolicy(QComboBox::NoInsert);
  // Without a completer, typed text is never replaced by a matching entry.
  cmbprjtype->setCompleter(nullptr);
  cmb_tech = new QComboBox(hidden);
  name(cmb_tech, "cmb_tech");
  cmb_tech->addItem(txt::TP);
  // TP is present but not chosen; Form_Load selects it once the lists are filled.
  cmb_tech->setCurrentIndex(-1);
  cmbprjin = new QComboBox(hidden);
  name(cmbprjin, "cmbprjin");
  cmb_PM = new QComboBox(hidden);
  name(cmb_PM, "cmb_PM");
  cmb_GL = new QComboBox(hidden);
  name(cmb_GL, "cmb_GL");
  auto* hidden_form = new QFormLayout(hidden);
  hidden_form->addRow(QStringLiteral("Project Type"), cmbprjtype);
  hidden_form->addRow(QStringLiteral("Size EstimationTechnique"), cmb_tech);
  hidden_form->addRow(QStringLiteral("Project Leader"), cmbprjin);
  hidden_form->addRow(QStringLiteral("Project Manager"), cmb_PM);
  hidden_form->addRow(QStringLiteral("Group Leader"), cmb_GL);
  // The fields stay in the layout so they exist and keep their values, but are never seen.
  hidden->setVisible(false);

  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  form->addRow(QStringLiteral("Project Id"), txtprjid);
  form->addRow(QStringLiteral("Project Name"), txtprjname);
  form->addRow(QStringLiteral("Start Date"), DTPicker6);
  form->addRow(QStringLiteral("End Date"), DTPicker7);
  form->addRow(QStringLiteral("Estimated Hours"), txtest);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdprjsave);
  auto* frame_layout = new QVBoxLayout(Frame3);
  frame_layout->addLayout(form);
  frame_layout->addLayout(buttons);
  frame_layout->addWidget(hidden);
  frame_layout->addStretch();

  auto* list_side = new QVBoxLayout;
  list_side->addWidget(Label61);
  list_side->addWidget(lstprj, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(list_side, 3);
  body->addWidget(Frame3, 1, Qt::AlignTop);
  auto* page_layout = new QVBoxLayout(projects);
  page_layout->addWidget(Label31);
  page_layout->addLayout(body, 1);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  top->addWidget(SSTab1);

  setTabOrder(txtprjid, txtprjname);
  setTabOrder(txtprjname, DTPicker6);
  setTabOrder(DTPicker6, DTPicker7);
  setTabOrder(DTPicker7, txtest);
  setTabOrder(txtest, cmdprjsave);
  setTabOrder(cmdprjsave, lstprj);

  // Focus, wheel and key handling for these three boxes goes through eventFilter.
  txtprjid->installEventFilter(this);
  txtprjname->installEventFilter(this);
  txtest->installEventFilter(this);
  connect(txtprjid, &QComboBox::activated, this, &MainForm::txtprjid_Click);
  // Only a choice from the list loads a project: a typed id equal to an entry stays typed
  // (the box would otherwise take it as a choice when editing ends).
  QObject::disconnect(txtprjid->lineEdit(), &QLineEdit::editingFinished, txtprjid, nullptr);
  connect(lstprj, &QTreeView::clicked, this, &MainForm::lstprj_Click);
  // clicked covers the mouse and activated the keyboard and double click, so both fill the form.
  connect(lstprj, &QTreeView::activated, this, &MainForm::lstprj_Click);
  connect(cmdprjsave, &QPushButton::clicked, this, &MainForm::cmdprjsave_Click);
}

void MainForm::Form_Load() {
  // Without a connection the screen stays as built: empty lists, first tab current, no tab hidden.
  conn->open_if_closed();
  if (!conn->isOpen()) return;
  relabel_screen(this, kScreenKey);

  // Tab indexes follow the pages array in build.
  const int projects = 2;
  SSTab1->setCurrentIndex(projects);
  SSTab1->setTabVisible(4, false);  // "Size Measure"
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
    lstprj->setColumnWidth(i, ui::twips(lstprj, kColumns[i].twips));
  // The date columns are never narrower than a date in the short form.
  int date_width = 0;
  // Day 28 exists in every month; trying all twelve covers the widest month in the short form.
  for (int month = 1; month <= 12; ++month)
    date_width = std::max(date_width, lstprj->fontMetrics().horizontalAdvance(dates::to_short(QDate(2000, month, 28))));
  // Adds room for the cell's focus frame and padding to the widest date text.
  date_width += 3 * lstprj->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstprj) + 8;
  for (int c : {kStartColumn, kEndColumn}) lstprj->setColumnWidth(c, std::max(lstprj->columnWidth(c), date_width));
  DTPicker6->setDate(QDate::currentDate());
  DTPicker7->setDate(QDate::currentDate());
  SSTab1->setTabVisible(0, false);  // "Lock"
  SSTab1->setTabVisible(1, false);  // "Employee"
  SSTab1->setTabVisible(3, false);  // "Project Allocation"

  // Fills every list; cmb_tech then gets its first entry unless the list is empty.
  SSTab1_Click();
  if (cmb_tech->count() > 0) cmb_tech->setCurrentIndex(0);
}

void MainForm::SSTab1_Click() {
  // Each fill may throw db::Error; the first failure skips the fills after it and shows the error
  // once.
  try {
    DTPicker6->setDate(QDate::currentDate());
    DTPicker7->setDate(QDate::currentDate());
    fill_project_list();
    cmbprjtype->addItem(txt::TP);
    // Selecting index 0 keeps the project type non-empty, which the save requires.
    cmbprjtype->setCurrentIndex(0);
    fill_hidden_lists();
    cmbprjtype->setCurrentIndex(0);
    refill_project_ids();
    // Index 0 is the leading Add New entry, so txtprjid_Click(0) starts the form as a new project.
    txtprjid->setCurrentIndex(0);
    txtprjid_Click(0);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  // Clears any cursor set on the screen, even when a fill failed.
  unsetCursor();
}

void MainForm::fill_project_list() {
  conn->open_if_closed();
  // Kept columns as kPositions and no leading entries: the list shows only projects.
  projects_->set_query({project_lists::rows_by_name(), {}, kPositions, {}});
}

void MainForm::refill_project_ids() {
  conn->open_if_closed();
  // Empty positions keep just the first result column; Add New comes before the ids as row 0.
  ids_->set_query({project_lists::ids(), {}, {}, {txt::AddNew}});
  // After the reload the selection and edit text are cleared, so the box starts empty rather than
  // showing an entry.
  txtprjid->setCurrentIndex(-1);
  txtprjid->clearEditText();
}

void MainForm::fill_hidden_lists() {
  struct List {
    QComboBox* cbo;
    const char* sql;
    const char* group;
  };
  // cmbprjin skips employees whose status is 'D'; the other two lists read every status.
  const List lists[] = {
      {cmbprjin, "select ename from emptable where empgroup = ? and status<>'D'", "Project Leader"},
      {cmb_PM, "select ename from emptable where empgroup = ?", "Project Manager"},
      {cmb_GL, "select ename from emptable where empgroup = ?", "Group Leader"},
  };
  for (const List& l : lists) {
    // Emptied first, so repeated calls never add a name twice.
    l.cbo->clear();
    QStringList names;
    // The group is a bound value, so one statement text serves both manager lists.
    QSqlQuery q = db::run(conn->cn(), QLatin1String(l.sql), {QLatin1String(l.group)});
    while (q.next()) names << db::text(q, 0);
    l.cbo->addItems(names);
    // No name is chosen until a row click or a save sets one.
    l.cbo->setCurrentIndex(-1);
  }
}

bool MainForm::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type type = e->type();
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    // Focus that returns from a message box, a popup or another window is no change of field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
      return QWidget::eventFilter(o, e);
    if (type == QEvent::FocusIn) {
      // Entering the id box reloads the id list each time, so ids saved since the last reload
      // appear.
      if (o == txtprjid) txtprjid_GotFocus();
      else if (o == txtest) txtest_GotFocus();
      else if (o == txtprjname) txtprjname->selectAll();
    } else {
      if (o == txtprjid) txtprjid_LostFocus();
      else if (o == txtprjname) txtprjname_LostFocus();
    }
  } else if (type == QEvent::Wheel && o == txtprjid) {
    // The wheel never changes the entry; it scrolls only an open list.
    return true;
  } else if (type == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == txtest) {
      // Digits and backspace; every other character is dropped silently.
      const QString t = k->text();
      // Keys with no text (arrows, Delete, Tab) and control characters pass, so moving and
      // deleting still work.
      if (k->key() != Qt::Key_Backspace && t.size() == 1 && t[0].isPrint() && !t[0].isDigit())
        return true;
    } else if (o == txtprjid && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      // An id is chosen from the list, never by typing it and pressing Enter.
      return true;
    }
  }
  // The base filter handles nothing here, so the event goes on to the box.
  return QWidget::eventFilter(o, e);
}

void MainForm::txtprjid_GotFocus() {
  try {
    refill_project_ids();
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

void MainForm::txtprjid_Click(int index) {
  // A negative index names no entry; nothing changes.
  if (index < 0) return;
  const QString chosen = txtprjid->itemText(index);
  // The leading entry is recognised by its text; anything else is loaded as an id.
  if (chosen == txt::AddNew) choose_add_new();
  else choose_project(chosen);
}

void MainForm::choose_add_new() {
  txtprjid->setEditText(QString());
  // Back to new-project mode: fields empty, and the start date and name editable again after
  // choose_project locked them.
  edit_mode_ = false;
  txtprjname->clear();
  cmbprjin->clear();
  cmbprjtype->clear();
  txtest->clear();
  DTPicker6->setEnabled(true);
  DTPicker6->setDate(QDate::currentDate());
  DTPicker7->setDate(QDate::currentDate());
  txtprjname->setEnabled(true);
  // The type returns to TP so the save's type check passes.
  cmbprjtype->addItem(txt::TP);
  cmbprjtype->setCurrentIndex(0);
}

void MainForm::choose_project(const QString& id) {
  try {
    conn->open_if_closed();
    // Only the first matching row is read; with none, the fields keep their values but edit mode
    // is still set.
    QSqlQuery q = db::run(conn->cn(), QStringLiteral("select * from project where fqv_ep_project_id=?"), {id});
    if (q.next()) {
      txtprjname->setText(db::text(q, QStringLiteral("fqv_ep_project_name")));
      DTPicker6->setDate(stored_date(db::text(q, QStringLiteral("fqv_ep_project_start_date"))));
      DTPicker7->setDate(stored_date(db::text(q, QStringLiteral("fqv_ep_project_end_date"))));
      txtest->setText(hours_text(q.value(QStringLiteral("fqv_ep_estime"))));
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  // A name chosen for another row never goes to this project.
  for (QComboBox* c : {cmbprjin, cmb_PM, cmb_GL}) c->setCurrentIndex(-1);
  // In edit mode the start date and name are locked; only a start date after the end re-enables
  // the start picker, in cmdprjsave_Click.
  edit_mode_ = true;
  DTPicker6->setEnabled(false);
  txtprjname->setEnabled(false);
}

bool MainForm::check_length(const QString& text, const QString& title) {
  // Counts QChar units: 50 passes, 51 shows the message and returns false.
  if (text.size() <= kMaxIdLength) return true;
  ui::info(this, txt::TooLong, title);
  return false;
}

void MainForm::txtprjid_LostFocus() {
  // A passing id returns at once; a long one is selected and the focus is brought back.
  if (check_length(txtprjid->currentText(), txt::ProjectIdTitle)) return;
  txtprjid->lineEdit()->selectAll();
  // Taking the focus back empties the box; it is emptied at once so that nothing can store
  // the long id before the focus has returned.
  txtprjid_GotFocus();
  // Queued so that it runs after the focus change now under way has finished.
  QMetaObject::invokeMethod(this, [this] { txtprjid->setFocus(Qt::OtherFocusReason); },
                            Qt::QueuedConnection);
}

void MainForm::txtprjname_LostFocus() {
  if (check_length(txtprjname->text(), txt::ProjectNameTitle)) return;
  txtprjname->selectAll();
  QMetaObject::invokeMethod(this, [this] { txtprjname->setFocus(Qt::OtherFocusReason); },
                            Qt::QueuedConnection);
}

void MainForm::txtest_GotFocus() { ui::select_trimmed(txtest); }

void MainForm::lstprj_Click(const QModelIndex& index) {
  // An invalid index or an empty list leaves the form as it is.
  if (!index.isValid() || projects_->rowCount() == 0) return;
  const int row = index.row();
  // Reads shown text through the model's display, so dates come back in short form and hours as
  // hours_text gives them.
  const auto text = [&](int column) { return projects_->index(row, column).data().toString(); };
  const QString id = text(0);
  txtprjid->setEditText(id);
  txtprjname->setText(text(1));
  // The type goes in as edit text; the entries of cmbprjtype are left alone.
  cmbprjtype->setEditText(text(2));
  try {
    conn->open_if_closed();
    QSqlQuery q = db::run(conn->cn(), QStringLiteral("select * from Project where fqv_ep_project_id =?"), {id});
    if (q.next()) {
      select_exact(cmb_tech, db::text(q, QStringLiteral("fqv_et_est_tech")));
      const QVariant gl = q.value(QStringLiteral("fqv_et_gl"));
      // A null leader or manager value leaves that box's choice unchanged.
      if (!gl.isNull()) select_exact(cmb_GL, gl.toString());
      const QVariant pm = q.value(QStringLiteral("fqv_et_pm"));
      if (!pm.isNull()) select_exact(cmb_PM, pm.toString());
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  select_exact(cmbprjin, text(3));
  // Dates come from the stored value, not the shown short form, so stored_date can parse them.
  DTPicker6->setDate(stored_date(projects_->stored(row, kStartColumn).toString()));
  DTPicker7->setDate(stored_date(projects_->stored(row, kEndColumn).toString()));
  // Unlike choose_project, edit_mode_ and the enabled fields are left as they are.
  txtest->setText(text(kHoursColumn));
}

void MainForm::cmdprjsave_Click() {
  // Checks run in this order and the first failure ends the save with one message: id, its length,
  // name, type, technique, then the two dates.
  const QString id = txtprjid->currentText().trimmed();
  if (id.isEmpty()) {
    ui::info(this, txt::EnterId, ui::kInformation);
    txtprjid->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The box's own check runs when it loses the focus; a shortcut press never moves it.
  if (!check_length(txtprjid->currentText(), txt::ProjectIdTitle)) {
    txtprjid->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString name = txtprjname->text().trimmed();
  if (name.isEmpty()) {
    ui::info(this, txt::EnterName, ui::kAppTitle);
    txtprjname->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (cmbprjtype->currentText().trimmed().isEmpty()) {
    ui::info(this, txt::SelectType, ui::kAppTitle);
    return;
  }
  if (cmb_tech->currentText().trimmed().isEmpty()) {
    ui::info(this, txt::SelectTech, ui::kAppTitle);
    return;
  }
  // A fixed name is appended to each name list without being chosen, so the entries handed to the
  // save include it.
  append_unselected(cmbprjin, QStringLiteral("Vostrel"));
  append_unselected(cmb_PM, QStringLiteral("Tobren"));
  append_unselected(cmb_GL, QStringLiteral("JVR"));
  const QDate start = DTPicker6->date(), end = DTPicker7->date();
  // The start picker is re-enabled so the date can be corrected, and takes the focus only in edit
  // mode.
  if (start > end) {
    ui::info(this, txt::StartAfterEnd, ui::kInformation);
    DTPicker6->setEnabled(true);
    if (edit_mode_) DTPicker6->setFocus(Qt::OtherFocusReason);
    return;
  }
  // An end date before today is refused; today itself passes.
  if (end < QDate::currentDate()) {
    ui::info(this, txt::EndBeforeToday, ui::kInformation);
    DTPicker7->setEnabled(true);
    DTPicker7->setFocus(Qt::OtherFocusReason);
    return;
  }

  {
    // The block limits the wait cursor to the save; the refresh after it runs with the normal
    // cursor.
    BusyCursor busy(this);
    const QString hours = txtest->text().trimmed();
    // Empty hours save as 0; the validator keeps the text to digits, so "123" gives 123.0.
    const double estime = hours.isEmpty() ? 0.0 : numbers::val(hours);
    const auto choice = [](const QComboBox* cbo) {
      // Each name box passes whether an entry is chosen, its trimmed text and every entry it
      // holds.
      projects::NameChoice c{cbo->currentIndex() >= 0, selected_entry(cbo), {}};
      for (int i = 0; i < cbo->count(); ++i) c.entries << cbo->itemText(i);
      return c;
    };
    try {
      conn->open_if_closed();
      projects::save_project(conn->cn(), {id, name, cmbprjtype->currentText(), start, end, estime,
                                          choice(cmbprjin), choice(cmb_GL), choice(cmb_PM)});
    } catch (const db::Error& e) {
      ui::show_error(this, e);
      // A failed save keeps the form as typed, so it can be saved again.
      return;
    }
  }

  // Reached only after a successful save: the form is emptied and both lists read anew so the
  // saved project appears; the dates keep their values.
  try {
    refill_project_ids();
    txtprjname->clear();
    txtest->clear();
    cmbprjin->setCurrentIndex(-1);
    cmb_PM->setCurrentIndex(-1);
    cmb_GL->setCurrentIndex(-1);
    // The project type and the technique stay "TP", so that the next save goes through.
    select_tp(cmbprjtype);
    select_tp(cmb_tech);
    fill_project_list();
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}
