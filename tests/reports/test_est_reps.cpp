// The estimation reports screen and the report viewer screen, driven through the frame.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <functional>

#include "guitest.h"
#include "refusal.h"
#include "reports/frm_est_reps.h"
#include "reports/frm_estimation_reps.h"
#include "reports/report_viewer.h"
#include "shell/screens.h"

namespace {

const QString kCompany = QStringLiteral("Kestrel Testing Ltd");

class EstReps : public testkit::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    const QDir templates(QStringLiteral(ZELQUA_SOURCE_DIR "/resources/reports"));
    for (const QString& f : templates.entryList({QStringLiteral("*.rpt")}))
      ASSERT_TRUE(QFile::copy(templates.filePath(f), folder() + QLatin1Char('/') + f));
    sql(QStringLiteral("insert into Tqvep_companydetails (fqv_ep_companyname) values (?)"), {kCompany});
    screens::register_screen(QStringLiteral("test_requester"), [] {
      auto* w = new QWidget;
      w->setWindowTitle(requester_title());
      return w;
    });
    start();
  }

  static QString& requester_title() {
    static QString t;
    return t;
  }

  void add_project(const QString& id, const QString& name, const QString& tech = QStringLiteral("TP")) {
    sql(QStringLiteral("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, "
                       "fqv_ep_productivity) values (?, ?, ?, 10)"),
        {id, name, tech});
  }
  // A saved STU estimate: size 120, conversion factor 1.5, effort 9.
  void add_estimate(const QString& id) {
    sql(QStringLiteral("insert into tqvep_tstpts (fqv_ep_project_id, fqv_ep_tech, fqv_ep_size, "
                       "fqv_ep_convfactor, fqv_ep_aptype, fqv_ep_apwt, fqv_ep_utwt, fqv_ut_desc, "
                       "fqv_ep_tools, fqv_ep_vaf, fqv_ep_tstpts, fqv_ep_productivity, fqv_ep_effort) "
                       "values (?, 'TP', 120, 1.5, 'Web Application', 1.2, 0, 'Unit Testing', 0, "
                       "1.1, 198, 22, 9)"),
        {id});
  }

  frm_est_reps* viewer() { return qobject_cast<frm_est_reps*>(screens::find(QStringLiteral("frm_est_reps"))); }
  static QMdiSubWindow* window_of(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

  // Opens a child screen titled `title` and, from it, the viewer.
  frm_est_reps* request_from(const QString& title) {
    requester_title() = title;
    frame()->open_screen(QStringLiteral("test_requester"));
    screens::show_report({title, {}, {}, {}});
    QApplication::processEvents();
    return viewer();
  }
  void close_screen(const QString& key) {
    if (QWidget* w = screens::find(key)) window_of(w)->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  frm_estimation_reps* estimation_reps() {
    return qobject_cast<frm_estimation_reps*>(open(QStringLiteral("mnuestreps"), QStringLiteral("frm_estimation_reps")));
  }
  // Chooses the report type and project as a user would and presses Generate.
  void generate(frm_estimation_reps* s, const QString& type, const QString& project = {}) {
    frame()->mdi()->setActiveSubWindow(window_of(s));
    s->typeofreport->setCurrentIndex(s->typeofreport->findText(type));
    s->typeofreport_Click();
    if (!project.isEmpty()) s->cmb_project->setCurrentIndex(s->cmb_project->findText(project));
    s->cmd_generate->click();
    QApplication::processEvents();
  }

  // The report's text; table cells come one to a line.
  QString shown_text(frm_est_reps* v) {
    const auto* pages = v->rptview1->pages();
    return pages ? pages->text() : QString();
  }
};

// Which template, which database file for which table, which parameters, for every kind that a
// project's technique chooses. The requesting screen carries the project's name as its title.
TEST_F(EstReps, ProjectTechniqueChoosesTemplateTablesAndParameters) {
  const QString M = folder() + QStringLiteral("/kelvash.db");
  using Tables = std::vector<std::pair<int, QString>>;
  struct Case {
    QString tech, file;
    Tables tables;
    QString sub;
    Tables sub_tables;
    const char *p1, *p2, *sub_p1;  // C = company, P = project id, S = project name
  };
  const Case cases[] = {
      {"Function Points", "rpt_fpa.rpt", {{1, M}}, {}, {}, "C", "P", nullptr},
      {"Object Points", "rpt_obj.rpt", {{1, M}}, {}, {}, "C", "P", nullptr},
      {"Use Case Points", "rpt_ucp.rpt", {{1, M}}, {}, {}, "C", "P", nullptr},
      {"Task Based Estimation", "rpt_task.rpt", {{1, M}, {2, M}}, "task_summary", {{1, M}, {2, M}}, "C", "P", "P"},
      {"LOC", "rpt_loc.rpt", {{1, M}, {2, M}}, "Project Summary", {{1, M}}, "C", "P", "P"},
      {"FPAII", "rpt_fpa2.rpt", {{1, M}, {2, M}, {3, M}}, {}, {}, "P", "C", nullptr},
      {"COCOMO-I", "rpt_cocomo.rpt", {{1, M}}, {}, {}, "C", "P", nullptr},
      {"SSU", "rpt_ssu_estimate.rpt", {{1, M}}, "ssu_summary", {}, "C", "S", "S"},
  };
  // Some rows, so that the reports show figures.
  sql(QStringLiteral("insert into Tqvep_task_values (fqv_ep_project_id, fqv_ep_task_name, fqv_ep_phase_name, "
                     "fqv_ep_average) values ('ID-3', 'Plan', 'Planning', 2.5), ('ID-3', 'Run', 'Execution', 4)"));
  sql(QStringLiteral("insert into tqvep_fpamk2 (fqv_ep_proj_id, fqv_ep_trans_name, fqv_ep_etr1, fqv_ep_etr2, "
                     "fqv_ep_idets, fqv_ep_odets) values ('ID-5', 'Add order', 'Order', 'Customer', 10, 5)"));

  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.tech.toStdString());
    const QString id = QStringLiteral("ID-%1").arg(i), name = QStringLiteral("Project of ") + c.tech;
    add_project(id, name, c.tech);
    frm_est_reps* v = request_from(name);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->requesting_title(), name);
    EXPECT_EQ(v->kind(), c.tech);
    EXPECT_EQ(v->project(), id);
    ASSERT_TRUE(v->report());
    EXPECT_EQ(v->report()->file_name(), c.file);
    EXPECT_FALSE(v->report()->prompting());
    auto expect_tables = [](const reports::Report* r, const Tables& want) {
      for (int n : r->table_numbers()) {
        QString file;
        for (const auto& [wn, wf] : want)
          if (wn == n) file = wf;
        EXPECT_EQ(r->table_location(n), file) << "table " << n;
      }
      for (const auto& [wn, wf] : want) EXPECT_FALSE(r->table_name(wn).isEmpty()) << "no table " << wn;
    };
    expect_tables(v->report(), c.tables);
    const auto value = [&](const char* code) {
      return *code == 'C' ? kCompany : *code == 'P' ? id : name;
    };
    EXPECT_EQ(v->report()->parameter(1).toString(), value(c.p1));
    EXPECT_EQ(v->report()->parameter(2).toString(), value(c.p2));
    EXPECT_EQ(v->report()->subreport_names().isEmpty(), c.sub.isEmpty());
    if (!c.sub.isEmpty()) {
      const reports::Report* sub = v->report()->subreport(c.sub);
      ASSERT_TRUE(sub);
      expect_tables(sub, c.sub_tables);
      EXPECT_EQ(sub->parameter(1).toString(), value(c.sub_p1));
    }
    // Every template reads the real schema: the report is shown, without a message.
    EXPECT_TRUE(v->rptview1->isVisible());
    EXPECT_TRUE(box_texts().empty()) << box_texts().front().toStdString();
    EXPECT_TRUE(shown_text(v).contains(name));
    EXPECT_TRUE(shown_text(v).contains(kCompany));
    clear_boxes();
    close_screen(QStringLiteral("frm_est_reps"));
    close_screen(QStringLiteral("test_requester"));
  }
  // A kind outside the table (a "TP" project named like the screen, or no project at all):
  // the viewer stays open and empty.
  add_project(QStringLiteral("TP-1"), QStringLiteral("Plain"));
  for (const QString& title : {QStringLiteral("Plain"), QStringLiteral("Some other screen")}) {
    frm_est_reps* v = request_from(title);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->report(), nullptr);
    EXPECT_FALSE(v->rptview1->isVisible());
    EXPECT_TRUE(boxes().empty());
    close_screen(QStringLiteral("frm_est_reps"));
    close_screen(QStringLiteral("test_requester"));
  }
}

