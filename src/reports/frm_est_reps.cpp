#include "reports/frm_est_reps.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

#include "common/program_folder.h"
#include "gui/ui.h"
#include "data/db.h"
#include "estimation/estimationdata.h"
#include "estimation/fpa2_summary.h"
#include "reports/frm_estimation_reps.h"
#include "reports/report_viewer.h"
#include "shell/MDI_TimeSheet.h"
#include "shell/screens.h"
#include "shell/setlbls.h"
#include "stu/frm_tstpts.h"

namespace {

const QString kTestPoints = QStringLiteral("Test Points Estimation");
const QString kSummary = QStringLiteral("Estimation Summary");
const QString kStuScreenTitle = QStringLiteral("Deruvode Revu Vaver Estimation");
const QString kTask = QStringLiteral("Task Based Estimation");
const QString kFpa2 = QStringLiteral("FPAII");
const QString kSsu = QStringLiteral("SSU");
const QString kLoc = QStringLiteral("LOC");

// What each report kind shows: its template, how many of its tables (and of its sub-report's)
// read a database, and which values its parameters take (for "SSU" the project is its name).
enum class Params { None, CompanyProject, ProjectCompany };
struct Kind {
  QString kind, file;
  int tables;
  bool reports_db;  // its tables read the reports database instead of the main one
  QString sub;      // its sub-report, whose parameter 1 is the project
  int sub_tables;
  Params params;
};
const Kind kKinds[] = {
    {QStringLiteral("Function Points"), QStringLiteral("rpt_fpa.rpt"), 1, false, {}, 0, Params::CompanyProject},
    {QStringLiteral("Object Points"), QStringLiteral("rpt_obj.rpt"), 1, false, {}, 0, Params::CompanyProject},
    {QStringLiteral("Use Case Points"), QStringLiteral("rpt_ucp.rpt"), 1, false, {}, 0, Params::CompanyProject},
    {kTask, QStringLiteral("rpt_task.rpt"), 2, false, QStringLiteral("task_summary"), 2, Params::CompanyProject},
    {kLoc, QStringLiteral("rpt_loc.rpt"), 2, false, QStringLiteral("Project Summary"), 1,
     Params::CompanyProject},
    {kFpa2, QStringLiteral("rpt_fpa2.rpt"), 3, false, {}, 0, Params::ProjectCompany},
    {QStringLiteral("COCOMO-I"), QStringLiteral("rpt_cocomo.rpt"), 1, false, {}, 0, Params::CompanyProject},
    {kTestPoints, QStringLiteral("rpt_tstpts.rpt"), 1, true, {}, 0, Params::CompanyProject},
    {kSummary, QStringLiteral("rpt_est_summary.rpt"), 1, false, {}, 0, Params::None},
    {kSsu, QStringLiteral("rpt_ssu_estimate.rpt"), 1, false, QStringLiteral("ssu_summary"), 0, Params::CompanyProject},
};

const Kind* kind_of(const QString& kind) {
  for (const Kind& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

void set_param(reports::Report* r, int n, const QString& value) {
  r->clear_parameter(n);
  r->set_parameter(n, value);
}

}  // namespace

frm_est_reps::frm_est_reps(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frm_est_reps"));
  setWindowTitle(kTitle);
  rptview1 = new ReportViewer(this);
  rptview1->setObjectName(QStringLiteral("rptview1"));
  rptview1->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rptview1);
  resize(900, 700);
  show_report();
}

frm_est_reps::~frm_est_reps() {
  main_.close();
  reports_.close();
  close_report();
  // The child that is active afterwards is shown maximised.
  if (MDI_TimeSheet* frame = MDI_TimeSheet::instance()) {
    QPointer<QMdiArea> area = frame->mdi();
    QTimer::singleShot(0, area, [area] {
      if (area && area->activeSubWindow()) area->activeSubWindow()->showMaximized();
    });
  }
}

void frm_est_reps::reopen() {
  close_report();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
  show_report();
}

void frm_est_reps::close_report() {
  if (!report_) return;
  report_->discard_saved_data();
  const Kind* k = kind_of(kind_);
  if (reports::Report* sub = k && !k->sub.isEmpty() ? report_->open_subreport(k->sub) : nullptr) {
    sub->clear_parameter(1);
    sub->discard_saved_data();
  }
  rptview1->clear();
  report_.reset();
}

// The title of the child screen that asked for the report: the active child when the viewer
// opens. While it is maximised the frame shows it as "Deruvode Revu Vaver - [T]". A child that
// is not maximised is not in the frame's title (which may name another, maximised child), and
// a relabelled frame title does not have that form: then the child's own title is taken.
QString frm_est_reps::requesting_screen_title() const {
  MDI_TimeSheet* frame = MDI_TimeSheet::instance();
  if (!frame) return {};
  QMdiSubWindow* current = frame->mdi()->currentSubWindow();
  const QString own = current && current->widget() ? current->widget()->windowTitle() : QString();
  if (current && !current->isMaximized()) return own;
  const QString title = frame->windowTitle();
  const QString prefix = MDI_TimeSheet::kTitle + QStringLiteral(" - [");
  if (!title.startsWith(prefix) || !title.endsWith(QLatin1Char(']'))) return own;
  QString t = title.mid(prefix.size());  // from the 24th character, without the last
  t.chop(1);
  return t;
}

void frm_est_reps::open_template(const QString& file) {
  QString error;
  report_ = reports::Report::open(app::program_file(file), &error);
  if (!report_) ui::message(this, error, ui::kAppTitle, QMessageBox::Warning);
}

void frm_est_reps::show_report() {
  kind_.clear();
  project_.clear();
  companyname_.clear();
  main_.open_if_closed();
  reports_.open_if_closed();
  relabel_screen(this, QStringLiteral("est reps"));

  auto* reps = qobject_cast<frm_estimation_reps*>(screens::find(QStringLiteral("frm_estimation_reps")));
  try {
    const QVariant company =
        db::scalar(main_.cn(), QStringLiteral("select fqv_ep_companyname from tqvep_companydetails"));
    companyname_ = company.isNull() ? QString() : company.toString();

    title_ = requesting_screen_title();
    auto find_project = [this](const QString& name, QString* id, QString* tech) {
      QSqlQuery q = db::run(main_.cn(),
                            QStringLiteral("select fqv_ep_project_id, fqv_et_est_tech from project "
                                           "where fqv_ep_project_name=?"),
                            {name});
      if (!q.next()) return false;
      *id = db::text(q, 0);
      *tech = db::text(q, 1);
      return true;
    };
    QString id, tech;
    if (find_project(title_, &id, &tech)) {
      project_ = id;
      kind_ = tech;
    } else if (title_ == kTestPoints || title_ == kStuScreenTitle) {
      kind_ = kTestPoints;
    } else if (title_ == frm_estimation_reps::kTitle) {
      kind_ = kTestPoints;
      project_ = reps ? reps->cmb_project->currentText() : QString();
    }
    if (title_ == frm_estimation_reps::kTitle) {
      const QString prjname = reps ? reps->prjname : QString();
      if (prjname.trimmed().isEmpty()) kind_ = kSummary;
      else if (find_project(prjname, &id, &tech)) project_ = id;
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    return;
  }

  const Kind* kind = kind_of(kind_);
  if (!kind) {
    rptview1->hide();
    return;
  }

  rptview1->setVisible(true);
  // The report tables these templates read are worked out just before they are shown, so
  // that they show the estimates as they are now; each lands whole or not at all. The LOC
  // report takes its size and effort from the summary, worked out as the summary does.
  try {
    if (kind_ == kSummary || kind_ == kLoc) estimationdata(main_, reports_);
    if (kind_ == kFpa2) {
      db::Transaction tx(main_.cn());
      fpa2_summary(main_.cn(), project_);
      tx.commit();
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  if (kind_ == kFpa2) main_.close();
  open_template(kind->file);
  if (!report_) {
    rptview1->hide();
    return;
  }
  reports::Report* r = report_.get();
  reports::Report* sub = nullptr;
  if (!kind->sub.isEmpty()) {
    sub = r->open_subreport(kind->sub);
    if (!sub) {
      ui::message(this, QStringLiteral("The report template %1 has no sub-report \"%2\".").arg(r->path(), kind->sub),
                  ui::kAppTitle, QMessageBox::Warning);
      report_.reset();
      rptview1->hide();
      return;
    }
  }

  // The task report is displayed once as it opens, before its tables and parameters are set.
  if (kind_ == kTask) {
    rptview1->set_source(r);
    rptview1->view_report();
  }
  r->discard_saved_data();
  if (sub) sub->discard_saved_data();
  const QString main_db = app::program_file(db::kMainDatabase);
  for (int n = 1; n <= kind->tables; ++n)
    r->set_table_location(n, kind->reports_db ? app::program_file(db::kReportsDatabase) : main_db);
  for (int n = 1; n <= kind->sub_tables; ++n) sub->set_table_location(n, main_db);
  r->set_prompting(false);
  // The SSU report takes the project's name: the requesting title, or the chosen project.
  const QString project = kind_ != kSsu ? project_
                          : title_ == frm_estimation_reps::kTitle ? (reps ? reps->prjname : QString())
                                                                  : title_;
  if (sub) set_param(sub, 1, project);
  if (kind->params == Params::ProjectCompany) {
    set_param(r, 1, project);
    set_param(r, 2, companyname_);
  } else if (kind->params != Params::None) {
    set_param(r, 1, companyname_);
    set_param(r, 2, project);
  }
  // Printed from the STU screen the project stays empty; the report still names the screen's
  // project, which it takes from parameter 3.
  if (kind_ == kTestPoints && project_.isEmpty())
    if (auto* stu = qobject_cast<frm_tstpts*>(screens::find(QStringLiteral("frm_tstpts"))))
      set_param(r, 3, stu->current_project_id());
  rptview1->set_source(r);
  rptview1->view_report();
}
