/*
 * A two-tab screen for scheduling a project. On the high-level tab, choosing a project loads its
 * stored schedule, or default efforts from its estimated effort. compute_plan then builds plan_
 * from the phase efforts, the analyst and programmer counts, the start date and the holidays, and
 * fills both the phase list and the Gantt chart. The detailed tab derives activities_ from plan_
 * and a template read from the database, and exports them to an Excel file in a folder picked from
 * a drive list and folder tree. Handlers share efforts_, plan_, holidays_, activities_,
 * project_id_ and export_folder_. Export needs activities_, which are only built when the tab
 * changes.
 */
#include "schedule/Schedule.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSplitter>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/project_lists.h"
#include "gui/lists.h"
#include "common/numbers.h"
#include "common/program_folder.h"
#include "data/db.h"
#include "gui/ui.h"
#include "schedule/GanttChart.h"
#include "schedule/schedule_export.h"
#include "schedule/schedule_store.h"
#include "shell/setlbls.h"

namespace {

namespace txt {
const QString kScreenKey = QStringLiteral("schedule");
const QString kFrame = QStringLiteral("Project Schedule");
const QString kHighLevel = QStringLiteral("High Level Schedule");
const QString kDetailed = QStringLiteral("Detailed Schedule");
const QString kSelectProject = QStringLiteral("Select Project");
const QString kProjectName = QStringLiteral("Project Name");
const QString kEstimatedPd = QStringLiteral("Estimated Effort in Person Days");
const QString kResources = QStringLiteral("Project Resources");
const QString kAnalysts = QStringLiteral("Analysts");
const QString kProgrammers = QStringLiteral("Programmers");
const QString kStartDate = QStringLiteral("Project Start Date");
const QString kSchedule = QStringLiteral("Schedule");
const QString kPhase = QStringLiteral("Software DevelopmentPhase");
const QString kEffort = QStringLiteral("Effort in Person Days");
const QString kSaveTip = QStringLiteral("Save Definition or Modifications");
const QString kReschedule = QStringLiteral("Re-Schedule");
const QString kTotal = QStringLiteral("Total Scheduled PD ");
const QString kSaveSchedule = QStringLiteral("Save Schedule");
const QString kProjectNameDetailed = QStringLiteral("Name of Project");
const QString kExport = QStringLiteral("Export Schedule");
const QString kSaveChart = QStringLiteral("Save Chart as PNG...");
const QString kEffortEmpty = QStringLiteral("Effort in Person Days box is empty!!");
const QString kRescheduleAsk = QStringLiteral(
    "Warning! - This will remove the existing schedule and makes schedule afresh - Do you wish to continue?");
const QString kWrongDrive = QStringLiteral("Wrong Drive Selected");
const QString kInvalidDrive = QStringLiteral("Invalid Drive Selected");
const QString kCreated = QStringLiteral("Excel file is created at - ");
const QString kTemplate = QStringLiteral("Export.xlsx");
const QString kChartNotSaved = QStringLiteral("The chart could not be saved as %1.");
const QStringList kPhaseColumns = {QStringLiteral("Sl. NO"),     QStringLiteral("Phase"),
                                   QStringLiteral("Effort in PD"), QStringLiteral("Duration in Days"),
                                   QStringLiteral("Start Date"), QStringLiteral("End Date")};
const QStringList kActivityColumns = {QStringLiteral("Sl. NO"),     QStringLiteral("Activity"),
                                      QStringLiteral("Duration"),   QStringLiteral("Start Date"),
                                      QStringLiteral("End Date"),   QStringLiteral("Predecessor"),
                                      QStringLiteral("Resources")};
}  // namespace txt

// A max_length of 0 or less keeps QLineEdit's own length limit.
QLineEdit* line_edit(const char* name, QWidget* parent, bool read_only, int max_length = 0) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setReadOnly(read_only);
  if (max_length > 0) e->setMaxLength(max_length);
  return e;
}

// autoDefault is off so a focused button is not made the default one for Enter.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

// The buddy gives the label's mnemonic a target to focus.
QLabel* label(const char* name, const QString& caption, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QLatin1String(name));
  l->setBuddy(buddy);
  return l;
}

