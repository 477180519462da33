#include "reports/frm_est_reps.h"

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
#include "estimation/techniques.h"
#include "reports/frm_estimation_reps.h"
#include "reports/report_viewer.h"
#include "shell/MDI_TimeSheet.h"
#include "shell/screens.h"
#include "shell/setlbls.h"

namespace {

const QString kTestPoints = QStringLiteral("Test Points Estimation");
const QString kSummary = QStringLiteral("Estimation Summary");
const QString kStuScreenTitle = QStringLiteral("Deruvode Revu Vaver Estimation");

using estimation::Params;
using estimation::ReportTemplate;

// The reports of the two kinds that are not techniques; each technique names its own.
const ReportTemplate kTestPointsReport{QStringLiteral("rpt_tstpts.rpt"), 1, true, {}, 0, Params::CompanyProject};
const ReportTemplate kSummaryReport{QStringLiteral("rpt_est_summary.rpt"), 1, false, {}, 0, Params::None, true};

const ReportTemplate* report_of(const QString& kind) {
  if (kind == kTestPoints) return &kTestPointsReport;
  if (kind == kSummary) return &kSummaryReport;
  const estimation::Technique* t = estimation::technique(kind);
  return t && !t->report.file.isEmpty() ? &t->report : nullptr;
}

bool is(const QString& kind, estimation::Summary summary) {
  const estimation::Technique* t = estimation::technique(kind);
  return t && t->summary == summary;
}

void set_param(reports::Report* r, int n, const QString& value) {
  r->clear_parameter(n);
  r->set_parameter(n, value);
}

}  // namespace

frm_est_reps::frm_est_reps(QWidget* parent) : gui::Screen(QStringLiteral("frm_est_reps"), None, parent) {
  setWindowTitle(kTitle);
  rptview1 = new ReportViewer(this);
  rptview1->setObjectName(QStringLiteral("rptview1"));
  rptview1->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rptview1);
  resize(900, 700);
}

frm_est_reps::~frm_est_reps() {
  close_report();
  // The child that is active afterwards is shown maximised.
  if (MDI_TimeSheet* frame = MDI_TimeSheet::instance()) {
    QPointer<QMdiArea> area = frame->mdi();
    QTimer::singleShot(0, area, [area] {
      if (area && area->activeSubWindow()) area->activeSubWindow()->showMaximized();
    });
  }
}

void frm_est_reps::close_report() {
  if (!report_) return;
  report_->discard_saved_data();
  const ReportTemplate* k = report_of(kind_);
  if (reports::Report* sub = k && !k->sub.isEmpty() ? report_->open_subreport(k->sub) : nullptr) {
    sub->clear_parameter(1);
    sub->discard_saved_data();
  }
  rptview1->clear();
  report_.reset();
}

void frm_est_reps::open_template(const QString& file) {
  QString error;
  report_ = reports::Report::open(app::program_file(file), &error);
  if (!report_) ui::message(this, error, ui::kAppTitle, QMessageBox::Warning);
}

void frm_est_reps::show_report(const gui::ReportRequest& request) {
  close_report();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
  kind_.clear();
  project_.clear();
  companyname_.clear();
  // A database that cannot be opened has been reported once already.
  if (!main_db().open_if_closed()) {
    rptview1->hide();
    return;
  }
  const bool reports_open = reports_db().open_if_closed();
  relabel_screen(this, QStringLiteral("est reps"));

  // The estimation reports screen asks for a project's report with a project chosen; the
  // summary takes none.
  const bool from_reps = request.title == frm_estimation_reps::kTitle;
  const QString prjname = from_reps && request.kind != frm_estimation_reps::kSummary ? request.project
                                                                                    : QString();
  try {
    const QVariant company =
        db::scalar(main_db().cn(), QStringLiteral("select fqv_ep_companyname from tqvep_companydetails"));
    companyname_ = company.isNull() ? QString() : company.toString();

    title_ = request.title;
    auto find_project = [this](const QString& name, QString* id, QString* tech) {
      QSqlQuery q = db::run(main_db().cn(),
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
      project_ = request.project;
    }
    if (from_reps) {
      if (prjname.trimmed().isEmpty()) kind_ = kSummary;
      else if (find_project(prjname, &id, &tech)) project_ = id;
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
    return;
  }

  const ReportTemplate* kind = report_of(kind_);
  if (!kind) {
    rptview1->hide();
    return;
  }

  if (!reports_open && (kind->reports_db || kind_ == kSummary || is(kind_, estimation::Summary::Loc))) {
    rptview1->hide();
    return;
  }
  rptview1->setVisible(true);
  // The report tables these templates read are worked out just before they are shown, so
  // that they show the estimates as they are now; each lands whole or not at all. The LOC
  // and COCOMO reports take their figures from the summary, so that the two agree.
  try {
    if (kind->summary_figures) estimationdata(main_db(), reports_db());
    if (is(kind_, estimation::Summary::MkII)) {
      db::Transaction tx(main_db().cn());
      fpa2_summary(main_db().cn(), project_);
      tx.commit();
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  if (is(kind_, estimation::Summary::MkII)) main_db().close();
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
  if (is(kind_, estimation::Summary::TaskSum)) {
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
  const QString project = !is(kind_, estimation::Summary::Ssu) ? project_
                          : from_reps                           ? prjname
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
  if (kind_ == kTestPoints && project_.isEmpty() && !request.project_id.isEmpty())
    set_param(r, 3, request.project_id);
  rptview1->set_source(r);
  rptview1->view_report();
}
