/*
 * The screen for a project's test-size (STU) and test-effort estimate. Building the window fills
 * the project, application-type and language lists, then chooses the first project, whose saved
 * estimate is loaded into the controls and recalculated. working() reads the controls back into a
 * stu::Estimate, and every calculation, comparison and save starts from that value. Leaving a
 * weight, size or productivity box, editing or deleting a test row, or toggling tools reruns
 * stu::calc_stu or stu::calc_effort and shows the results. The members project_id_, clean_,
 * remembered_size_, edited_row_ and closing_ carry state between handlers, and an event filter
 * applies the typing limits of the text boxes.
 */
#include "stu/frm_tstpts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/numbers.h"
#include "gui/lists.h"
#include "gui/ui.h"
#include "data/db.h"
#include "data/project_lists.h"
#include "shell/screens.h"
#include "shell/setlbls.h"
#include "stu/stu_report.h"
#include "stu/stu_store.h"

namespace {

// The screen's own texts.
namespace txt {
// The key passed to relabel_screen at the end of the constructor, under which this screen's
// captions are relabelled.
const QString kScreenKey = QStringLiteral("tstpts");
const QString kSize = QStringLiteral("Size");
const QString kChangeSize = QStringLiteral("Do you wish to change the size?");
const QString kNameBlank = QStringLiteral("Name of testing type is blank");
const QString kWeightBlank = QStringLiteral("Testing Weight is blank");
const QString kWeightOverOne = QStringLiteral("Testing Weight can not be more than 1");
const QString kCannotDelete = QStringLiteral("You can not delete this Test :");
const QString kAskDelete = QStringLiteral("Do you want to Delete :");
const QString kNoProductivity = QStringLiteral("Enter Productivity vlaue");
const QString kNoProjectToSave =
    QStringLiteral("There is no project to estimate. Register a project first; nothing was saved.");
const QString kTooLarge = QStringLiteral(
    "The values are too large to work out the STU size and effort. Enter a smaller size, factor or "
    "weight; the results were not changed.");
const QString kNoProjectToPrint =
    QStringLiteral("There is no project to report on. Register a project and save its estimate first.");
}  // namespace txt

// Typing limits of the text boxes (VB-style: only typing is limited, texts set by the
// program are shown whole).
constexpr const char* kMaxTyped = "zelqua_max_typed";
// Holds a bool property: true limits the box to digits and a single point. filter_key,
// paste_within_limit and limited read it along with kMaxTyped.
constexpr const char* kNumberBox = "zelqua_number_box";

// A box whose text already matches is left alone, so its cursor position and selection are kept.
void put(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

// Every item text of a combo in list order; load_estimate passes these to stu::load_estimate.
QStringList entries(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// If the text is not in the list, the current choice stays rather than being cleared. An empty
// text with nothing chosen also leaves the combo as it is.
void choose(QComboBox* c, const QString& text) {
  if (c->currentIndex() >= 0 && c->currentText() == text) return;
  if (text.isEmpty() && c->currentIndex() < 0) return;
  const int i = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i >= 0) c->setCurrentIndex(i);
}

}  // namespace

// The screen asks for both the main and the reports database; conn_ is used for the lists, lookups
// and saves, and reports_ only for filling the report.
frm_tstpts::frm_tstpts(QWidget* parent)
    : gui::Screen(QStringLiteral("frm_tstpts"), MainDatabase | ReportsDatabase, parent),
      conn_(main_db()), reports_(reports_db()) {
  setWindowTitle(kTitle);
  // The widgets and names_ must exist before fill_lists fills them and chooses the first project.
  build();
  // Enter saves wherever the focus is.
  set_default_action([this] {
    if (cmd_save->isEnabled()) cmd_save_Click();
  });
  // When any project exists, this also loads that project's estimate and results.
  fill_lists();
  txt_size->setEnabled(true);
  // The test name box and its save and delete buttons stay off until a row is double-clicked or
  // clicked.
  txt_test->setEnabled(false);
  cmd_deltest->setEnabled(false);
  cmd_tstsave->setEnabled(false);
  cmd_rpttstpts->setEnabled(true);
  cmd_save->setEnabled(true);
  txt_wt->setEnabled(true);
  relabel_screen(this, txt::kScreenKey);
}

// Sets closing_ so the event filter hands on events that arrive while the child widgets are torn
// down, instead of running handlers on them.
frm_tstpts::~frm_tstpts() { closing_ = true; }

void frm_tstpts::build() {
  const auto twips = [this](int t) { return ui::twips(this, t); };

  // A max_typed of 0 means no typing limit. Number boxes take only digits and one point, as
  // filter_key enforces.
  const auto line = [this](const char* name, int max_typed, bool number = false) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QLatin1String(name));
    if (max_typed > 0) b->setProperty(kMaxTyped, max_typed);
    b->setProperty(kNumberBox, number);
    // Dropped text would pass the typing limit and the number rule.
    if (max_typed > 0 || number) b->setAcceptDrops(false);
    // Each box's keys, pastes, menus and focus changes pass through eventFilter.
    b->installEventFilter(this);
    return b;
  };
  // Read-only boxes with no limit that show computed values; they still get the event filter
  // through line.
  const auto result = [&line](const char* name) {
    QLineEdit* b = line(name, 0);
    b->setReadOnly(true);
    QPalette p = b->palette();  // results look computed, not typed
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    b->setPalette(p);
    return b;
  };
  const auto label = [this](const char* name, const QString& caption, QWidget* buddy = nullptr) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(QLatin1String(name));
    if (buddy) l->setBuddy(buddy);
    return l;
  };
  const auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    // A focused button does not take Enter, which the screen's default action sends to Save.
    b->setAutoDefault(false);
    return b;
  };
  const auto combo = [this](const char* name) {
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo keeps a width of 16 characters whatever the length of its entries.
    c->setMinimumContentsLength(16);
    return c;
  };

  // Controls, in tab order.
  cmb_prjname = combo("cmb_prjname");
  // The project list is a query model on the main connection; fill_project_names sets its query.
  names_ = new gui::SqlListModel(conn_.cn(), this);
  lists::use_model(cmb_prjname, names_);
  txt_tech = line("txt_tech", 0);
  txt_size = line("txt_size", 8);
  cmb_app = combo("cmb_app");
  txt_apwt = line("txt_apwt", 5, true);
  cmb_lang = combo("cmb_lang");
  txt_langwt = line("txt_langwt", 5, true);
  chk_tools = new QCheckBox(QStringLiteral("Tools Usage"), this);
  chk_tools->setObjectName(QStringLiteral("chk_tools"));
  txt_toolswt = line("txt_toolswt", 5, true);
  txt_test = line("txt_test", 50);
  txt_wt = line("txt_wt", 6, true);
  txt_wt->setToolTip(QStringLiteral("Test Weight"));
  cmd_tstsave = button("cmd_tstsave", QString(QChar(0x2193)));  // the down arrow: into the list
  cmd_tstsave->setToolTip(QStringLiteral("Save Changes"));
  cmd_deltest = button("cmd_deltest", QStringLiteral("x"));
  cmd_deltest->setToolTip(QStringLiteral("Delete the selected Test"));
  tstlist = new QTreeWidget(this);
  tstlist->setObjectName(QStringLiteral("tstlist"));
  tstlist->setToolTip(QStringLiteral("Double Click to Edit"));
  tstlist->installEventFilter(this);
  tstlist->setColumnCount(3);
  tstlist->setHeaderLabels({QStringLiteral("Sl. NO"), QStringLiteral("Test Type"), QStringLiteral("Test Weight")});
  tstlist->setColumnWidth(0, twips(750));
  tstlist->setColumnWidth(1, twips(3000));
  tstlist->setColumnWidth(2, twips(1440));
  tstlist->setRootIsDecorated(false);
  tstlist->setItemsExpandable(false);
  tstlist->setUniformRowHeights(true);
  tstlist->setAllColumnsShowFocus(true);
  tstlist->setSelectionMode(QAbstractItemView::SingleSelection);
  tstlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tstlist->header()->setStretchLastSection(true);
  // Leaves room for the header plus ten text rows.
  tstlist->setMinimumHeight(tstlist->header()->sizeHint().height() + 10 * tstlist->fontMetrics().height() + 24);
  txt_vaf = result("txt_vaf");
  txt_techwt = line("txt_techwt", 5);
  txt_techwt->setToolTip(QStringLiteral("Factor fro converting development size to test points"));
  txt_utp = result("txt_utp");
  txt_tpsize = result("txt_tpsize");
  txt_productivity = line("txt_productivity", 5, true);
  txt_productivity->setToolTip(QStringLiteral("Test Points per Person Day"));
  txt_effort = result("txt_effort");
  txt_effort->setToolTip(QStringLiteral("PD - Person Days"));
  cmd_save = button("cmd_save", QStringLiteral("Save"));
  cmd_close = button("cmd_close", QStringLiteral("Close"));
  cmd_rpttstpts = button("cmd_rpttstpts", QStringLiteral("Print Report"));

  // Weight boxes are wide enough for about ten digits, the result boxes for about sixteen, and the
  // size box for about twelve.
  for (QLineEdit* b : {txt_apwt, txt_langwt, txt_toolswt, txt_wt})
    b->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
  for (QLineEdit* b : {txt_vaf, txt_techwt, txt_utp, txt_tpsize, txt_productivity, txt_effort})
    b->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000000000")) + 12);
  txt_size->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + 12);
  // Square buttons sized from their height.
  for (QPushButton* b : {cmd_tstsave, cmd_deltest}) b->setFixedWidth(b->sizeHint().height() + 8);

  // Project row.
  auto* top = new QHBoxLayout;
  top->addWidget(label("Label1", QStringLiteral("Project Name"), cmb_prjname));
  top->addWidget(cmb_prjname, 3);
  top->addSpacing(12);
  top->addWidget(label("Label2", QStringLiteral("Estimation Technique"), txt_tech));
  top->addWidget(txt_tech, 2);
  top->addSpacing(12);
  // Kept as a member so that cmb_prjname_Click can set its caption back to kSize.
  Label3 = label("Label3", txt::kSize, txt_size);
  top->addWidget(Label3);
  top->addWidget(txt_size, 1);

  // Weights: application, language and tools, then the tests.
  fra_weights = new QGroupBox(QStringLiteral("Weights"), this);
  fra_weights->setObjectName(QStringLiteral("fra_weights"));
  // Grid columns: 0 labels, 1 choices and the test name, 2 weights, 3 and 4 the two test buttons.
  // Row 4 is only a gap.
  auto* w = new QGridLayout(fra_weights);
  QFont heading = font();
  heading.setBold(true);
  const auto head = [&](const char* name, const QString& caption) {
    QLabel* l = label(name, caption);
    l->setFont(heading);
    return l;
  };
  w->addWidget(head("Label4", QStringLiteral("Paramaeter")), 0, 0, 1, 2);
  w->addWidget(head("Label5", QStringLiteral("Weightage")), 0, 2, 1, 3);
  w->addWidget(label("Label6", QStringLiteral("Application"), cmb_app), 1, 0);
  w->addWidget(cmb_app, 1, 1);
  w->addWidget(txt_apwt, 1, 2);
  w->addWidget(label("Label7", QStringLiteral("programming Language"), cmb_lang), 2, 0);
  w->addWidget(cmb_lang, 2, 1);
  w->addWidget(txt_langwt, 2, 2);
  w->addWidget(chk_tools, 3, 0, 1, 2);
  w->addWidget(txt_toolswt, 3, 2);
  w->setRowMinimumHeight(4, 8);
  w->addWidget(head("Label8", QStringLiteral("Tests proposed to be Executed(Max-10)")), 5, 0, 1, 2);
  w->addWidget(head("Label9", QStringLiteral("Weightage")), 5, 2, 1, 3);
  w->addWidget(label("Label10", QStringLiteral("Name of the Testing Type"), txt_test), 6, 0);
  w->addWidget(txt_test, 6, 1);
  w->addWidget(txt_wt, 6, 2);
  w->addWidget(cmd_tstsave, 6, 3);
  w->addWidget(cmd_deltest, 6, 4);
  w->addWidget(tstlist, 7, 0, 1, 5);
  w->setColumnStretch(1, 1);
  w->setRowStretch(7, 1);

  // Summary: conversion factor, productivity and the results.
  fra_summary = new QGroupBox(QStringLiteral("Summary"), this);
  fra_summary->setObjectName(QStringLiteral("fra_summary"));
  auto* s = new QGridLayout(fra_summary);
  // Each summary row pairs a label object name and caption with the box the label is buddy to.
  const std::pair<const char*, std::pair<QString, QLineEdit*>> rows[] = {
      {"Label11", {QStringLiteral("Composite Weightage Factor"), txt_vaf}},
      {"Label12", {QStringLiteral("Conversion Factor"), txt_techwt}},
      {"Label13", {QStringLiteral("Unadjusted Deruvode Revu Vaver"), txt_utp}},
      {"Label14", {QStringLiteral("STU size"), txt_tpsize}},
      {"Label15", {QStringLiteral("Productivity STU/PD"), txt_productivity}},
      {"Label16", {QStringLiteral("Testing Effort in PD"), txt_effort}},
  };
  int r = 0;
  for (const auto& [name, row] : rows) {
    s->addWidget(label(name, row.first, row.second), r, 0);
    s->addWidget(row.second, r, 1);
    ++r;
  }
  s->setColumnStretch(1, 1);
  // r is one past the last row here, so the stretch row keeps the rows at the top.
  s->setRowStretch(r, 1);

  auto* middle = new QHBoxLayout;
  middle->addWidget(fra_weights, 3);
  middle->addWidget(fra_summary, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmd_save);
  buttons->addWidget(cmd_rpttstpts);
  buttons->addWidget(cmd_close);

  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(middle, 1);
  all->addLayout(buttons);

  // The user's own choices; choices made in code call their handler explicitly.
  connect(cmb_prjname, &QComboBox::activated, this, [this] { cmb_prjname_Click(); });
  connect(cmb_app, &QComboBox::activated, this, [this] { cmb_app_Click(); });
  connect(cmb_lang, &QComboBox::activated, this, [this] { cmb_lang_Click(); });
  connect(chk_tools, &QCheckBox::clicked, this, [this] { chk_tools_Click(); });
  connect(tstlist, &QTreeWidget::itemClicked, this, [this] { tstlist_Click(); });
  connect(tstlist, &QTreeWidget::itemDoubleClicked, this, [this] { tstlist_DblClick(); });
  connect(cmd_tstsave, &QPushButton::clicked, this, [this] { cmd_tstsave_Click(); });
  connect(cmd_deltest, &QPushButton::clicked, this, [this] { cmd_deltest_Click(); });
  connect(cmd_save, &QPushButton::clicked, this, [this] { cmd_save_Click(); });
  connect(cmd_rpttstpts, &QPushButton::clicked, this, [this] { cmd_rpttstpts_Click(); });
  connect(cmd_close, &QPushButton::clicked, this, [this] { cmd_close_Click(); });
}