// Widths are given in twips and converted for the parent by ui::twips; a width list shorter than
// the column list leaves the rest at Qt's default width. Rows are flat, single-select and not
// editable.
QTreeWidget* report_list(const char* name, const QStringList& columns, const QList<int>& twip_widths,
                         QWidget* parent) {
  auto* l = new QTreeWidget(parent);
  l->setObjectName(QLatin1String(name));
  l->setColumnCount(columns.size());
  l->setHeaderLabels(columns);
  for (int c = 0; c < twip_widths.size(); ++c) l->setColumnWidth(c, ui::twips(parent, twip_widths[c]));
  l->setRootIsDecorated(false);
  l->setItemsExpandable(false);
  l->setUniformRowHeights(true);
  l->setAllColumnsShowFocus(true);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return l;
}

// An invalid date gives an empty cell rather than text for an invalid date.
QString short_date(const QDate& d) { return d.isValid() ? dates::to_short(d) : QString(); }

// True only when focus moved to a widget inside the screen that is not box or a child of box.
// Window switches and popups count as staying, so opening the date edit's calendar does not
// trigger a recompute; a null focus widget also gives false.
bool leaves_for_own_control(QWidget* screen, QWidget* box, QEvent* e) {
  const auto reason = static_cast<QFocusEvent*>(e)->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
  QWidget* next = QApplication::focusWidget();
  return next && next != box && !box->isAncestorOf(next) && screen->isAncestorOf(next);
}

}  // namespace

// The tabs are built first because the connections below use the widgets the build methods create.
Schedule::Schedule(QWidget* parent) : gui::Screen(QStringLiteral("Schedule"), MainDatabase, parent) {
  setWindowTitle(kTitle);
  fra_schedule = new QGroupBox(txt::kFrame, this);
  fra_schedule->setObjectName(QStringLiteral("fra_schedule"));
  tab_schedule = new QTabWidget(fra_schedule);
  tab_schedule->setObjectName(QStringLiteral("Schedule"));
  tab_schedule->addTab(build_high_level(), txt::kHighLevel);
  tab_schedule->addTab(build_detailed(), txt::kDetailed);
  auto* frame = new QVBoxLayout(fra_schedule);
  frame->addWidget(tab_schedule);
  auto* all = new QVBoxLayout(this);
  all->addWidget(fra_schedule);
  setMinimumSize(ui::twips(this, 9000), ui::twips(this, 6500));

  connect(cmb_proj_name, &QComboBox::activated, this, [this] { cmb_proj_name_Click(); });
  connect(lvw_sched, &QTreeWidget::itemDoubleClicked, this, [this] { lvw_sched_DblClick(); });
  connect(cmd_sch_edt, &QPushButton::clicked, this, [this] { cmd_sch_edt_Click(); });
  connect(cmd_resch, &QPushButton::clicked, this, [this] { cmd_resch_Click(); });
  connect(cmd_save_sch, &QPushButton::clicked, this, [this] { cmd_save_sch_Click(); });
  connect(cmd_save_gantt, &QPushButton::clicked, this, [this] { cmd_save_gantt_Click(); });
  connect(cmd_exp_sch, &QPushButton::clicked, this, [this] { cmd_exp_sch_Click(); });
  connect(cmd_exp_go, &QPushButton::clicked, this, [this] { cmd_exp_go_Click(); });
  connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
  connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Dir1_Change(); });
  connect(tab_schedule, &QTabWidget::currentChanged, this, [this] { Schedule_Click(); });
  // Enter runs the phase edit only while a phase field has focus.
  set_default_action([this] {
    if (txt_ph_pd->hasFocus() || txt_phase->hasFocus()) cmd_sch_edt_Click();
  });

  // Load.
  lists::fill(this, project_names_, {project_lists::distinct_names(false), {}, {}, {}});
  tab_schedule->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, so the first project is loaded by calling the handler
  // directly.
  if (cmb_proj_name->count() > 0 && cmb_proj_name->currentIndex() < 0) cmb_proj_name->setCurrentIndex(0);
  if (cmb_proj_name->count() > 0) cmb_proj_name_Click();
  relabel_screen(this, txt::kScreenKey);
}