TEST_F(EstReps, FiguresWorkedOutBeforeTheyAreShown) {
  // The task totals come from the sub-report; the Mk II summary is worked out for the project
  // shown: 2 entity references, 10 input and 5 output DETs, productivity 10.
  add_project(QStringLiteral("T1"), QStringLiteral("Tasks"), QStringLiteral("Task Based Estimation"));
  sql(QStringLiteral("insert into Tqvep_task_values (fqv_ep_project_id, fqv_ep_phase_name, fqv_ep_average) "
                     "values ('T1', 'Planning', 2.5), ('T1', 'Execution', 4)"));
  EXPECT_TRUE(shown_text(request_from(QStringLiteral("Tasks"))).contains(QStringLiteral("Total\n2\n6.5")))
      << shown_text(viewer()).toStdString();
  close_screen(QStringLiteral("frm_est_reps"));
  close_screen(QStringLiteral("test_requester"));

  add_project(QStringLiteral("M2"), QStringLiteral("Mark two"), QStringLiteral("FPAII"));
  sql(QStringLiteral("insert into tqvep_fpamk2 (fqv_ep_proj_id, fqv_ep_etr1, fqv_ep_etr2, fqv_ep_idets, "
                     "fqv_ep_odets) values ('M2', 'Order', 'Customer', 10, 5)"));
  const QString text = shown_text(request_from(QStringLiteral("Mark two")));
  EXPECT_TRUE(text.contains(QStringLiteral("Function point index\n6.773"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Effort (PD)\n0.68"))) << text.toStdString();
  close_screen(QStringLiteral("frm_est_reps"));
  close_screen(QStringLiteral("test_requester"));

  // The LOC report's size and effort are the summary's: 1 line at 8 lines a day is 0.125,
  // which rounds to 0.12 (halves to even), as in the summary.
  add_project(QStringLiteral("L1"), QStringLiteral("Lines"), QStringLiteral("LOC"));
  sql(QStringLiteral("update project set fqv_ep_productivity = 8 where fqv_ep_project_id = 'L1'"));
  sql(QStringLiteral("insert into Tqvep_loc (Projid, fqv_ep_exp_loc) values ('L1', 1)"));
  const QString loc = shown_text(request_from(QStringLiteral("Lines")));
  EXPECT_TRUE(loc.contains(QStringLiteral("Expected size (LOC)\n1\nProductivity (LOC/PD)\n8\nEffort (PD)\n0.12")))
      << loc.toStdString();
  close_screen(QStringLiteral("frm_est_reps"));
  close_screen(QStringLiteral("test_requester"));

  // The summary rebuilds the estimation summary first, which also brings each project's
  // estimate up to date with its technique's results; an STU ("TP") project keeps its own.
  sql(QStringLiteral("update project set fqv_ep_estime = 40 where fqv_ep_project_id = 'T1'"));
  add_project(QStringLiteral("S1"), QStringLiteral("Plain STU"));
  sql(QStringLiteral("update project set fqv_ep_estime = 40 where fqv_ep_project_id = 'S1'"));
  const QString summary = shown_text(request_from(QStringLiteral("Estimation Reports")));
  EXPECT_EQ(viewer()->kind(), QStringLiteral("Estimation Summary"));
  EXPECT_TRUE(summary.contains(QStringLiteral("T1\nTasks\nTask Based Estimation\n\n\n6.5"))) << summary.toStdString();
  EXPECT_EQ(value(QStringLiteral("select fqv_ep_estime from project where fqv_ep_project_id = 'T1'")).toDouble(), 6.5);
  EXPECT_EQ(value(QStringLiteral("select fqv_ep_estime from project where fqv_ep_project_id = 'S1'")).toDouble(), 40);
  EXPECT_TRUE(box_texts().empty());
}

// The COCOMO and Mk II reports print the figures the estimation summary works out.
TEST_F(EstReps, ReportFiguresAgreeWithTheSummary) {
  // COCOMO: the effort rounded to 2 decimals, halves to even, as the summary and the project's
  // estimate hold it.
  add_project(QStringLiteral("C1"), QStringLiteral("Cocomo"), QStringLiteral("COCOMO-I"));
  sql(QStringLiteral("insert into Tqvep_cocomo1 (fqv_ep_prjno, fqv_ep_loc, fqv_ep_effort) values ('C1', 1000, 12.345)"));
  const QString cocomo = shown_text(request_from(QStringLiteral("Cocomo")));
  EXPECT_TRUE(cocomo.contains(QStringLiteral("Effort\n12.34\n"))) << cocomo.toStdString();
  EXPECT_FALSE(cocomo.contains(QStringLiteral("12.345")));
  EXPECT_EQ(value(QStringLiteral("select fqv_ep_estime from project where fqv_ep_project_id = 'C1'")).toDouble(), 12.34);
  close_screen(QStringLiteral("frm_est_reps"));
  close_screen(QStringLiteral("test_requester"));

  // Mk II: each transaction has the reference "Order" and one of these; a row's count is what
  // the summary counts, so the rows add up to Ne.
  struct Ref {
    QVariant value;
    int counts;
  };
  const Ref refs[] = {{QStringLiteral("Customer"), 1}, {QStringLiteral(""), 0},     {QStringLiteral("  "), 0},
                      {QStringLiteral("0"), 0},        {QStringLiteral("0.0"), 0},  {QStringLiteral(" -0 "), 0},
                      {QStringLiteral("+.0e3"), 0},    {QStringLiteral("0abc"), 1}, {QStringLiteral("0.0.0"), 1},
                      {QStringLiteral("1e-400"), 1},   {QVariant(), 0}};
  add_project(QStringLiteral("M1"), QStringLiteral("Mark two"), QStringLiteral("FPAII"));
  int ne = 0;
  for (size_t i = 0; i < std::size(refs); ++i) {
    sql(QStringLiteral("insert into tqvep_fpamk2 (fqv_ep_proj_id, fqv_ep_trans_name, fqv_ep_trans_type, fqv_ep_etr1, "
                       "fqv_ep_etr2, fqv_ep_idets, fqv_ep_odets) values ('M1', ?, 'Input', ?, 'Order', 1, 1)"),
        {QStringLiteral("T%1").arg(i), refs[i].value});
    ne += 1 + refs[i].counts;
  }
  const QString mk2 = shown_text(request_from(QStringLiteral("Mark two")));
  EXPECT_EQ(value(QStringLiteral("select fqv_ep_etrs from Report_fpa2")).toInt(), ne);
  EXPECT_TRUE(mk2.contains(QStringLiteral("Entity references (Ne)\n%1\n").arg(ne))) << mk2.toStdString();
  for (size_t i = 0; i < std::size(refs); ++i)
    EXPECT_TRUE(mk2.contains(QStringLiteral("T%1\nInput\n%2\n").arg(i).arg(1 + refs[i].counts)))
        << "reference " << refs[i].value.toString().toStdString() << "\n" << mk2.toStdString();
  // The stored productivity, unmarked.
  EXPECT_TRUE(mk2.contains(QStringLiteral("Productivity\n10\n"))) << mk2.toStdString();
  close_screen(QStringLiteral("frm_est_reps"));
  close_screen(QStringLiteral("test_requester"));

  // Without a stored productivity the effort is worked out at 0.65, and the report says so.
  for (const char* stored : {"null", "0"}) {
    sql(QStringLiteral("update project set fqv_ep_productivity = %1 where fqv_ep_project_id = 'M1'").arg(stored));
    const QString text = shown_text(request_from(QStringLiteral("Mark two")));
    EXPECT_TRUE(text.contains(QStringLiteral("Productivity\n0.65 (default)\n"))) << stored << "\n" << text.toStdString();
    close_screen(QStringLiteral("frm_est_reps"));
    close_screen(QStringLiteral("test_requester"));
  }
  EXPECT_TRUE(box_texts().empty());
}

// Working out the figures fails: the driver's message, and nothing of it is half-written.
TEST_F(EstReps, FiguresThatCannotBeWorkedOutLeaveTheTablesAsTheyWere) {
  add_project(QStringLiteral("M2"), QStringLiteral("Mark two"), QStringLiteral("FPAII"));
  sql(QStringLiteral("insert into Report_fpa2 (fqv_ep_projid, fqv_ep_fpi) values ('OLD', 12)"));
  for (const QString& s : testkit::refusal("before insert on Report_fpa2", {}, "disk full")) sql(s);
  frm_est_reps* v = request_from(QStringLiteral("Mark two"));
  ASSERT_TRUE(v);
  ASSERT_FALSE(boxes().empty());
  EXPECT_TRUE(boxes()[0].text.contains(QStringLiteral("disk full"))) << boxes()[0].text.toStdString();
  EXPECT_EQ(value(QStringLiteral("select count(*) from Report_fpa2 where fqv_ep_projid = 'OLD'")).toInt(), 1);
}

// Print Report on the STU estimation screen: the STU report, from the reports database, with
// the company name and an empty second parameter. A project named like that screen's title
// chooses its own technique's report instead.
TEST_F(EstReps, PrintReportShowsStuReportOrTheProjectNamedLikeTheScreen) {
  add_project(QStringLiteral("A1"), QStringLiteral("Apollo"));
  add_estimate(QStringLiteral("A1"));
  QWidget* stu = open(QStringLiteral("mnutest"), QStringLiteral("frm_tstpts"));
  ASSERT_TRUE(stu);
  ASSERT_TRUE(QMetaObject::invokeMethod(stu, "select_project", Q_ARG(QString, QStringLiteral("Apollo"))));
  child<QPushButton>(stu, QStringLiteral("cmd_rpttstpts"))->click();
  QApplication::processEvents();
  frm_est_reps* v = viewer();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->requesting_title(), QStringLiteral("Deruvode Revu Vaver Estimation"));
  ASSERT_TRUE(v->report());
  EXPECT_EQ(v->report()->file_name(), QStringLiteral("rpt_tstpts.rpt"));
  EXPECT_EQ(v->report()->table_location(1), folder() + QStringLiteral("/kvsreps.db"));
  EXPECT_EQ(v->report()->parameter(1).toString(), kCompany);
  EXPECT_TRUE(v->report()->is_parameter_set(2));
  EXPECT_TRUE(v->report()->parameter(2).toString().isEmpty());
  EXPECT_TRUE(shown_text(v).contains(QStringLiteral("Testing Effort in PD\n\n9")));
  // The report still names the project, from the screen's own.
  EXPECT_EQ(v->report()->parameter(3).toString(), QStringLiteral("A1"));
  EXPECT_TRUE(shown_text(v).contains(QStringLiteral("Project\nApollo\nProject Id\nA1"))) << shown_text(v).toStdString();
  close_screen(QStringLiteral("frm_est_reps"));

  add_project(QStringLiteral("C9"), QStringLiteral("Deruvode Revu Vaver Estimation"), QStringLiteral("COCOMO-I"));
  frame()->mdi()->setActiveSubWindow(window_of(stu));
  child<QPushButton>(stu, QStringLiteral("cmd_rpttstpts"))->setEnabled(true);
  child<QPushButton>(stu, QStringLiteral("cmd_rpttstpts"))->click();
  QApplication::processEvents();
  ASSERT_TRUE(viewer() && viewer()->report());
  EXPECT_EQ(viewer()->report()->file_name(), QStringLiteral("rpt_cocomo.rpt"));
  EXPECT_EQ(viewer()->report()->parameter(2).toString(), QStringLiteral("C9"));
}

// Without the reports database each request says so once and shows no report: Print Report on
// the STU screen, Generate for a project and for the summary.
TEST_F(EstReps, MissingReportsDatabaseOneMessagePerRequest) {
  SQLITE_ONLY();
  add_project(QStringLiteral("A1"), QStringLiteral("Apollo"));
  add_estimate(QStringLiteral("A1"));
  QWidget* stu = open(QStringLiteral("mnutest"), QStringLiteral("frm_tstpts"));
  frm_estimation_reps* reps = estimation_reps();
  ASSERT_TRUE(stu && reps);
  ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("/kvsreps.db")));
  const QString missing =
      QStringLiteral("Data base server may be not running or wrong parameters for user id,password or service");
  const std::pair<const char*, std::function<void()>> requests[] = {
      {"Print Report", [&] {
         frame()->mdi()->setActiveSubWindow(window_of(stu));
         child<QPushButton>(stu, QStringLiteral("cmd_rpttstpts"))->click();
         QApplication::processEvents();
       }},
      {"project report", [&] { generate(reps, frm_estimation_reps::kProjectReport, QStringLiteral("Apollo")); }},
      {"summary", [&] { generate(reps, frm_estimation_reps::kSummary); }},
  };
  for (const auto& [what, request] : requests) {
    SCOPED_TRACE(what);
    clear_boxes();
    request();
    EXPECT_EQ(box_texts(), std::vector<QString>{missing});
    EXPECT_TRUE(!viewer() || !viewer()->rptview1->isVisible());
  }
  EXPECT_FALSE(program_ended());
}

