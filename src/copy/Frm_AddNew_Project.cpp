/*
 * Screen that copies a size estimate from an existing project onto a project that has none. The
 * target list's choice shows that project's row, locks its people boxes and refills the source
 * list. A source choice shows its id, dates and type. Each list entry's data is used as the
 * project row's seq to read that row back. Save records the target for the effort comparison,
 * resolves both ids to their first row, and copies estimate columns and technique rows in one
 * transaction before closing the screen.
 */
#include "copy/Frm_AddNew_Project.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/numbers.h"
#include "common/program_folder.h"
#include "gui/ui.h"
#include "copy/technique_copy.h"
#include "data/db.h"
#include "data/project_lists.h"
#include "gui/lists.h"
#include "shell/MDI_TimeSheet.h"
#include "shell/setlbls.h"

namespace {

const QString kNoTarget = QStringLiteral("Enter the New Project Name");
const QString kNotCopied = QStringLiteral(
    "Project not copied - either the selected existing project is empty or not existing");
const QString kSaved = QStringLiteral("Project saved");

// The label's parent is the buddy's parent, so the buddy must already sit in its group box when
// this is called.
QLabel* label(const QString& text, const char* name, QWidget* buddy) {
  auto* l = new QLabel(text, buddy->parentWidget());
  l->setObjectName(QLatin1String(name));
  l->setBuddy(buddy);
  return l;
}

QDateEdit* date_picker(const char* name, QWidget* parent) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(QLatin1String(name));
  d->setCalendarPopup(true);
  return d;
}

QComboBox* combo(const char* name, QWidget* parent, bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->setEditable(editable);
  c->setMinimumContentsLength(20);
  return c;
}

QLineEdit* text_box(const char* name, QWidget* parent) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(QLatin1String(name));
  return t;
}

// A stored date shown in a date picker; a missing or unreadable date shows today, never the
// date of the project shown before.
void show_date(QDateEdit* picker, const QVariant& stored) {
  const QDate d = dates::from_store(stored.toString());
  picker->setDate(d.isValid() ? d : QDate::currentDate());
}

QString text_of(const QSqlQuery& q, const char* column) { return db::text(q, QLatin1String(column)); }

// Characters the target list passes on for picking an entry by its first letter.
bool allowed_key(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
         u == '.' || u == '/' || u == '_' || u == ' ' || u == 8;
}

}  // namespace

// The models are created in build on a connection not yet opened; they are only filled by
// reload_targets after open_if_closed.
Frm_AddNew_Project::Frm_AddNew_Project(QWidget* parent)
    : gui::Screen(QStringLiteral("Frm_AddNew_Project"), MainDatabase, parent), conn_(main_db()) {
  build();

  // Activation of this child window: back to the first page and the first target.
  if (MDI_TimeSheet* frame = MDI_TimeSheet::instance())
    connect(frame->mdi(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
      // Only when the activated sub window holds this screen.
      if (w && w->widget() == this) Form_Activate();
    });

  // Load.
  conn_.open_if_closed();
  // Default dates, replaced by the stored ones whenever a target or source row is shown.
  DTPicker5->setDate(QDate::currentDate());
  DTPicker6->setDate(QDate::currentDate().addDays(30));
  DTPicker3->setDate(QDate::currentDate());
  DTPicker4->setDate(QDate::currentDate());
  SSTab_New->setCurrentIndex(0);
  // Targets first, which chains into the sources through txt_new_prjname_Click; the leader lists
  // are filled last.
  reload_targets();
  fill_leaders();
  relabel_screen(this, QStringLiteral("Copy Project"));
}

Frm_AddNew_Project::~Frm_AddNew_Project() = default;