QWidget* Schedule::build_high_level() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tab_high_level"));

  fra_project = new QGroupBox(txt::kSelectProject, page);
  fra_project->setObjectName(QStringLiteral("fra_project"));
  cmb_proj_name = new QComboBox(fra_project);
  cmb_proj_name->setObjectName(QStringLiteral("cmb_proj_name"));
  cmb_proj_name->setEditable(false);
  cmb_proj_name->setMinimumContentsLength(24);
  cmb_proj_name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Created here so the constructor's lists::fill can load project names into it.
  project_names_ = new gui::SqlListModel(main_db().cn(), this);
  lists::use_model(cmb_proj_name, project_names_);
  txt_pd = line_edit("txt_pd", fra_project, true);
  auto* gp = new QGridLayout(fra_project);
  gp->addWidget(label("lbl_proj_name", txt::kProjectName, cmb_proj_name, fra_project), 0, 0);
  gp->addWidget(cmb_proj_name, 0, 1);
  gp->addWidget(label("lbl_pd", txt::kEstimatedPd, txt_pd, fra_project), 1, 0);
  gp->addWidget(txt_pd, 1, 1);

  fra_resources = new QGroupBox(txt::kResources, page);
  fra_resources->setObjectName(QStringLiteral("fra_resources"));
  // Holds at most 4 digits, the same as the max length set below.
  const auto digits = [](QLineEdit* e) {
    // Digits only: the key filter drops other keys, the validator other pasted text.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
  };
  txt_analysts = line_edit("txt_analysts", fra_resources, false, 4);
  txt_pgmrs = line_edit("txt_pgmrs", fra_resources, false, 4);
  digits(txt_analysts);
  digits(txt_pgmrs);
  dt_prj_stdt = new QDateEdit(QDate::currentDate(), fra_resources);
  dt_prj_stdt->setObjectName(QStringLiteral("dt_prj_stdt"));
  dt_prj_stdt->setCalendarPopup(true);
  auto* gr = new QGridLayout(fra_resources);
  gr->addWidget(label("lbl_analysts", txt::kAnalysts, txt_analysts, fra_resources), 0, 0);
  gr->addWidget(txt_analysts, 0, 1);
  gr->addWidget(label("lbl_pgmrs", txt::kProgrammers, txt_pgmrs, fra_resources), 1, 0);
  gr->addWidget(txt_pgmrs, 1, 1);
  gr->addWidget(label("lbl_prj_stdt", txt::kStartDate, dt_prj_stdt, fra_resources), 2, 0);
  gr->addWidget(dt_prj_stdt, 2, 1);

  fra_phase = new QGroupBox(txt::kSchedule, page);
  fra_phase->setObjectName(QStringLiteral("fra_phase"));
  txt_phase = line_edit("txt_phase", fra_phase, true);
  // The effort box has no validator; its text is read with numbers::val when committed.
  txt_ph_pd = line_edit("txt_ph_pd", fra_phase, false, 5);
  // The button's width is tied to its height, so the arrow button stays small.
  cmd_sch_edt = button("cmd_sch_edt", QString(QChar(0x2193)), fra_phase);  // down arrow: into the list
  cmd_sch_edt->setToolTip(txt::kSaveTip);
  cmd_sch_edt->setFixedWidth(cmd_sch_edt->sizeHint().height() + 8);
  cmd_resch = button("cmd_resch", txt::kReschedule, fra_phase);
  auto* gph = new QGridLayout(fra_phase);
  gph->addWidget(label("lbl_phase", txt::kPhase, txt_phase, fra_phase), 0, 0);
  gph->addWidget(txt_phase, 0, 1, 1, 2);
  gph->addWidget(label("lbl_ph_pd", txt::kEffort, txt_ph_pd, fra_phase), 1, 0);
  gph->addWidget(txt_ph_pd, 1, 1);
  gph->addWidget(cmd_sch_edt, 1, 2, Qt::AlignLeft);
  gph->addWidget(cmd_resch, 2, 1, 1, 2, Qt::AlignLeft);

  lvw_sched = report_list("lvw_sched", txt::kPhaseColumns, {750, 2400, 1440, 1440, 1440, 1440}, page);
  lvw_sched->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  lvw_sched->headerItem()->setTextAlignment(4, Qt::AlignCenter);
  lvw_sched->headerItem()->setTextAlignment(5, Qt::AlignCenter);
  // Filtered for Enter and F2; see eventFilter.
  lvw_sched->installEventFilter(this);

  gantt = new GanttChart(page);
  auto* chart_box = new QWidget(page);
  auto* cv = new QVBoxLayout(chart_box);
  cv->setContentsMargins(0, 0, 0, 0);
  cv->addWidget(gantt, 1);
  cmd_save_gantt = button("cmd_save_gantt", txt::kSaveChart, chart_box);
  cv->addWidget(cmd_save_gantt, 0, Qt::AlignRight);
  auto* split = new QSplitter(Qt::Horizontal, page);
  split->setObjectName(QStringLiteral("split_plan"));
  split->setChildrenCollapsible(false);
  split->addWidget(lvw_sched);
  split->addWidget(chart_box);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  // Frame, scrollbar and all column widths together, so the splitter first shows every column; the
  // minimum width lets the user narrow the list further.
  int list_width = 2 * lvw_sched->frameWidth() + lvw_sched->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < lvw_sched->columnCount(); ++c) list_width += lvw_sched->columnWidth(c);
  lvw_sched->setMinimumWidth(ui::twips(this, 3000));
  split->setSizes({list_width, gantt->sizeHint().width()});

  txt_tot_sch_pd = line_edit("txt_tot_sch_pd", page, true);
  // Wide enough for 13 digits.
  txt_tot_sch_pd->setMaximumWidth(txt_tot_sch_pd->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
  cmd_save_sch = button("cmd_save_sch", txt::kSaveSchedule, page);

  auto* top = new QHBoxLayout;
  top->addWidget(fra_project, 2);
  top->addWidget(fra_resources, 1);
  top->addWidget(fra_phase, 2);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(label("lbl_tot_sch_pd", txt::kTotal, txt_tot_sch_pd, page));
  bottom->addWidget(txt_tot_sch_pd);
  bottom->addStretch(1);
  bottom->addWidget(cmd_save_sch);
  auto* v = new QVBoxLayout(page);
  v->addLayout(top);
  v->addWidget(split, 1);
  v->addLayout(bottom);

  // These widgets get the key filter, select-all on focus and the recompute on leaving; see
  // eventFilter.
  for (QWidget* w : std::initializer_list<QWidget*>{txt_analysts, txt_pgmrs, txt_ph_pd, dt_prj_stdt})
    w->installEventFilter(this);
  return page;
}