// Generate for a project: its STU lines, its id as parameter 2, a PDF with those lines. A second
// Generate while the viewer is open shows the report now asked for, in front.
TEST_F(EstReps, GenerateShowsTheProjectAskedForAlsoWhenTheViewerIsOpen) {
  add_project(QStringLiteral("X1"), QStringLiteral("Xenon"));
  add_project(QStringLiteral("Y1"), QStringLiteral("Yttrium"));
  add_estimate(QStringLiteral("X1"));
  add_estimate(QStringLiteral("Y1"));
  sql(QStringLiteral("update tqvep_tstpts set fqv_ep_effort = 11 where fqv_ep_project_id = 'Y1'"));
  frm_estimation_reps* s = estimation_reps();
  ASSERT_TRUE(s);

  generate(s, frm_estimation_reps::kProjectReport, QStringLiteral("Xenon"));
  frm_est_reps* v = viewer();
  ASSERT_TRUE(v && v->report());
  EXPECT_EQ(s->prjname, QStringLiteral("Xenon"));
  EXPECT_EQ(v->report()->file_name(), QStringLiteral("rpt_tstpts.rpt"));
  EXPECT_EQ(v->report()->table_location(1), folder() + QStringLiteral("/kvsreps.db"));
  EXPECT_EQ(v->report()->parameter(1).toString(), kCompany);
  EXPECT_EQ(v->report()->parameter(2).toString(), QStringLiteral("X1"));
  EXPECT_EQ(reports_sql(QStringLiteral("select field1 from tqvep_tstptrep order by seq")).next(), true);
  const QString text = shown_text(v);
  for (const char* line : {"Development Size\nTP\n120", "unadjusted Test Points\n\n180", "Tests Included",
                           "Unit Testing\n\n0", "Testing Effort in PD\n\n9", "Xenon"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();

  const QString pdf = folder() + QStringLiteral("/xenon.pdf");
  ASSERT_TRUE(v->rptview1->save_pdf(pdf));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (!pdftotext.isEmpty()) {
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& want : {kCompany, QStringLiteral("Software Test Unit Estimate"), QStringLiteral("Xenon"),
                                QStringLiteral("Development Size"), QStringLiteral("Testing Effort in PD"),
                                QStringLiteral("Page 1 of 1")})
      EXPECT_TRUE(out.contains(want)) << want.toStdString() << "\n" << out.toStdString();
  }

  generate(s, frm_estimation_reps::kProjectReport, QStringLiteral("Yttrium"));
  ASSERT_EQ(viewer(), v);
  EXPECT_EQ(v->report()->parameter(2).toString(), QStringLiteral("Y1"));
  EXPECT_TRUE(shown_text(v).contains(QStringLiteral("Testing Effort in PD\n\n11")));
  EXPECT_FALSE(shown_text(v).contains(QStringLiteral("Xenon")));
  EXPECT_EQ(frame()->mdi()->activeSubWindow(), window_of(v));

  generate(s, frm_estimation_reps::kSummary);
  EXPECT_TRUE(s->prjname.isEmpty());
  EXPECT_EQ(v->kind(), QStringLiteral("Estimation Summary"));
  EXPECT_EQ(v->report()->file_name(), QStringLiteral("rpt_est_summary.rpt"));
  EXPECT_EQ(v->report()->table_location(1), folder() + QStringLiteral("/kelvash.db"));
  EXPECT_FALSE(v->report()->is_parameter_set(1));
  EXPECT_FALSE(v->report()->is_parameter_set(2));
  EXPECT_TRUE(shown_text(v).contains(QStringLiteral("Xenon")) && shown_text(v).contains(QStringLiteral("Yttrium")));
  EXPECT_TRUE(box_texts().empty());
}

// A project's report needs a project with an STU estimate; the summary is shown whatever the
// hidden project list holds, also with no project at all.
TEST_F(EstReps, GenerateStopsWithoutAnEstimateOrAProject) {
  frm_estimation_reps* s = estimation_reps();
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->cmb_project->isVisible());
  generate(s, frm_estimation_reps::kProjectReport);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, QStringLiteral("There is no project to report on. Register a project first."));
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
  EXPECT_EQ(viewer(), nullptr);
  clear_boxes();
  generate(s, frm_estimation_reps::kSummary);
  EXPECT_TRUE(box_texts().empty());
  ASSERT_TRUE(viewer());
  EXPECT_EQ(viewer()->kind(), QStringLiteral("Estimation Summary"));
  close_screen(QStringLiteral("frm_est_reps"));
  close_screen(QStringLiteral("frm_estimation_reps"));

  add_project(QStringLiteral("Z1"), QStringLiteral("Zinc"));
  s = estimation_reps();
  generate(s, frm_estimation_reps::kProjectReport, QStringLiteral("Zinc"));
  ASSERT_EQ(box_texts(), std::vector<QString>{QStringLiteral("Select another Project")});
  EXPECT_EQ(viewer(), nullptr);
  clear_boxes();
  generate(s, frm_estimation_reps::kSummary);
  EXPECT_TRUE(box_texts().empty());
  ASSERT_TRUE(viewer());
  EXPECT_TRUE(shown_text(viewer()).contains(QStringLiteral("Zinc")));
}

