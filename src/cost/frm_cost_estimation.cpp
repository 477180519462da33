/*
 * Builds and drives the cost estimation screen: choosing a project, editing its ten cost lines,
 * saving the costing and showing the cost report. Rules and figures come from the cost:: functions
 * and storage from cost_store; the screen moves texts between them and its widgets. lvw_cost holds
 * the working copy of the lines, read through lines() and rewritten whole by put_lines(), while
 * shown_project_ names the project those figures belong to, so actions needing a project test
 * has_project() first. Printing hides Frame1 behind the report viewer, and Cmdrepexit brings it
 * back.
 */
#include "cost/frm_cost_estimation.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/numbers.h"
#include "common/program_folder.h"
#include "cost/cost_store.h"
#include "cost/number_box.h"
#include "data/db.h"
#include "data/project_lists.h"
#include "estimation/estimationdata.h"
#include "gui/lists.h"
#include "gui/ui.h"
#include "reports/report_viewer.h"
#include "shell/setlbls.h"

namespace {

namespace txt {
const QString kScreenKey = QStringLiteral("cost estimation");
const QString kTemplate = QStringLiteral("rpt_costing.rpt");
const QString kWrongProject = QStringLiteral("Wrong Project Name");
const QString kWrongProjectOnSave = QStringLiteral("Wrong project Name");
const QString kNoProject = QStringLiteral("No project selected");
const QString kCostPdBlank = QStringLiteral("Cost Per PD Canot Be Blank...!");
const QString kItemBlank = QStringLiteral("Cost item Description is blank");
const QString kQtyBlank = QStringLiteral("Quantity is blank");
const QString kQtyNotNumber = QStringLiteral("Quantity should be numeric only");
const QString kRateBlank = QStringLiteral("Unit cost is blank");
const QString kTenInUse = QStringLiteral("You can enter maximum of only ten materials per Category Item");
const QString kDeleting = QStringLiteral("You are Deleting : ");
const QString kSaveToApply = QStringLiteral("You need to Save project Costing for the changes to take effect");
const QString kNoLineSelected = QStringLiteral("Select the cost line to delete in the list.");
}  // namespace txt

// Writing only on a change keeps an unchanged box from being reset, since setText moves the cursor
// and clears the undo history.
void put(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

}  // namespace

frm_cost_estimation::frm_cost_estimation(QWidget* parent)
    : gui::Screen(QStringLiteral("frm_cost_estimation"), MainDatabase | ReportsDatabase, parent) {
  setWindowTitle(kTitle);
  build();

  // Load. The summary is rebuilt before the first project is chosen, so that its effort is
  // current and a project registered since the last rebuild is found.
  lists::fill(this, project_names_, {project_lists::distinct_names(true), {}, {}, {}});
  // No selection at first, so choose_first below picks index 0 and runs the project handler.
  cmb_proj_name->setCurrentIndex(-1);
  try {
    estimationdata(main_db(), reports_db());
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  choose_first(cmb_proj_name);
  // If no project was accepted, load_costing is tried on the combo's current text; it clears the
  // list, and when no costing is found the other fields keep what they show.
  if (shown_project_.isEmpty()) load_costing();
  // The item list starts without a choice, so choose_first can pick the first item and load its
  // rate.
  fill_costitems();
  choose_first(txt_costitem);
  cmd_prntcost->setEnabled(true);
  // The report face stays hidden until cmd_prntcost_Click shows it.
  RptView->hide();
  Cmdrepexit->hide();
  relabel_screen(this, txt::kScreenKey);
}

frm_cost_estimation::~frm_cost_estimation() {
  // The viewer is cleared before the report is released, so it holds no pointer into a destroyed
  // report.
  RptView->clear();
  report_.reset();
}

void frm_cost_estimation::build() {
  const auto twips = [this](int t) { return ui::twips(this, t); };

  Frame1 = new QGroupBox(kTitle, this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  const auto label = [this](const char* name, const QString& caption, QWidget* buddy) {
    auto* l = new QLabel(caption, Frame1);
    l->setObjectName(QLatin1String(name));
    l->setBuddy(buddy);
    return l;
  };
  const auto field = [this](const char* name, bool read_only) {
    auto* b = new QLineEdit(Frame1);
    b->setObjectName(QLatin1String(name));
    if (read_only) {
      b->setReadOnly(true);
      QPalette p = b->palette();  // computed, not typed
      // Read-only boxes take the window colour as background, so computed figures look different
      // from inputs.
      p.setColor(QPalette::Base, p.color(QPalette::Window));
      b->setPalette(p);
    }
    // Every field passes through this screen's eventFilter, which handles keys and focus for the
    // number fields.
    b->installEventFilter(this);
    return b;
  };
  const auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, Frame1);
    b->setObjectName(QLatin1String(name));
    // Not auto-default, so no button of the screen becomes the one Enter presses.
    b->setAutoDefault(false);
    return b;
  };
  const auto combo = [this](const char* name) {
    auto* c = new QComboBox(Frame1);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    return c;
  };

  // Controls, in tab order.
  cmb_proj_name = combo("cmb_proj_name");
  project_names_ = new gui::SqlListModel(main_db().cn(), this);
  lists::use_model(cmb_proj_name, project_names_);
  txt_pd = field("txt_pd", true);
  txt_cost_pd = field("txt_cost_pd", false);
  txt_cost_eff = field("txt_cost_eff", true);
  txt_amt = field("txt_amt", true);
  Command1 = button("Command1", QStringLiteral("Save Project Costing"));
  cmd_prntcost = button("cmd_prntcost", QStringLiteral("Print Cost Report"));
  txt_costitem = combo("txt_costitem");
  txt_qty = field("txt_qty", false);
  // At most five characters, e.g. 12.50 or 99999.
  txt_qty->setMaxLength(5);
  txt_utrt = field("txt_utrt", true);
  savematl = button("savematl", QString(QChar(0x2193)));  // down arrow: into the list
  savematl->setToolTip(QStringLiteral("Save"));
  Command2 = button("Command2", QString(QChar(0x2191)));  // up arrow: out of the list
  Command2->setToolTip(QStringLiteral("Delete"));
  // Each arrow button is as wide as its hint's height plus 8 pixels.
  for (QPushButton* b : {savematl, Command2}) b->setFixedWidth(b->sizeHint().height() + 8);
  for (QLineEdit* b : {txt_qty, txt_cost_pd, txt_utrt}) cost::make_number_box(b);
  for (QLineEdit* b : {txt_pd, txt_cost_pd, txt_cost_eff, txt_amt, txt_qty, txt_utrt})
    b->setMaximumWidth(twips(2000));

  lvw_cost = new QTreeWidget(Frame1);
  lvw_cost->setObjectName(QStringLiteral("lvw_cost"));
  lvw_cost->setColumnCount(5);
  lvw_cost->setHeaderLabels({QStringLiteral("Sl. NO"), QStringLiteral("Cost item Description"),
                             QStringLiteral("Quantity"), QStringLiteral("Unit Rate"), QStringLiteral("Amount")});
  // Widths in twips, converted for this screen by ui::twips.
  const int widths[] = {750, 3500, 1440, 1440, 1440};
  for (int c = 0; c < 5; ++c) lvw_cost->setColumnWidth(c, twips(widths[c]));
  lvw_cost->setRootIsDecorated(false);
  lvw_cost->setItemsExpandable(false);
  lvw_cost->setUniformRowHeights(true);
  lvw_cost->setAllColumnsShowFocus(true);
  lvw_cost->setSelectionMode(QAbstractItemView::SingleSelection);
  lvw_cost->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tall enough for the header and all ten lines without scrolling: each row is the font height
  // plus 4 pixels, and 8 more go to the frame.
  lvw_cost->setMinimumHeight(lvw_cost->header()->sizeHint().height() +
                             cost::kLines * (lvw_cost->fontMetrics().height() + 4) + 8);
  lvw_cost->installEventFilter(this);

  auto* g = new QGridLayout(Frame1);
  g->addWidget(label("Label1", QStringLiteral("Select  Project"), cmb_proj_name), 0, 0);
  g->addWidget(cmb_proj_name, 0, 1, 1, 3);
  g->addWidget(label("Label2", QStringLiteral("Effort in PD"), txt_pd), 1, 0);
  g->addWidget(txt_pd, 1, 1);
  g->addWidget(label("Label3", QStringLiteral("Cost per PD"), txt_cost_pd), 1, 2);
  g->addWidget(txt_cost_pd, 1, 3);
  g->addWidget(label("Label4", QStringLiteral("Cost of Effort"), txt_cost_eff), 2, 0);
  g->addWidget(txt_cost_eff, 2, 1);
  g->addWidget(label("Label5", QStringLiteral("Project Cost"), txt_amt), 2, 2);
  g->addWidget(txt_amt, 2, 3);
  auto* actions = new QHBoxLayout;
  actions->addWidget(Command1);
  actions->addWidget(cmd_prntcost);
  actions->addStretch(1);
  g->addLayout(actions, 3, 0, 1, 5);
  // Row 4 stays empty as a gap between the actions and the cost-line section.
  g->setRowMinimumHeight(4, 10);

  QLabel* heading = label("Label6", QStringLiteral("Other Cost Items"), nullptr);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  g->addWidget(heading, 5, 0, 1, 5);
  g->addWidget(label("Label7", QStringLiteral("Cost item Description"), txt_costitem), 6, 0);
  g->addWidget(label("Label8", QStringLiteral("Quantity"), txt_qty), 6, 2);
  g->addWidget(label("Label9", QStringLiteral("Unit cost"), txt_utrt), 6, 3);
  g->addWidget(txt_costitem, 7, 0, 1, 2);
  g->addWidget(txt_qty, 7, 2);
  g->addWidget(txt_utrt, 7, 3);
  auto* line_buttons = new QHBoxLayout;
  line_buttons->addWidget(savematl);
  line_buttons->addWidget(Command2);
  line_buttons->addStretch(1);
  g->addLayout(line_buttons, 7, 4);
  g->addWidget(lvw_cost, 8, 0, 1, 5);
  g->setColumnStretch(4, 1);
  g->setRowStretch(8, 1);

  // The report face: the viewer over the whole screen and its Exit at the top right.
  Cmdrepexit = new QPushButton(QStringLiteral("Exit"), this);
  Cmdrepexit->setObjectName(QStringLiteral("Cmdrepexit"));
  Cmdrepexit->setAutoDefault(false);
  RptView = new ReportViewer(this);
  RptView->setObjectName(QStringLiteral("RptView"));

  auto* top = new QHBoxLayout;
  top->addStretch(1);
  top->addWidget(Cmdrepexit);
  // Frame1 and RptView share one layout; the print and exit handlers keep only one of them
  // visible.
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(Frame1, 1);
  all->addWidget(RptView, 1);
  setMinimumSize(twips(9000), twips(6500));

  // The user's own choices; choices made in code call their handler explicitly.
  connect(cmb_proj_name, &QComboBox::activated, this, [this] { cmb_proj_name_Click(); });
  connect(txt_costitem, &QComboBox::activated, this, [this] { txt_costitem_Click(); });
  connect(savematl, &QPushButton::clicked, this, [this] { savematl_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cmd_prntcost, &QPushButton::clicked, this, [this] { cmd_prntcost_Click(); });
  connect(Cmdrepexit, &QPushButton::clicked, this, [this] { Cmdrepexit_Click(); });
}

// Does nothing on an empty list or one that already has a choice; otherwise picks the first entry
// and runs its handler by hand, because setCurrentIndex does not emit activated.
void frm_cost_estimation::choose_first(QComboBox* list) {
  if (list->count() == 0 || list->currentIndex() >= 0) return;
  list->setCurrentIndex(0);
  if (list == cmb_proj_name) cmb_proj_name_Click();
  else txt_costitem_Click();
}

// A project counts as shown only when its name is recorded and the list holds the ten rows
// put_lines writes; load_costing clearing the list makes this test fail.
bool frm_cost_estimation::has_project() const {
  return !shown_project_.isEmpty() && lvw_cost->topLevelItemCount() == cost::kLines;
}

// Reads columns 1 to 3 of each row; with fewer than ten rows the remaining lines keep default,
// null texts.
cost::Lines frm_cost_estimation::lines() const {
  cost::Lines out;
  for (int k = 0; k < cost::kLines && k < lvw_cost->topLevelItemCount(); ++k) {
    const QTreeWidgetItem* it = lvw_cost->topLevelItem(k);
    out[k] = {it->text(1), it->text(2), it->text(3)};
  }
  return out;
}

// Always writes exactly ten rows numbered 1 to 10; passing {} for the amounts leaves the Amount
// cells empty until show_cost_lines fills them.
void frm_cost_estimation::put_lines(const cost::Lines& lines, const std::array<QString, cost::kLines>& amounts) {
  lvw_cost->clear();
  QList<QTreeWidgetItem*> rows;
  for (int k = 0; k < cost::kLines; ++k)
    rows << new QTreeWidgetItem(
        QStringList{QString::number(k + 1), lines[k].desc, lines[k].qty, lines[k].utrt, amounts[k]});
  lvw_cost->addTopLevelItems(rows);
}

// A project --------------------------------------------------------------------------------------

void frm_cost_estimation::cmb_proj_name_Click() {
  const QString name = cmb_proj_name->currentText();
  std::optional<QVariant> effort;
  std::optional<cost::Stored> stored;
  try {
    // The reports database is reopened if it was closed before the summary is read from it.
    reports_db().open_if_closed();
    effort = cost::summary_effort(reports_db().acn(), name);
    // The costing is read only when the summary knows the project, so a name without a summary
    // line is rejected like an unknown one.
    if (effort) stored = cost::load_costing(main_db().cn(), name);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  if (!effort || !stored) {
    // The list returns to the project the screen still shows, so that a save cannot write
    // that project's costing under the name chosen.
    cmb_proj_name->setCurrentIndex(
        shown_project_.isEmpty() ? -1 : cmb_proj_name->findText(shown_project_, Qt::MatchExactly | Qt::MatchCaseSensitive));
    ui::info(this, txt::kWrongProject, ui::kAppTitle);
    return;
  }
  // txt_pd is filled first because show_stored takes the effort as that field's text.
  put(txt_pd, cost::effort_text(*effort));
  // Recorded only after both reads succeed, so the revert above can rely on it naming the project
  // the fields still show.
  shown_project_ = name;
  const cost::Shown shown = cost::show_stored(*stored, txt_pd->text());
  put(txt_cost_pd, shown.cost_pd);
  put(txt_cost_eff, shown.cost_eff);
  put(txt_amt, shown.total);
  put_lines(shown.lines, shown.amounts);
  cmd_prntcost->setEnabled(true);
}

// Unlike the project handler, this neither reads the summary nor sets shown_project_; the effort
// used is whatever txt_pd already shows.
void frm_cost_estimation::load_costing() {
  lvw_cost->clear();
  std::optional<cost::Stored> stored;
  try {
    stored = cost::load_costing(main_db().cn(), cmb_proj_name->currentText());
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  if (!stored) return;
  const cost::Shown shown = cost::show_stored(*stored, txt_pd->text());
  put(txt_cost_pd, shown.cost_pd);
  put(txt_cost_eff, shown.cost_eff);
  put(txt_amt, shown.total);
  put_lines(shown.lines, shown.amounts);
}

// Only the cost of effort and the total change; the lines are not read. For example, effort 10
// with cost of effort 25000 and total 27500: a cost per PD of 3000 gives cost of effort 30000 and
// total 32500.
void frm_cost_estimation::recalc_effort_cost() {
  const cost::EffortCost c =
      cost::recalc_effort_cost(txt_pd->text(), txt_cost_pd->text(), txt_cost_eff->text(), txt_amt->text());
  put(txt_cost_eff, c.cost_eff);
  put(txt_amt, c.total);
}

// Called from eventFilter only when the focus moves to another control of this screen.
void frm_cost_estimation::txt_cost_pd_LostFocus() { recalc_effort_cost(); }

// Cost items and lines -----------------------------------------------------------------------------

void frm_cost_estimation::fill_costitems() {
  lists::fill(txt_costitem, [this] { return cost::item_descriptions(main_db().cn()); });
  txt_costitem->setCurrentIndex(-1);
}

void frm_cost_estimation::txt_costitem_Click() {
  // With no selection the empty description is looked up; when no item matches, txt_utrt keeps its
  // text.
  const QString desc = txt_costitem->currentIndex() >= 0 ? txt_costitem->currentText() : QString();
  try {
    main_db().open_if_closed();
    // The stored rate is read as a number and shown in numbers::text form.
    if (const auto rate = cost::item_rate(main_db().cn(), desc))
      put(txt_utrt, numbers::text(numbers::value(*rate)));
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

void frm_cost_estimation::savematl_Click() {
  if (!has_project()) {
    ui::info(this, txt::kNoProject, ui::kAppTitle);
    return;
  }
  const QString item = txt_costitem->currentIndex() >= 0 ? txt_costitem->currentText() : QString();
  cost::Lines l = lines();
  // check_add reports the first rule that fails; only the two quantity errors move the focus back
  // to txt_qty.
  switch (cost::check_add(item, txt_qty->text(), txt_utrt->text(), l)) {
    case cost::AddCheck::Ok:
      break;
    case cost::AddCheck::NoItem:
      return ui::info(this, txt::kItemBlank, ui::kAppTitle);
    case cost::AddCheck::QuantityBlank:
      ui::info(this, txt::kQtyBlank, ui::kAppTitle);
      txt_qty->setFocus(Qt::OtherFocusReason);
      return;
    case cost::AddCheck::QuantityNotNumber:
      ui::info(this, txt::kQtyNotNumber, ui::kAppTitle);
      txt_qty->setFocus(Qt::OtherFocusReason);
      return;
    case cost::AddCheck::RateBlank:
      return ui::info(this, txt::kRateBlank, ui::kAppTitle);
    case cost::AddCheck::TenInUse:
      return ui::info(this, txt::kTenInUse, ui::kAppTitle);
  }
  // put_line changes the line already holding this item or fills the first free one.
  cost::put_line(l, item, txt_qty->text(), txt_utrt->text());
  // The lines go back into the list first, because show_cost_lines reads them from there to work
  // out the amounts.
  put_lines(l, {});
  show_cost_lines();
  // show_cost_lines has just cleared txt_utrt; this puts back the rate of the item still chosen.
  txt_costitem_Click();
}

void frm_cost_estimation::show_cost_lines() {
  const cost::Lines l = lines();
  std::array<QString, cost::kLines> amounts;
  // Each amount is quantity x unit rate in the "#####.00" pattern, e.g. 3 x 12.5 gives 37.50.
  for (int k = 0; k < cost::kLines; ++k) amounts[k] = cost::amount_text(cost::amount(l[k]));
  put_lines(l, amounts);
  // The total is recomputed from txt_cost_eff plus all ten lines, replacing whatever txt_amt held.
  put(txt_amt, numbers::text(cost::project_cost(numbers::val(txt_cost_eff->text()), l)));
  choose_first(txt_costitem);
  txt_qty->clear();
  txt_utrt->clear();
  txt_costitem->setFocus(Qt::OtherFocusReason);
}

void frm_cost_estimation::Command2_Click() {
  if (!has_project()) {
    ui::info(this, txt::kNoProject, ui::kAppTitle);
    return;
  }
  const QTreeWidgetItem* row = lvw_cost->currentItem();
  if (!row) {
    ui::info(this, txt::kNoLineSelected, ui::kAppTitle);
    return;
  }
  // Every line with exactly this description is blanked, not only the selected row.
  const QString desc = row->text(1);
  cost::Lines l = lines();
  if (ui::message(this, txt::kDeleting + desc, ui::kAppTitle, QMessageBox::NoIcon,
                  QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
    cost::blank_lines(l, desc);
  // Runs even when Cancel was chosen.
  cost::close_up(l);
  put_lines(l, {});
  show_cost_lines();
  // The change lives only in the list until Command1 saves it.
  ui::info(this, txt::kSaveToApply, ui::kAppTitle);
}

// Saving and printing --------------------------------------------------------------------------------

void frm_cost_estimation::Command1_Click() {
  if (!has_project()) {
    ui::info(this, txt::kNoProject, ui::kAppTitle);
    return;
  }
  cmd_prntcost->setEnabled(true);
  if (txt_cost_pd->text().trimmed().isEmpty()) {
    ui::info(this, txt::kCostPdBlank, ui::kAppTitle);
    txt_cost_pd->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    // Saves under the name in the combo, which cmb_proj_name_Click keeps equal to shown_project_
    // by reverting a rejected choice; the lines are written as the list shows them.
    if (!cost::save_costing(main_db().cn(), cmb_proj_name->currentText(), numbers::val(txt_cost_pd->text()), lines()))
      ui::info(this, txt::kWrongProjectOnSave, ui::kAppTitle);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

void frm_cost_estimation::cmd_prntcost_Click() {
  const QString name = cmb_proj_name->currentText();
  if (name.trimmed().isEmpty()) {
    ui::info(this, txt::kNoProject, ui::kAppTitle);
    cmb_proj_name->setFocus(Qt::OtherFocusReason);
    return;
  }
  std::optional<cost::Printed> printed;
  try {
    // The id lookup comes first, so no summary rebuild runs for an unknown name.
    if (cost::project_id(main_db().cn(), name)) {
      // The project's estimated effort follows its technique's latest results first.
      estimationdata(main_db(), reports_db());
      printed = cost::write_report_costing(main_db().cn(), name);
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    return;
  }
  // Reached when no project matched; a database error has already returned above.
  if (!printed) {
    ui::info(this, txt::kWrongProjectOnSave, ui::kAppTitle);
    return;
  }
  main_db().open_if_closed();

  QString error;
  // The template comes from the program folder; when it cannot be opened its error text is shown
  // and the screen is left as it was.
  std::unique_ptr<reports::Report> r = reports::Report::open(app::program_file(txt::kTemplate), &error);
  if (!r) {
    ui::message(this, error, ui::kAppTitle, QMessageBox::Warning);
    return;
  }
  // The viewer is cleared before the previous report is replaced, since it still points into that
  // report.
  RptView->clear();
  report_ = std::move(r);
  Frame1->hide();
  RptView->show();
  // Saved data is dropped and every table is pointed at the main database file, so the report
  // reads the Report_costing row just written.
  report_->discard_saved_data();
  const QString main_file = app::program_file(db::kMainDatabase);
  for (int n : report_->table_numbers()) report_->set_table_location(n, main_file);
  RptView->set_source(report_.get());
  // With prompting off, parameter 1 (company) and parameter 2 (project id) are set from code, each
  // cleared before it is set.
  report_->set_prompting(false);
  report_->clear_parameter(1);
  report_->set_parameter(1, printed->company);
  report_->clear_parameter(2);
  report_->set_parameter(2, printed->project_id);
  RptView->view_report();
  Cmdrepexit->show();
}

void frm_cost_estimation::Cmdrepexit_Click() {
  if (report_) report_->discard_saved_data();
  RptView->hide();
  Cmdrepexit->hide();
  // Printing stays disabled after the report closes until a project is chosen or the costing is
  // saved, since both of those enable it.
  cmd_prntcost->setEnabled(false);
  if (Frame1->isHidden()) Frame1->show();
  RptView->clear();
  report_.reset();
}

// Keys and focus -----------------------------------------------------------------------------------

bool frm_cost_estimation::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(o);
  // Key presses in the three number fields go to cost::filter_key, and its result is returned as
  // is, true stopping the key.
  if (box && (box == txt_qty || box == txt_cost_pd || box == txt_utrt) && e->type() == QEvent::KeyPress)
    return cost::filter_key(box, e);
  if ((box == txt_cost_pd || box == txt_qty) && e->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    // Focus that comes back with the window or from a popup keeps the existing selection; any
    // other arrival selects the whole text.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // After the click that gave the focus has placed the cursor.
      QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) box->selectAll();
      });
    }
  }
  if (box == txt_cost_pd && e->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    QWidget* next = QApplication::focusWidget();
    // Only a move to another control of this screen counts as leaving the field.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next && next != box &&
        isAncestorOf(next)) {
      // The field handles its own focus-out first, then the recalculation runs, and true keeps the
      // event from being delivered a second time.
      static_cast<QObject*>(box)->event(e);
      txt_cost_pd_LostFocus();
      return true;
    }
  }
  // The list from the keyboard: Delete deletes the current line as the button does.
  if (o == lvw_cost && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete &&
      lvw_cost->currentItem()) {
    Command2_Click();
    return true;
  }
  // Every other event goes on to the base screen's filter.
  return gui::Screen::eventFilter(o, e);
}