QWidget* Schedule::build_detailed() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tab_detailed"));
  txt_prjname = line_edit("txt_prjname", page, true);
  lvw_det_sch =
      report_list("lvw_det_sch", txt::kActivityColumns, {750, 3500, 1440, 1440, 1440, 1440, 1440}, page);
  cmd_exp_sch = button("cmd_exp_sch", txt::kExport, page);
  cmd_exp_go = button("cmd_exp_go", txt::kExport, page);
  Drive1 = new QComboBox(page);
  Drive1->setObjectName(QStringLiteral("Drive1"));
  Drive1->setAccessibleName(QStringLiteral("Drive"));
  // Directories and drives only, with no file operations through the view.
  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folders_->setReadOnly(true);
  Dir1 = new QTreeView(page);
  Dir1->setObjectName(QStringLiteral("Dir1"));
  Dir1->setAccessibleName(QStringLiteral("Folder"));
  Dir1->setModel(folders_);
  // Only the name column stays; size, type and date are hidden.
  for (int c = 1; c < folders_->columnCount(); ++c) Dir1->hideColumn(c);
  Dir1->setHeaderHidden(true);
  Dir1->setMinimumHeight(ui::twips(this, 2000));

  auto* head = new QHBoxLayout;
  head->addWidget(label("lbl_prjname", txt::kProjectNameDetailed, txt_prjname, page));
  head->addWidget(txt_prjname, 1);
  auto* choice = new QGridLayout;
  choice->addWidget(cmd_exp_sch, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  choice->addWidget(Drive1, 0, 1);
  choice->addWidget(Dir1, 1, 1);
  choice->addWidget(cmd_exp_go, 0, 2, Qt::AlignLeft | Qt::AlignTop);
  choice->setColumnStretch(1, 1);
  auto* v = new QVBoxLayout(page);
  v->addLayout(head);
  v->addWidget(lvw_det_sch, 3);
  v->addLayout(choice, 1);

  fill_drives();
  // Only the Export button shows until it is clicked.
  show_folder_choice(false);
  return page;
}

// ---- high-level schedule ----