void Frm_AddNew_Project::build() {
  setObjectName(QStringLiteral("Frm_AddNew_Project"));
  setWindowTitle(kTitle);

  SSTab_New = new QTabWidget(this);
  SSTab_New->setObjectName(QStringLiteral("SSTab_New"));
  auto* page = new QWidget(SSTab_New);
  page->setObjectName(QStringLiteral("SSTab_New_page1"));
  SSTab_New->addTab(page, QStringLiteral("Copy Estimate"));

  Frame1 = new QGroupBox(QStringLiteral("New Project Details"), page);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  txt_new_prjname = combo("txt_new_prjname", Frame1, false);
  targets_ = new gui::SqlListModel(conn_.cn(), this);
  lists::use_model(txt_new_prjname, targets_);
  txt_new_prjname->installEventFilter(this);
  // Hidden; holds the chosen target's project id, which Save reads.
  txt_new_prjid = text_box("txt_new_prjid", Frame1);
  txt_new_prjid->setMaxLength(50);
  txt_new_prjid->hide();
  // Disabled; set from the target row and overwritten by the source row. Save copies the technique
  // named here.
  cmb_ext_tech = text_box("cmb_ext_tech", Frame1);
  cmb_ext_tech->setEnabled(false);
  DTPicker5 = date_picker("DTPicker5", Frame1);
  DTPicker6 = date_picker("DTPicker6", Frame1);
  cmb_cprjin = combo("cmb_cprjin", Frame1, true);
  cmb_cPM = combo("cmb_cPM", Frame1, true);
  cmb_cGL = combo("cmb_cGL", Frame1, true);
  auto* f1 = new QFormLayout(Frame1);
  f1->addRow(label(QStringLiteral("Project Name"), "lbl_new_prjname", txt_new_prjname), txt_new_prjname);
  f1->addRow(label(QStringLiteral("Size Estimation Technique"), "lbl_ext_tech", cmb_ext_tech), cmb_ext_tech);
  f1->addRow(label(QStringLiteral("Start Date"), "lbl_new_start", DTPicker5), DTPicker5);
  f1->addRow(label(QStringLiteral("End Date"), "lbl_new_end", DTPicker6), DTPicker6);
  f1->addRow(label(QStringLiteral("Project Leader"), "lbl_cprjin", cmb_cprjin), cmb_cprjin);
  f1->addRow(label(QStringLiteral("Project Manager"), "lbl_cPM", cmb_cPM), cmb_cPM);
  f1->addRow(label(QStringLiteral("Group Leader"), "lbl_cGL", cmb_cGL), cmb_cGL);

  Frame2 = new QGroupBox(QStringLiteral("Existing Project Details"), page);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  cmb_ext_prjname = combo("cmb_ext_prjname", Frame2, false);
  sources_ = new gui::SqlListModel(conn_.cn(), this);
  lists::use_model(cmb_ext_prjname, sources_);
  Txt_ext_prjid = text_box("Txt_ext_prjid", Frame2);
  Txt_ext_prjid->setEnabled(false);
  cmb_ext_prjtype = text_box("cmb_ext_prjtype", Frame2);
  cmb_ext_prjtype->setEnabled(false);
  DTPicker3 = date_picker("DTPicker3", Frame2);
  DTPicker4 = date_picker("DTPicker4", Frame2);
  auto* f2 = new QFormLayout(Frame2);
  f2->addRow(label(QStringLiteral("Project Name"), "lbl_ext_prjname", cmb_ext_prjname), cmb_ext_prjname);
  f2->addRow(label(QStringLiteral("Project Id"), "lbl_ext_prjid", Txt_ext_prjid), Txt_ext_prjid);
  f2->addRow(label(QStringLiteral("Project Type"), "lbl_ext_prjtype", cmb_ext_prjtype), cmb_ext_prjtype);
  f2->addRow(label(QStringLiteral("Start Date"), "lbl_ext_start", DTPicker3), DTPicker3);
  f2->addRow(label(QStringLiteral("End Date"), "lbl_ext_end", DTPicker4), DTPicker4);

  cmd_ext_ok = new QPushButton(QStringLiteral("&Save"), page);
  cmd_ext_ok->setObjectName(QStringLiteral("cmd_ext_ok"));
  cmd_ext_cancel = new QPushButton(QStringLiteral("&Close"), page);
  cmd_ext_cancel->setObjectName(QStringLiteral("cmd_ext_cancel"));

  auto* frames = new QHBoxLayout;
  frames->addWidget(Frame1, 1);
  frames->addWidget(Frame2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmd_ext_ok);
  buttons->addWidget(cmd_ext_cancel);
  auto* page_layout = new QVBoxLayout(page);
  page_layout->addLayout(frames);
  page_layout->addLayout(buttons);
  page_layout->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSTab_New);

  setTabOrder(txt_new_prjname, DTPicker5);
  setTabOrder(DTPicker5, DTPicker6);
  setTabOrder(DTPicker6, cmb_cprjin);
  setTabOrder(cmb_cprjin, cmb_cPM);
  setTabOrder(cmb_cPM, cmb_cGL);
  setTabOrder(cmb_cGL, cmb_ext_prjname);
  setTabOrder(cmb_ext_prjname, DTPicker3);
  setTabOrder(DTPicker3, DTPicker4);
  setTabOrder(DTPicker4, cmd_ext_ok);
  setTabOrder(cmd_ext_ok, cmd_ext_cancel);

  // Any click on the tab bar reloads the targets, including a click on the page already shown.
  connect(SSTab_New, &QTabWidget::tabBarClicked, this, [this] { SSTab_New_Click(); });
  // activated fires only on a user's choice, so reload_targets and refill_sources call the click
  // handlers themselves after setting an index.
  connect(txt_new_prjname, &QComboBox::activated, this, [this] { txt_new_prjname_Click(); });
  connect(cmb_ext_prjname, &QComboBox::activated, this, [this] { cmb_ext_prjname_Click(); });
  connect(cmd_ext_ok, &QPushButton::clicked, this, &Frm_AddNew_Project::cmd_ext_ok_Click);
  connect(cmd_ext_cancel, &QPushButton::clicked, this, &Frm_AddNew_Project::cmd_ext_cancel_Click);
}