// A missing or malformed template: a message naming the file, the viewer stays empty. The
// requesting screen is not maximised, so its title is not in the frame's.
TEST_F(EstReps, TemplateProblemsAreReportedByFileName) {
  const QString file = folder() + QStringLiteral("/rpt_tstpts.rpt");
  struct Case {
    const char* content;  // nullptr: the file is missing
    QString message;
  };
  const Case cases[] = {
      {nullptr, QStringLiteral("The report template %1 was not found.").arg(file)},
      {"[report]\ntitle = STU\nbogus\n[body]\nx\n",
       QStringLiteral("The report template %1 is not valid: line 3: expected a setting").arg(file)},
      {"[table 1 lines]\nselect nothing from tqvep_tstptrep\n[body]\n{{#lines}}x{{/lines}}\n",
       QStringLiteral("The report rpt_tstpts.rpt could not read table 1 (lines) from %1/kvsreps.db").arg(folder())},
  };
  for (const Case& c : cases) {
    QFile::remove(file);
    if (c.content) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    requester_title() = QStringLiteral("Test Points Estimation");
    frame()->open_screen(QStringLiteral("test_requester"));
    window_of(screens::find(QStringLiteral("test_requester")))->showNormal();
    screens::show_report({requester_title(), {}, {}, {}});
    QApplication::processEvents();
    frm_est_reps* v = viewer();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->requesting_title(), QStringLiteral("Test Points Estimation"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.startsWith(c.message)) << boxes()[0].text.toStdString();
    EXPECT_EQ(boxes()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(v->rptview1->pages(), nullptr);
    clear_boxes();
    close_screen(QStringLiteral("frm_est_reps"));
    close_screen(QStringLiteral("test_requester"));
  }
}

}  // namespace

// Enter generates from anywhere on the screen, but Enter that chooses an entry in an open list
// only chooses it: the project is still to be picked.
TEST_F(EstReps, EnterInAnOpenListChoosesWithoutGenerating) {
  add_project(QStringLiteral("A1"), QStringLiteral("Apollo"));
  add_estimate(QStringLiteral("A1"));
  frm_estimation_reps* s = estimation_reps();
  ASSERT_TRUE(s);
  s->typeofreport->setFocus();
  s->typeofreport->showPopup();
  QApplication::processEvents();
  QWidget* list = s->typeofreport->view();
  ASSERT_TRUE(list->isVisible());
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(s->typeofreport->currentText(), frm_estimation_reps::kProjectReport);
  EXPECT_EQ(viewer(), nullptr);
  EXPECT_TRUE(box_texts().empty());

  QTest::keyClick(s->cmb_project, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_NE(viewer(), nullptr);
  EXPECT_EQ(viewer()->project(), QStringLiteral("A1"));
}