void Schedule::cmb_proj_name_Click() {
  // Declared outside the try so it can be used after the database calls.
  std::optional<sched::store::ScheduleRow> row;
  try {
    const auto project = sched::store::find_project(main_db().cn(), cmb_proj_name->currentText());
    // An unknown name returns early and leaves project_id_ and every field as they were.
    if (!project) return;
    project_id_ = project->id;
    txt_pd->setText(numbers::text(project->pd));
    row = sched::store::load_schedule(main_db().cn(), project_id_);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    return;
  }
  // Without a stored schedule the defaults are derived and saved. With one, each null field leaves
  // the current control text or efforts_ entry in place.
  if (!row) {
    default_plan();
  } else {
    if (row->analysts) txt_analysts->setText(QString::number(*row->analysts));
    if (row->programmers) txt_pgmrs->setText(QString::number(*row->programmers));
    for (int i = 0; i < sched::kPhases; ++i)
      if (row->efforts[i]) efforts_[i] = *row->efforts[i];
    // An invalid stored start falls back to today.
    dt_prj_stdt->setDate(row->start.isValid() ? row->start : QDate::currentDate());
  }
  compute_plan();
}

void Schedule::default_plan() {
  // Defaults come from the estimated effort shown in txt_pd, so it must be filled before this
  // runs.
  efforts_ = sched::default_efforts(numbers::val(txt_pd->text()));
  store_phase_efforts();
  compute_plan();
}