// Lists -------------------------------------------------------------------------------------

void frm_tstpts::fill_project_names() {
  names_->set_query({project_lists::names_ignoring_case(), {}, {}, {}});
}

// A database error is shown and the lists are left as far as they got. A project is then still
// chosen if the name list has any entries.
void frm_tstpts::fill_lists() {
  try {
    fill_project_names();
    cmb_app->clear();
    cmb_app->addItems(stu::application_types(conn_.cn()));
    // No entry is shown until a loaded estimate chooses one.
    cmb_app->setCurrentIndex(-1);
    cmb_lang->clear();
    cmb_lang->addItems(stu::languages(conn_.cn()));
    cmb_lang->setCurrentIndex(-1);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  if (cmb_prjname->count() > 0) {
    cmb_prjname->setCurrentIndex(0);
    cmb_prjname_Click();
  }
}

// The row of the exact name in the project model, or a negative value when it is missing.
int frm_tstpts::find_project(const QString& name) {
  return names_->find(name, Qt::CaseSensitive);
}

// Chooses a project by name and loads it. If the name is missing, the list is fetched again once;
// if it is still missing, the list is rebuilt around the estimate on the screen and nothing is
// loaded.
void frm_tstpts::select_project(const QString& project_name) {
  int i = find_project(project_name);
  if (i < 0) {
    // A project registered after the screen opened: take the list anew.
    try {
      fill_project_names();
      i = find_project(project_name);
      if (i < 0) show_project_on_screen();
    } catch (const db::Error& e) {
      ui::show_error(this, e);
    }
  }
  if (i < 0) return;
  cmb_prjname->setCurrentIndex(i);
  cmb_prjname_Click();
}

// The list anew, showing the project whose estimate is on the screen.
void frm_tstpts::show_project_on_screen() {
  // When project_id_ is empty or its name can no longer be found, the combo shows no choice (-1).
  fill_project_names();
  const QString name = project_id_.isEmpty() ? QString() : stu::project_name(conn_.cn(), project_id_);
  cmb_prjname->setCurrentIndex(name.isEmpty() ? -1 : find_project(name));
}

// Loads the project named in the combo: its technique and size, its saved estimate, then fresh
// results. Only after all of that is the estimate taken as clean.
void frm_tstpts::cmb_prjname_Click() {
  try {
    const auto p = stu::project_by_name(conn_.cn(), cmb_prjname->currentText());
    if (!p) {
      // The name is gone (renamed or deleted since the list was filled): the estimate on the
      // screen stays, and so does its project in the list.
      show_project_on_screen();
      return;
    }
    project_id_ = p->id;
    txt_tech->setText(p->tech);
    txt_size->setText(stu::number_text(p->size));
    remembered_size_ = txt_size->text();  // No on the size question keeps this project's size
    Label3->setText(txt::kSize);
    load_estimate();
    calc_stu();
    // The snapshot is taken after loading and calc_stu, so a project just loaded has no unsaved
    // changes.
    clean_ = working();
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

// The weight of the chosen application type goes into txt_apwt; the results are not recalculated
// here.
void frm_tstpts::cmb_app_Click() { show_weight(stu::Weight::ApplicationType, cmb_app, txt_apwt); }

void frm_tstpts::cmb_lang_Click() { show_weight(stu::Weight::Language, cmb_lang, txt_langwt); }

// The weight of the entry chosen in `list`; 0 when it has none.
void frm_tstpts::show_weight(stu::Weight which, const QComboBox* list, QLineEdit* box) {
  try {
    if (const auto w = stu::weight(conn_.cn(), which, list->currentText()))
      box->setText(w->isNull() ? QStringLiteral("0") : stu::number_text(*w));
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

// Checking puts the weight stored under "Tools" into the box and unchecking empties it. The
// results are recalculated in both cases, even after a database error.
void frm_tstpts::chk_tools_Click() {
  try {
    if (chk_tools->isChecked()) {
      if (const auto w = stu::weight(conn_.cn(), stu::Weight::Tools, QStringLiteral("Tools")))
        txt_toolswt->setText(stu::number_text(*w));
    } else {
      txt_toolswt->clear();
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  calc_stu();
}

// The working estimate ----------------------------------------------------------------------

stu::Estimate frm_tstpts::working() const {
  stu::Estimate e;
  e.project_id = project_id_;
  e.tech = txt_tech->text();
  e.size = txt_size->text();
  e.convfactor = txt_techwt->text();
  e.aptype = cmb_app->currentIndex() >= 0 ? cmb_app->currentText() : QString();
  e.apwt = txt_apwt->text();
  e.lang = cmb_lang->currentIndex() >= 0 ? cmb_lang->currentText() : QString();
  e.langwt = txt_langwt->text();
  e.tools = chk_tools->isChecked();
  e.toolswt = txt_toolswt->text();
  for (int i = 0; i < tstlist->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = tstlist->topLevelItem(i);
    e.tests.append({it->text(0), it->text(1), it->text(2)});
  }
  e.productivity = txt_productivity->text();
  e.vaf = txt_vaf->text();
  e.utp = txt_utp->text();
  e.tpsize = txt_tpsize->text();
  e.effort = txt_effort->text();
  return e;
}

// Replaces every row of the list with the given rows, added in a single call.
void frm_tstpts::show_tests(const QList<stu::TestRow>& rows) {
  tstlist->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(rows.size());
  for (const stu::TestRow& r : rows) items << new QTreeWidgetItem(QStringList{r.serial, r.name, r.weight});
  tstlist->addTopLevelItems(items);
}

// The inputs an estimate restores; the conversion factor and productivity go with the results.
void frm_tstpts::show_inputs(const stu::Estimate& e) {
  // setChecked does not emit clicked, so chk_tools_Click does not run and the tools weight comes
  // from the estimate itself.
  chk_tools->setChecked(e.tools);
  put(txt_toolswt, e.toolswt);
  choose(cmb_app, e.aptype);
  put(txt_apwt, e.apwt);
  choose(cmb_lang, e.lang);
  put(txt_langwt, e.langwt);
}

void frm_tstpts::show_results(const stu::Estimate& e) {
  put(txt_techwt, e.convfactor);
  put(txt_productivity, e.productivity);
  put(txt_vaf, e.vaf);
  put(txt_utp, e.utp);
  put(txt_tpsize, e.tpsize);
  put(txt_effort, e.effort);
}

// The screen's current values go in as the starting estimate, together with the combos' entries.
// Afterwards the list, the inputs and the results show whatever the estimate holds.
void frm_tstpts::load_estimate() {
  stu::Estimate e = working();
  stu::load_estimate(conn_.cn(), project_id_, e, entries(cmb_app), entries(cmb_lang));
  show_tests(e.tests);
  show_inputs(e);
  show_results(e);
}

// Only inputs are compared through stu::same_inputs, so results that differ alone do not count as
// a change.
bool frm_tstpts::has_unsaved_changes() const { return !stu::same_inputs(working(), clean_); }

void frm_tstpts::calc_stu() {
  stu::Estimate e = working();
  // If the calculation fails, a message is shown and the result boxes keep their previous values.
  if (!stu::calc_stu(e)) return ui::info(this, txt::kTooLarge, ui::kAppTitle);
  show_results(e);
}

// Runs when the productivity box is left; it fails and reports the same way calc_stu does.
void frm_tstpts::calc_effort() {
  stu::Estimate e = working();
  if (!stu::calc_effort(e)) return ui::info(this, txt::kTooLarge, ui::kAppTitle);
  show_results(e);
}

// The test list -----------------------------------------------------------------------------

QTreeWidgetItem* frm_tstpts::row_of_serial(int serial) const {
  for (int i = 0; i < tstlist->topLevelItemCount(); ++i)
    if (numbers::val(tstlist->topLevelItem(i)->text(0)) == serial) return tstlist->topLevelItem(i);
  return nullptr;
}

void frm_tstpts::tstlist_Click() {
  if (tstlist->topLevelItemCount() > 0) cmd_deltest->setEnabled(true);
}

// edited_row_ keeps the serial of the row, so cmd_tstsave writes back into it even after the
// selection moves. For a fixed test the name box is disabled and only its weight can change.
void frm_tstpts::tstlist_DblClick() {
  QTreeWidgetItem* it = tstlist->currentItem();
  if (tstlist->topLevelItemCount() == 0 || !it) return;
  edited_row_ = static_cast<int>(numbers::val(it->text(0)));
  txt_test->setText(it->text(1));
  txt_wt->setText(it->text(2));
  cmd_tstsave->setEnabled(true);
  if (stu::is_fixed_test(it->text(1))) {
    txt_test->setEnabled(false);
  } else {
    txt_test->setEnabled(true);
    txt_test->setFocus(Qt::OtherFocusReason);
  }
}

// The name must not be blank, and the weight must not be blank or above 1: "1" is accepted and
// "1.5" is refused. The fields are cleared afterwards even if no row has the serial in
// edited_row_.
void frm_tstpts::cmd_tstsave_Click() {
  if (txt_test->text().trimmed().isEmpty()) {
    ui::info(this, txt::kNameBlank, ui::kAppTitle);
    // The name box is disabled while a fixed test is edited, so it cannot take the focus.
    if (txt_test->isEnabled()) txt_test->setFocus(Qt::OtherFocusReason);
    return;
  }
  const bool blank = txt_wt->text().trimmed().isEmpty();
  if (blank || numbers::val(txt_wt->text()) > 1) {
    ui::info(this, blank ? txt::kWeightBlank : txt::kWeightOverOne, ui::kAppTitle);
    txt_wt->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (QTreeWidgetItem* it = row_of_serial(edited_row_)) {
    // A fixed test keeps its name even if the box was changed.
    if (!stu::is_fixed_test(it->text(1))) it->setText(1, txt_test->text());
    it->setText(2, txt_wt->text());
  }
  txt_test->clear();
  txt_wt->clear();
  cmd_tstsave->setEnabled(false);
  calc_stu();
}

// Fixed tests cannot be deleted. Any other test is deleted only after a yes, and the rows below it
// move up.
void frm_tstpts::cmd_deltest_Click() {
  QTreeWidgetItem* it = tstlist->currentItem();
  if (!it) return;
  const QString name = it->text(1);
  if (stu::is_fixed_test(name)) {
    ui::message(this, txt::kCannotDelete + name.trimmed(), ui::kAppTitle, QMessageBox::NoIcon,
                QMessageBox::Ok);
    txt_test->clear();
    txt_wt->clear();
    cmd_deltest->setEnabled(false);
    return;
  }
  if (!ui::ask_yes_no(this, txt::kAskDelete + name, ui::kAppTitle)) {
    cmd_deltest->setEnabled(false);
    return;
  }
  it->setText(1, QString());
  it->setText(2, QString());
  // The rows below move up by one; serial numbers stay.
  const int selected = static_cast<int>(numbers::val(it->text(0)));
  // Example with 5 rows when serial 2 is deleted: rows 2 to 4 take the texts of rows 3 to 5, row 5
  // is emptied, and the serials stay 1 to 5.
  const int last = std::min(stu::kSlots, tstlist->topLevelItemCount());
  if (selected >= 1 && selected <= last) {
    for (int i = selected; i < last; ++i) {
      QTreeWidgetItem* to = row_of_serial(i);
      QTreeWidgetItem* from = row_of_serial(i + 1);
      // A serial with no row is skipped and the shift goes on.
      if (!to || !from) continue;
      to->setText(1, from->text(1));
      to->setText(2, from->text(2));
    }
    if (QTreeWidgetItem* end = row_of_serial(last)) {
      end->setText(1, QString());
      end->setText(2, QString());
    }
  }
  txt_test->clear();
  txt_wt->clear();
  cmd_deltest->setEnabled(false);
  calc_stu();
}

// Commands ----------------------------------------------------------------------------------

void frm_tstpts::cmd_save_Click() {
  if (cmb_prjname->count() == 0) {
    ui::info(this, txt::kNoProjectToSave, ui::kAppTitle);
    return;
  }
  if (txt_productivity->text().trimmed().isEmpty()) {
    ui::info(this, txt::kNoProductivity, ui::kAppTitle);
    return;
  }
  // An estimate whose results cannot be worked out is not stored.
  if (stu::Estimate check = working(); !stu::calc_stu(check)) {
    ui::info(this, txt::kTooLarge, ui::kAppTitle);
    return;
  }
  try {
    // The connection may have been closed, for instance by close_connections, so it is reopened
    // before writing.
    conn_.open_if_closed();
    const stu::Estimate e = working();
    stu::save_estimate(conn_.cn(), project_id_, e);
    // The saved estimate becomes the clean state that has_unsaved_changes compares against.
    clean_ = e;
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    return;
  }
  cmd_rpttstpts->setEnabled(true);
}

// The report is filled for the project whose name is currently in the combo, looked up again here.
// If fill_stu_report fails, nothing is shown and the button stays enabled.
void frm_tstpts::cmd_rpttstpts_Click() {
  if (cmb_prjname->count() == 0) {
    ui::info(this, txt::kNoProjectToPrint, ui::kAppTitle);
    return;
  }
  QString id;
  try {
    if (const auto p = stu::project_by_name(conn_.cn(), cmb_prjname->currentText())) id = p->id;
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    return;
  }
  if (!fill_stu_report(this, conn_, reports_, id)) return;
  screens::show_report({windowTitle(), {}, {}, project_id_});
  // Printing is switched off until the next save turns it back on.
  cmd_rpttstpts->setEnabled(false);
}

void frm_tstpts::cmd_close_Click() { close_screen(); }

void frm_tstpts::closeEvent(QCloseEvent* e) {
  // closing_ is set before the connections close, so focus events fired while closing do not start
  // a calculation or a query.
  closing_ = true;
  close_connections();
  e->accept();
}

// Keys and focus ----------------------------------------------------------------------------

namespace {

// Characters a box can still take in place of its selection.
int room_in(const QLineEdit* box) {
  const int max_typed = box->property(kMaxTyped).toInt();
  return max_typed > 0 ? max_typed - static_cast<int>(box->text().size() - box->selectedText().size())
                       : INT_MAX;
}

// A paste however it comes (Ctrl+V, the context menu, the middle button): number boxes take
// none, other boxes as much as their typing limit leaves room for.
void paste_within_limit(QLineEdit* box, QClipboard::Mode mode = QClipboard::Clipboard) {
  // Number boxes take no paste at all, so letters and extra points cannot get in that way.
  if (box->isReadOnly() || box->property(kNumberBox).toBool()) return;
  const QString clip = QApplication::clipboard()->text(mode);
  const int room = room_in(box);
  // A paste that is too long is cut to the room left, so with 3 characters of room "abcdef"
  // inserts "abc". A paste that fits goes through paste() for the clipboard, or through insert for
  // the middle-button selection, which paste() does not read.
  if (clip.size() > room) box->insert(clip.left(std::max(0, room)));
  else if (mode == QClipboard::Clipboard) box->paste();
  else box->insert(clip);
}

// True for boxes that have a typing limit or the number rule; only these get the custom menu and
// middle-button paste.
bool limited(const QLineEdit* box) {
  return box->property(kNumberBox).toBool() || box->property(kMaxTyped).toInt() > 0;
}

}  // namespace

// Returns true to drop the key. Paste comes first, because its key text may be empty or a control
// character.
bool frm_tstpts::filter_key(QLineEdit* box, QKeyEvent* e) {
  const bool number = box->property(kNumberBox).toBool();
  const int room = room_in(box);
  if (e->matches(QKeySequence::Paste)) {
    paste_within_limit(box);
    return true;
  }
  const QString t = e->text();
  if (t.isEmpty()) return false;  // navigation and editing keys
  switch (e->key()) {
    // Editing, focus and Enter keys always reach the box, so the default action and tab order keep
    // working.
    case Qt::Key_Backspace: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Delete:
      return false;
    default:
      break;
  }
  // Other non-printing keys are dropped only in number boxes.
  if (!t[0].isPrint()) return number;  // control keys: dropped in number boxes
  if (number) {
    const QChar c = t[0];
    const bool digit = c >= u'0' && c <= u'9';
    // A point is allowed only while the box has none, so after "12.5" another "." is dropped.
    const bool point = c == u'.' && !box->text().contains(u'.');
    if (t.size() != 1 || !(digit || point)) return true;
  }
  // Example: a limit of 5 with "12345" and nothing selected leaves a room of 0, so the key is
  // dropped. With part of the text selected, the key replaces the selection and goes through.
  return room < static_cast<int>(t.size());
}

// The test list's keys are handled first. All other objects other than line edits, and every
// object once closing_ is set, go to the base filter.
bool frm_tstpts::eventFilter(QObject* o, QEvent* e) {
  // The test list from the keyboard: F2 edits the current row as a double click does, Delete
  // deletes it as a click and the delete button do.
  if (o == tstlist && e->type() == QEvent::KeyPress && !closing_ && tstlist->currentItem()) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_F2) {
      tstlist_DblClick();
      return true;
    }
    if (key == Qt::Key_Delete) {
      tstlist_Click();
      cmd_deltest_Click();
      return true;
    }
  }
  auto* box = qobject_cast<QLineEdit*>(o);
  if (closing_ || !box) return QWidget::eventFilter(o, e);
  switch (e->type()) {
    case QEvent::KeyPress:
      return filter_key(box, static_cast<QKeyEvent*>(e));
    case QEvent::ContextMenu: {
      // Boxes with no limit keep their default menu.
      if (!limited(box)) break;
      // The box's own menu, its Paste kept within the limit as Ctrl+V is.
      QMenu* menu = box->createStandardContextMenu();
      // The menu is opened with popup, which does not block, so it deletes itself when it closes.
      menu->setAttribute(Qt::WA_DeleteOnClose);
      const auto actions = menu->actions();
      const auto it = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
        // The Paste entry is found by the translated "&Paste" caption that QLineEdit gives its
        // menu.
        return a->text().startsWith(QLineEdit::tr("&Paste"));
      });
      if (it != actions.end()) {
        QAction* paste = *it;
        paste->setObjectName(QStringLiteral("edit-paste"));
        // The box's own paste slot is disconnected first, so only the limited paste runs.
        disconnect(paste, &QAction::triggered, box, nullptr);
        connect(paste, &QAction::triggered, box, [box] { paste_within_limit(box); });
        if (box->property(kNumberBox).toBool()) paste->setEnabled(false);
      }
      menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      // Middle-button paste is handled only for limited boxes, and only where the clipboard has a
      // selection mode.
      if (!limited(box) || m->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection())
        break;
      // The cursor moves to the click point first, where the box's own middle-click paste would
      // insert.
      box->setCursorPosition(box->cursorPositionAt(m->position().toPoint()));
      paste_within_limit(box, QClipboard::Selection);
      return true;
    }
    case QEvent::FocusIn: {
      // The window coming back (after a message box or another program) is not entering the
      // box: the size remembered when the box was entered stays.
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      // Focus that returns with the window or after a popup does not count as entering the box.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (box == txt_apwt || box == txt_langwt || box == txt_toolswt || box == txt_productivity ||
          box == txt_wt || box == txt_test || box == txt_size) {
        // Let the box take the focus first, then select over the length of its trimmed text.
        static_cast<QObject*>(box)->event(e);
        ui::select_trimmed(box);
        // The size at the moment the box is entered is the one a No answer in lost_focus restores.
        if (box == txt_size) remembered_size_ = txt_size->text();
        return true;
      }
      break;
    }
    case QEvent::FocusOut: {
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      // Only a move to another control of this screen counts as leaving the box.
      QWidget* next = QApplication::focusWidget();
      if (!next || next == box || !isAncestorOf(next)) break;
      // The box finishes its own focus-out before lost_focus can open a message box.
      static_cast<QObject*>(box)->event(e);
      lost_focus(box);
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(o, e);
}

// Leaving the language, tools or conversion weight box recalculates the STU size, and leaving
// productivity recalculates the effort. Leaving the size box asks first, whether or not the size
// was changed.
void frm_tstpts::lost_focus(QLineEdit* box) {
  if (box == txt_langwt || box == txt_toolswt || box == txt_techwt) {
    calc_stu();
  } else if (box == txt_productivity) {
    calc_effort();
  } else if (box == txt_size) {
    if (ui::ask_yes_no(this, txt::kChangeSize, ui::kAppTitle)) calc_stu();
    // No keeps the size as it was, every digit (as a 32-bit value 123456789 would come back as
    // 1.234568E+08).
    else txt_size->setText(remembered_size_);
  }
}