void Frm_AddNew_Project::Form_Activate() {
  // Maximises the sub window only if it is not already maximised.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized())
    sub->showMaximized();
  SSTab_New->setCurrentIndex(0);
  reload_targets();
}

void Frm_AddNew_Project::SSTab_New_Click() { reload_targets(); }

// Targets are the projects whose estimate is zero or missing, in the database's order.
void Frm_AddNew_Project::reload_targets() {
  // Each entry keeps its own row: another project of the same name may have an estimate.
  lists::fill(this, targets_, {project_lists::without_estimate(conn_.cn()), {}, {0, 1}, {}, 1});
  // Picks the first target and shows it, which also refills the sources for it.
  if (txt_new_prjname->count() > 0) {
    txt_new_prjname->setCurrentIndex(0);
    txt_new_prjname_Click();
  }
}

void Frm_AddNew_Project::txt_new_prjname_Click() {
  with_project_row(txt_new_prjname, [this](const QSqlQuery& q) {
    txt_new_prjid->setText(text_of(q, "fqv_ep_project_id"));
    cmb_ext_tech->setText(text_of(q, "fqv_et_est_tech"));
    cmb_cprjin->setEditText(text_of(q, "fqv_ep_project_incharge"));
    cmb_cPM->setEditText(text_of(q, "fqv_et_pm"));
    cmb_cGL->setEditText(text_of(q, "fqv_et_gl"));
    // The people boxes show the target's values but cannot be edited while a target is chosen.
    cmb_cprjin->setEnabled(false);
    cmb_cPM->setEnabled(false);
    cmb_cGL->setEnabled(false);
    show_date(DTPicker5, q.value(QStringLiteral("fqv_ep_project_start_date")));
    show_date(DTPicker6, q.value(QStringLiteral("fqv_ep_project_end_date")));
  });
  // Runs even when no target row was found, so the sources follow the technique box as it stands.
  refill_sources();
}

// Sources are the other projects of the target's technique, sorted by name.
void Frm_AddNew_Project::refill_sources() {
  // Cleared first so that, with no source entry, Save does not use the id of an earlier source.
  Txt_ext_prjid->clear();
  // One entry per name, tied to the first row of that name with this technique.
  const QString tech = cmb_ext_tech->text();
  lists::fill(this, sources_,
              {project_lists::names_of_technique(conn_.cn()), {tech, txt_new_prjname->currentText(), tech}, {0, 1}, {}, 1});
  if (cmb_ext_prjname->count() > 0) {
    cmb_ext_prjname->setCurrentIndex(0);
    cmb_ext_prjname_Click();
  }
}