void Schedule::store_phase_efforts() {
  try {
    // A database error is shown but not passed on, so the plan is still recomputed.
    sched::store::store_phase_efforts(main_db().cn(), project_id_, efforts_);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

bool Schedule::load_holidays() {
  try {
    // On failure holidays_ keeps its previous contents; compute_plan goes on either way.
    holidays_ = sched::store::load_holidays(main_db().cn());
    return true;
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    return false;
  }
}

void Schedule::compute_plan() {
  load_holidays();
  // The counts are read from the edit boxes at call time, so the plan reflects the text shown now.
  plan_ = sched::compute_plan(efforts_, numbers::val(txt_analysts->text()), numbers::val(txt_pgmrs->text()),
                              dt_prj_stdt->date(), holidays_);
  show_plan();
}

void Schedule::show_plan() {
  lvw_sched->clear();
  QList<QTreeWidgetItem*> rows;
  // The rows are built first and added in one call.
  for (int i = 0; i < sched::kPhases; ++i) {
    const sched::Phase& p = plan_.phases[i];
    auto* row = new QTreeWidgetItem(QStringList{QString::number(i + 1), QLatin1String(sched::kPhaseTable[i].name),
                                                numbers::text(p.effort), QString::number(p.duration),
                                                short_date(p.start), short_date(p.end)});
    row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(4, Qt::AlignCenter);
    row->setTextAlignment(5, Qt::AlignCenter);
    rows << row;
  }
  lvw_sched->addTopLevelItems(rows);
  txt_tot_sch_pd->setText(numbers::text(plan_.total));
  // today takes its default, the current date.
  gantt->set_plan(plan_, holidays_);
}

void Schedule::lvw_sched_DblClick() {
  const QTreeWidgetItem* row = lvw_sched->currentItem();
  if (!row) return;
  // Columns 1 and 2 hold the phase name and its effort, as show_plan writes them.
  txt_phase->setText(row->text(1));
  txt_ph_pd->setText(row->text(2));
}

void Schedule::cmd_sch_edt_Click() {
  const QString phase = txt_phase->text().trimmed();
  // txt_phase is read-only, so it is filled only by picking a row.
  if (phase.isEmpty()) return;
  if (txt_ph_pd->text().trimmed().isEmpty()) {
    ui::info(this, txt::kEffortEmpty, ui::kAppTitle);
    txt_ph_pd->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The name is matched against kPhaseTable; when nothing matches, efforts_ is unchanged but is
  // still stored and recomputed.
  for (int i = 0; i < sched::kPhases; ++i)
    if (phase == QLatin1String(sched::kPhaseTable[i].name))
      efforts_[i] = static_cast<float>(numbers::val(txt_ph_pd->text()));
  store_phase_efforts();
  compute_plan();
  // Cleared so the next Enter does nothing until another row is picked.
  txt_phase->clear();
  txt_ph_pd->clear();
}

void Schedule::cmd_resch_Click() {
  if (ui::message(this, txt::kRescheduleAsk, ui::kAppTitle, QMessageBox::NoIcon,
                  QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
    default_plan();
}

// Saves the controls' current values and efforts_, and the total as the displayed text.
void Schedule::cmd_save_sch_Click() {
  sched::store::SavedSchedule s;
  s.start = dt_prj_stdt->date();
  s.efforts = efforts_;
  s.analysts = numbers::val(txt_analysts->text());
  s.programmers = numbers::val(txt_pgmrs->text());
  s.total = txt_tot_sch_pd->text();
  try {
    sched::store::save_schedule(main_db().cn(), project_id_, s);
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

void Schedule::cmd_save_gantt_Click() {
  QString name = cmb_proj_name->currentText().trimmed();
  // A slash in the project name would be read as a folder separator.
  name.replace(u'/', u'_');
  // Starts in the export folder when one is chosen, otherwise the home folder.
  const QString start = QDir(export_folder_.isEmpty() ? QDir::homePath() : export_folder_)
                            .filePath(name + QStringLiteral(" - schedule.png"));
  QString path = QFileDialog::getSaveFileName(this, txt::kSaveChart, start, QStringLiteral("PNG images (*.png)"));
  if (path.isEmpty()) return;
  // The suffix is added when missing so the file is written as PNG.
  if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) path += QStringLiteral(".png");
  if (!gantt->save_png(path))
    ui::message(this, txt::kChartNotSaved.arg(QDir::toNativeSeparators(path)), ui::kAppTitle);
}

// ---- detailed schedule ----

void Schedule::Schedule_Click() {
  // Runs on every tab change; only the detailed tab needs the project name copied.
  if (tab_schedule->currentIndex() == 1) txt_prjname->setText(cmb_proj_name->currentText());
  compute_plan();  // the dates as the first tab's controls now hold them
  detailed_plan();
  show_activities();
}

void Schedule::detailed_plan() {
  activities_.clear();
  // Cleared first so a failed build leaves no activities and keeps the message for
  // cmd_exp_go_Click to show.
  template_problem_.clear();
  try {
    activities_ = sched::detailed_plan(plan_, sched::store::load_template(main_db().cn()), txt_analysts->text(),
                                       txt_pgmrs->text(), holidays_);
  } catch (const db::Error& e) {
    template_problem_ = e.text();
    ui::show_error(this, e);
  } catch (const sched::TemplateError& e) {
    template_problem_ = e.text();
    ui::info(this, e.text(), ui::kAppTitle);
  }
}

void Schedule::show_activities() {
  lvw_det_sch->clear();
  QList<QTreeWidgetItem*> rows;
  int n = 0;
  // Rows are numbered from 1 in list order.
  for (const sched::Activity& a : activities_)
    rows << new QTreeWidgetItem(QStringList{QString::number(++n), a.name, QString::number(a.duration),
                                            short_date(a.start), short_date(a.end), a.predecessor, a.resources});
  lvw_det_sch->addTopLevelItems(rows);
}

// ---- export ----

void Schedule::fill_drives() {
  Drive1->clear();
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid()) continue;
    const QString root = v.rootPath();
    const QString name = v.displayName();
    // The item's data holds the root path that the other handlers read; the text adds the display
    // name only when it differs from the root.
    Drive1->addItem(name == root || name.isEmpty() ? QDir::toNativeSeparators(root)
                                                   : QStringLiteral("%1  (%2)").arg(QDir::toNativeSeparators(root), name),
                    root);
  }
  choose_export_folder(QDir::homePath());
}

void Schedule::choose_export_folder(const QString& folder) {
  const QString path = QDir::cleanPath(QDir(folder).absolutePath());
  int best = -1, best_len = -1;
  for (int i = 0; i < Drive1->count(); ++i) {
    const QString root = Drive1->itemData(i).toString();
    // The longest matching root wins: for /home/a/docs with roots / and /home, /home (5
    // characters) beats / (1). A root already ending in a slash, such as /, is used as is.
    const bool under = path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
    if (under && root.size() > best_len) {
      best = i;
      best_len = root.size();
    }
  }
  // A path on no listed drive changes nothing.
  if (best < 0) return;
  Drive1->setCurrentIndex(best);
  const QString root = Drive1->itemData(best).toString();
  folders_->setRootPath(root);
  Dir1->setRootIndex(folders_->index(root));
  const QModelIndex at = folders_->index(path);
  // The folder is taken even when the tree has no index for it; the tree selects it only when it
  // lies below the drive root.
  export_folder_ = path;
  if (at.isValid() && path != root) {
    Dir1->setCurrentIndex(at);
    Dir1->scrollTo(at);
  }
  cmd_exp_go->setEnabled(true);
}

void Schedule::show_folder_choice(bool shown) {
  // The drive list, folder tree and Go button show together, in place of the Export button.
  Drive1->setVisible(shown);
  Dir1->setVisible(shown);
  cmd_exp_go->setVisible(shown);
  cmd_exp_sch->setVisible(!shown);
}

void Schedule::cmd_exp_sch_Click() {
  show_folder_choice(true);
  Dir1->setFocus(Qt::OtherFocusReason);
}

void Schedule::Drive1_Change() {
  const QString root = Drive1->currentData().toString();
  const QStorageInfo volume(root);
  // An empty, unknown or unready drive disables Go until another choice works.
  if (root.isEmpty() || !volume.isValid() || !volume.isReady()) {
    ui::info(this, txt::kWrongDrive, ui::kAppTitle);
    if (Drive1->currentIndex() < 0 && Drive1->count() > 0) Drive1->setCurrentIndex(0);
    cmd_exp_go->setEnabled(false);
    return;
  }
  folders_->setRootPath(root);
  Dir1->setRootIndex(folders_->index(root));
  export_folder_ = root;
  cmd_exp_go->setEnabled(true);
}

void Schedule::Dir1_Change() {
  const QModelIndex at = Dir1->currentIndex();
  // An invalid current index keeps the previous folder.
  if (at.isValid()) export_folder_ = folders_->filePath(at);
}

void Schedule::cmd_exp_go_Click() {
  const QStorageInfo volume(export_folder_);
  // Checks the chosen folder's volume again, since it may have gone since it was picked.
  if (export_folder_.isEmpty() || !volume.isValid() || !volume.isReady()) {
    ui::info(this, txt::kInvalidDrive, ui::kAppTitle);
    return;
  }
  // No activities means the detailed build failed or was never run; the stored problem text is
  // shown.
  if (activities_.empty()) {
    ui::message(this, template_problem_, ui::kAppTitle);
    return;
  }
  const QString target = QDir(export_folder_).filePath(sched::xlsx::file_name(txt_prjname->text()));
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Writes target from the template file in the program folder together with the activity rows.
    sched::xlsx::append_to_copy(app::program_file(txt::kTemplate), target, sched::xlsx::activity_rows(activities_));
    QApplication::restoreOverrideCursor();
  } catch (const sched::xlsx::ExportError& e) {
    // The wait cursor is restored on the error path too.
    QApplication::restoreOverrideCursor();
    ui::message(this, e.text(), ui::kAppTitle);
    return;
  }
  ui::info(this, txt::kCreated + QDir::toNativeSeparators(target), ui::kAppTitle);
  // Back to the Export button once the file is written.
  show_folder_choice(false);
}

// ---- keys and focus ----

bool Schedule::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(o);
  // Key filter for the two count boxes; returning true drops the key.
  if ((box == txt_analysts || box == txt_pgmrs) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    // Keys with no text, such as arrows, pass, and pasted text is left to the validator.
    if (t.isEmpty() || k->matches(QKeySequence::Paste)) return false;  // cursor keys; paste goes to the validator
    if (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    switch (k->key()) {
      case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
      case Qt::Key_Escape: case Qt::Key_Delete: case Qt::Key_Backspace:
        return false;
      default:
        // Any other key passes only when it types a single digit 0 to 9.
        return !(t.size() == 1 && t[0] >= u'0' && t[0] <= u'9');
    }
  }
  if (box && (box == txt_analysts || box == txt_pgmrs || box == txt_ph_pd) && e->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) box->selectAll();
      });
  }
  if ((o == txt_analysts || o == txt_pgmrs || o == dt_prj_stdt) && e->type() == QEvent::FocusOut &&
      leaves_for_own_control(this, static_cast<QWidget*>(o), e)) {
    // The widget gets its own focus-out first so it finishes its handling before the values are
    // read; the event is then consumed so it is not delivered twice.
    o->event(e);
    compute_plan();
    return true;
  }
  // The phase list from the keyboard: Enter or F2 takes the current row as a double click does.
  if (o == lvw_sched && e->type() == QEvent::KeyPress && lvw_sched->currentItem()) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
      lvw_sched_DblClick();
      txt_ph_pd->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  // Everything else goes to the base screen's filter.
  return gui::Screen::eventFilter(o, e);
}