void Frm_AddNew_Project::cmb_ext_prjname_Click() {
  with_project_row(cmb_ext_prjname, [this](const QSqlQuery& q) {
    Txt_ext_prjid->setText(text_of(q, "fqv_ep_project_id"));
    show_date(DTPicker3, q.value(QStringLiteral("fqv_ep_project_start_date")));
    show_date(DTPicker4, q.value(QStringLiteral("fqv_ep_project_end_date")));
    // The source row's technique replaces the target's in the technique box.
    cmb_ext_tech->setText(text_of(q, "fqv_et_est_tech"));
    cmb_ext_prjtype->setText(text_of(q, "fqv_ep_project_type"));
  });
}

// Shows the project row of the list's chosen entry; without one the boxes keep their contents.
void Frm_AddNew_Project::with_project_row(const QComboBox* list,
                                          const std::function<void(const QSqlQuery&)>& show) {
  const QVariant row = list->currentData();
  // With no chosen entry, nothing is queried.
  if (!row.isValid()) return;
  try {
    QSqlQuery q = db::run(conn_.cn(), QStringLiteral("select * from project where seq = ?"), {row});
    // Only the first row of that seq is shown. A query error is reported and leaves the boxes as
    // they were.
    if (q.next()) show(q);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

// Each box lists employees whose group is its label and whose status is not 'D'. An error on one
// box is shown and the remaining boxes are still filled.
void Frm_AddNew_Project::fill_leaders() {
  const std::pair<QComboBox*, const char*> boxes[] = {
      {cmb_cprjin, "Project Leader"}, {cmb_cPM, "Project Manager"}, {cmb_cGL, "Group Leader"}};
  for (const auto& [box, group] : boxes) {
    box->clear();
    box->clearEditText();
    try {
      QSqlQuery q = db::run(conn_.cn(),
                            QStringLiteral("select ename from emptable where empgroup = ? "
                                           "and status <> 'D'"),
                            {QLatin1String(group)});
      while (q.next()) box->addItem(db::text(q, 0));
    } catch (const db::Error& e) {
      ui::show_error(this, e);
    }
    // Filling the list does not choose an entry: the text stays empty.
    box->setCurrentIndex(-1);
    box->clearEditText();
  }
}

void Frm_AddNew_Project::cmd_ext_ok_Click() {
  const QString source_id = Txt_ext_prjid->text();
  // Only the target's name is checked here; a missing source is caught by the id lookups below.
  if (txt_new_prjname->currentText().trimmed().isEmpty()) {
    ui::info(this, kNoTarget);
    txt_new_prjname->setFocus();
    return;
  }
  const QString target_id = txt_new_prjid->text();
  QSqlDatabase& cn = conn_.cn();
  try {
    // Every Save that gets this far records the target for the effort comparison.
    db::run(cn, QStringLiteral("insert into tqvet_rp_effcmp (fqvet_prjid) values (?)"),
            {target_id.trimmed()});
    // Both ids resolve to their lowest seq, the first row holding that id.
    const QString row_of = QStringLiteral(
        "select seq from project where fqv_ep_project_id = ? order by seq limit 1");
    const QVariant source = db::scalar(cn, row_of, {source_id});
    const QVariant target = db::scalar(cn, row_of, {target_id});
    if (source.isNull() || target.isNull()) {
      ui::info(this, kNotCopied, ui::kAppTitle);
      return;
    }
    // The estimate lands whole or not at all.
    db::Transaction work(cn);
    // Estimate columns are copied by row seq, technique rows by project id under the technique in
    // the technique box.
    techcopy::copy_estimate_columns(cn, source.toLongLong(), target.toLongLong());
    techcopy::copy_technique(cn, cmb_ext_tech->text(), source_id, target_id);
    work.commit();
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    return;
  }
  // Reached only after the commit; the screen closes after the message.
  ui::info(this, kSaved);
  close_screen();
}

void Frm_AddNew_Project::cmd_ext_cancel_Click() { close_screen(); }


bool Frm_AddNew_Project::eventFilter(QObject* o, QEvent* e) {
  if (o == txt_new_prjname && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Tab and Backtab go on to the list so focus can move.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
    const QString t = k->text();
    // A press whose text holds any disallowed character is consumed. Presses without text, such as
    // arrow keys, go to the base handler.
    if (!t.isEmpty() && !std::all_of(t.begin(), t.end(), allowed_key)) return true;
  }
  return QWidget::eventFilter(o, e);
}
