// The project cost estimation screen and its cost report, driven through the frame.
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include "cost/frm_cost_estimation.h"
#include "guitest.h"
#include "refusal.h"
#include "reports/report_viewer.h"

namespace {

using Row = std::tuple<QString, QString, QString, QString, QString>;
using Line = std::tuple<QString, double, double>;  // description, quantity, unit rate

// Fixture for the cost screen. Projects and catalogue items must be inserted before open_screen(),
// because that is where the frame starts and the screen loads its data.
class CostEstimation : public testkit::GuiTest {
 protected:
  void SetUp() override {
    testkit::GuiTest::SetUp();
    // The report template is copied into the test folder, which is where the cost report is
    // expected to be loaded from.
    ASSERT_TRUE(QFile::copy(ZELQUA_SOURCE_DIR "/resources/reports/rpt_costing.rpt", folder() + "/rpt_costing.rpt"));
  }
  // A project whose effort the summary takes from its task averages.
  void tasked(const QString& id, const QString& name, std::initializer_list<double> averages,
              const QVariant& pd_cost = {}) {
    // Creates a task-based project. Its effort is the sum of the inserted averages, so 2.5 and 0.5
    // give 3.
    sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, fqv_ep_pd_cost) "
        "values (?, ?, 'Task Based Estimation', ?)",
        {id, name, pd_cost});
    for (double a : averages)
      sql("insert into tqvep_task_values (fqv_ep_project_id, fqv_ep_average) values (?, ?)", {id, a});
  }
  // A project of the projects page: the summary leaves its estimated effort alone.
  void plain(const QString& id, const QString& name, const QVariant& estime = {}, const QVariant& pd_cost = {}) {
    // Uses technique 'TP', so the effort shown is the stored fqv_ep_estime, and a null estimate
    // shows as 0.
    sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, fqv_ep_estime, "
        "fqv_ep_pd_cost) values (?, ?, 'TP', ?, ?)",
        {id, name, estime, pd_cost});
  }
  // Writes all ten cost, quantity and rate columns, using "" and 0 for unused lines, the same way
  // a saved costing looks. Rows are picked by project name.
  void lines_of(const QString& name, const std::vector<Line>& lines) {
    for (int k = 1; k <= 10; ++k) {
      const bool used = k <= int(lines.size());
      sql(QStringLiteral("update project set fqv_ep_cost%1 = ?, fqv_ep_qt%1 = ?, fqv_ep_utrt%1 = ? "
                         "where fqv_ep_project_name = ?")
              .arg(k),
          {used ? std::get<0>(lines[k - 1]) : QString(""), used ? std::get<1>(lines[k - 1]) : 0.0,
           used ? std::get<2>(lines[k - 1]) : 0.0, name});
    }
  }
  void item(const QString& desc, const QVariant& rate) {
    sql("insert into tqvep_cost_items (fqv_ep_cst_itm_desc, fqv_ep_cst_itm_utrt) values (?, ?)", {desc, rate});
  }
  frm_cost_estimation* open_screen() {
    start();
    clear_boxes();
    // Opens the screen through "mnucost". Clearing the boxes first means only the messages from
    // opening and later actions are counted.
    return qobject_cast<frm_cost_estimation*>(open("mnucost", "frm_cost_estimation"));
  }
  // Returns the five column texts of every list row: number, description, quantity, rate and
  // amount.
  std::vector<Row> rows(frm_cost_estimation* s) {
    std::vector<Row> out;
    for (int i = 0; i < s->lvw_cost->topLevelItemCount(); ++i) {
      auto* it = s->lvw_cost->topLevelItem(i);
      out.emplace_back(it->text(0), it->text(1), it->text(2), it->text(3), it->text(4));
    }
    return out;
  }
  // Emits activated() by hand because setCurrentIndex() alone does not send it, and the screen
  // reacts to activated. A failed ASSERT here leaves only this helper.
  void choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
    QApplication::processEvents();
  }
  // Picking the item loads its rate. The quantity is then typed with focus in its field, and
  // savematl adds the line.
  void add_line(frm_cost_estimation* s, const QString& item, const QString& qty) {
    choose(s->txt_costitem, item);
    focus(s->txt_qty);
    retype(s->txt_qty, qty);
    s->savematl->click();
    QApplication::processEvents();
  }
  void select_row(frm_cost_estimation* s, int index) {
    s->lvw_cost->setCurrentItem(s->lvw_cost->topLevelItem(index));
  }
  QVariant stored(const QString& name, const QString& column) {
    return value("select " + column + " from project where fqv_ep_project_name = ?", {name});
  }
  QVariant printed(const QString& id, const QString& column) {
    return value("select " + column + " from Report_costing where fqv_ep_project_id = ?", {id});
  }
  QString shown_text(frm_cost_estimation* s) {
    // The viewer has no pages before a report has been shown, so an empty text stands for that
    // case.
    const auto* pages = s->RptView->pages();
    return pages ? pages->text() : QString();
  }
};

// Effort is 2.5 + 0.5 = 3. With no stored cost per PD the screen uses 2500, so the cost of effort
// is 7500. With no lines, that is also the total.
TEST_F(CostEstimation, OpensOnTheFirstProjectWithTheEffortOfAFreshSummary) {
  // Registered after the summary was last rebuilt: still found, with its current effort.
  tasked("A", "Alpha", {2.5, 0.5});
  tasked("B", "Beta", {1});
  item("Printer", 150);
  item("Paper", 2.5);
  frm_cost_estimation* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(s->windowTitle(), "Project Cost Estimation");
  EXPECT_EQ(s->Frame1->title(), "Project Cost Estimation");
  EXPECT_EQ(s->cmb_proj_name->currentText(), "Alpha");
  EXPECT_EQ(s->cmb_proj_name->count(), 2);
  EXPECT_EQ(s->txt_pd->text(), "3");
  EXPECT_EQ(s->txt_cost_pd->text(), "2500");
  EXPECT_EQ(s->txt_cost_eff->text(), "7500");
  EXPECT_EQ(s->txt_amt->text(), "7500");
  const auto r = rows(s);
  ASSERT_EQ(r.size(), 10u);
  // A freshly loaded blank line shows its amount as "0", not ".00".
  EXPECT_EQ(r[0], Row("1", "", "", "", "0"));
  EXPECT_EQ(std::get<0>(r[9]), "10");
  EXPECT_EQ(s->txt_costitem->currentText(), "Printer");
  EXPECT_EQ(s->txt_utrt->text(), "150");
  EXPECT_TRUE(s->cmd_prntcost->isEnabled());
  EXPECT_TRUE(s->RptView->isHidden());
  EXPECT_TRUE(s->Cmdrepexit->isHidden());
  EXPECT_EQ(s->lvw_cost->headerItem()->text(1), "Cost item Description");

  // Choosing a catalogue item shows that item's rate.
  choose(s->txt_costitem, "Paper");
  EXPECT_EQ(s->txt_utrt->text(), "2.5");
}

TEST_F(CostEstimation, EffortShownRoundedHalvesToEven) {
  tasked("A", "Low", {10.125}, 100);
  tasked("B", "High", {10.375}, 100);
  plain("C", "None", QVariant(), 100);
  frm_cost_estimation* s = open_screen();
  const struct {
    const char *name, *pd, *cost_eff;
  } cases[] = {{"Low", "10.12", "1012"}, {"High", "10.38", "1038"}, {"None", "0", "0"}};
  for (const auto& c : cases) {
    choose(s->cmb_proj_name, c.name);
    EXPECT_EQ(s->txt_pd->text(), c.pd) << c.name;
    EXPECT_EQ(s->txt_cost_eff->text(), c.cost_eff) << c.name;
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(CostEstimation, LinesAddChangeAndPriceTheProject) {
  // The quote in the project name and the quotes and accents in the item name must survive the SQL
  // round trip.
  tasked("A", "Alpha's Café", {3}, 200);
  item("Printer", 150);
  item("Paper", 0.5);
  item("Encre \"spéciale\" d'or", 7);
  frm_cost_estimation* s = open_screen();
  EXPECT_EQ(s->txt_cost_eff->text(), "600");
  EXPECT_EQ(s->txt_amt->text(), "600");

  add_line(s, "Printer", "2");
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(rows(s)[0], Row("1", "Printer", "2", "150", "300.00"));
  // After an add, every row's amount is shown again in the two-decimal form, which is why blank
  // rows now read ".00".
  EXPECT_EQ(rows(s)[1], Row("2", "", "", "", ".00"));
  EXPECT_EQ(s->txt_amt->text(), "900");
  EXPECT_TRUE(s->txt_qty->text().isEmpty());
  EXPECT_EQ(s->txt_utrt->text(), "150");  // the item's rate comes back
  EXPECT_EQ(s->focusWidget(), s->txt_costitem);

  add_line(s, "Paper", "1");
  add_line(s, "Encre \"spéciale\" d'or", "1");
  add_line(s, "Printer", "4");  // the same item again: one line, the new quantity
  EXPECT_EQ(rows(s)[0], Row("1", "Printer", "4", "150", "600.00"));
  EXPECT_EQ(rows(s)[1], Row("2", "Paper", "1", "0.5", ".50"));
  EXPECT_EQ(std::get<1>(rows(s)[2]), "Encre \"spéciale\" d'or");
  // The total is 3 × 200 + 4 × 150 + 0.5 + 7 = 1207.5.
  EXPECT_EQ(s->txt_amt->text(), "1207.5");

  // Leaving the cost per PD prices the effort anew; the lines stay.
  focus(s->txt_cost_pd);
  retype(s->txt_cost_pd, "250");
  focus(s->txt_qty);
  // Leaving the field prices the effort again: 3 × 250 = 750, and the total becomes 1207.5 − 600 +
  // 750 = 1357.5.
  EXPECT_EQ(s->txt_cost_eff->text(), "750");
  EXPECT_EQ(s->txt_amt->text(), "1357.5");

  s->Command1->click();
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(stored("Alpha's Café", "fqv_ep_pd_cost").toDouble(), 250);
  EXPECT_EQ(stored("Alpha's Café", "fqv_ep_cost1").toString(), "Printer");
  EXPECT_EQ(stored("Alpha's Café", "fqv_ep_qt1").toDouble(), 4);
  EXPECT_EQ(stored("Alpha's Café", "fqv_ep_utrt1").toDouble(), 150);
  EXPECT_EQ(stored("Alpha's Café", "fqv_ep_utrt2").toDouble(), 0.5);
  EXPECT_EQ(stored("Alpha's Café", "fqv_ep_cost3").toString(), "Encre \"spéciale\" d'or");
  const QVariant unused = stored("Alpha's Café", "fqv_ep_cost4");
  // An unused line is saved as an empty text, not as null.
  EXPECT_TRUE(!unused.isNull() && unused.toString().isEmpty());
  EXPECT_EQ(stored("Alpha's Café", "fqv_ep_qt4").toDouble(), 0);
  EXPECT_EQ(stored("Alpha's Café", "fqv_ep_utrt10").toDouble(), 0);
}

TEST_F(CostEstimation, AddingChecksStopAtTheFirstFailure) {
  tasked("A", "Full", {1});
  tasked("B", "Free", {1});
  std::vector<Line> ten;
  for (int k = 1; k <= 10; ++k) ten.emplace_back(QStringLiteral("Item %1").arg(k), 1, 1);
  lines_of("Full", ten);
  lines_of("Free", {{"Ink", 1, 1}});
  // With the catalogue empty, the item check fails before any other check.
  frm_cost_estimation* s = open_screen();  // no cost item in the catalogue

  choose(s->cmb_proj_name, "Free");
  clear_boxes();
  s->txt_qty->setText("2");
  s->txt_utrt->setText("5");
  s->savematl->click();
  EXPECT_EQ(box_texts(), std::vector<QString>{"Cost item Description is blank"});

  item("Item 1", 7);
  item("Ink", 3);
  // Reloads the catalogue so that the items just inserted can be chosen.
  s->fill_costitems();
  const struct {
    const char *project, *item, *qty, *utrt, *message;
    bool qty_focus;
  } more[] = {
      {"Free", "Ink", "", "3", "Quantity is blank", true},
      {"Free", "Ink", ".", "3", "Quantity should be numeric only", true},
      {"Free", "Ink", "2", "", "Unit cost is blank", false},
      {"Full", "Item 1", "2", "7", "You can enter maximum of only ten materials per Category Item", false},
  };
  for (const auto& c : more) {
    choose(s->cmb_proj_name, c.project);
    choose(s->txt_costitem, c.item);
    clear_boxes();
    s->txt_costitem->setFocus();
    s->txt_qty->setText(c.qty);
    s->txt_utrt->setText(c.utrt);
    const auto before = rows(s);
    s->savematl->click();
    ASSERT_EQ(box_texts(), std::vector<QString>{c.message});
    EXPECT_EQ(boxes()[0].title, "Zelqua");
    EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
    // Quantity errors put focus on the quantity field, and the other errors put it on the item
    // box. The rows never change after a refused add.
    EXPECT_EQ(s->focusWidget(), c.qty_focus ? static_cast<QWidget*>(s->txt_qty) : s->txt_costitem) << c.message;
    EXPECT_EQ(rows(s), before);
  }
}

TEST_F(CostEstimation, DeletingALineMovesTheLaterOnesUp) {
  tasked("A", "Alpha", {1}, 10);
  lines_of("Alpha", {{"A", 1, 1}, {"B", 2, 1}, {"C", 3, 1}, {"D", 4, 1}, {"E", 5, 1}});
  frm_cost_estimation* s = open_screen();
  // The lines add up to 1 + 2 + 3 + 4 + 5 = 15, and the effort costs 1 × 10 = 10, giving 25.
  EXPECT_EQ(s->txt_amt->text(), "25");

  select_row(s, 2);
  // On Cancel, the confirmation still shows and so does the reminder to save, but line C stays.
  answer(QMessageBox::Cancel);
  s->Command2->click();
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, "You are Deleting : C");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(boxes()[1].text, "You need to Save project Costing for the changes to take effect");
  EXPECT_EQ(boxes()[1].icon, QMessageBox::Information);
  EXPECT_EQ(std::get<1>(rows(s)[2]), "C");

  clear_boxes();
  select_row(s, 2);
  // With no preset reply, the delete goes ahead. D and E move up and take the numbers of their new
  // positions, and the total drops by 3 to 22.
  s->Command2->click();
  EXPECT_EQ(box_texts().size(), 2u);
  const auto r = rows(s);
  EXPECT_EQ(r[2], Row("3", "D", "4", "1", "4.00"));
  EXPECT_EQ(r[3], Row("4", "E", "5", "1", "5.00"));
  for (int k = 4; k < 10; ++k) EXPECT_EQ(std::get<1>(r[k]), "") << k;
  EXPECT_EQ(s->txt_amt->text(), "22");
  EXPECT_EQ(stored("Alpha", "fqv_ep_cost3").toString(), "C");  // until saved
  s->Command1->click();
  EXPECT_EQ(stored("Alpha", "fqv_ep_cost3").toString(), "D");
  EXPECT_EQ(stored("Alpha", "fqv_ep_cost5").toString(), "");
}

TEST_F(CostEstimation, AWrongProjectNameKeepsTheShownProjectForSaving) {
  tasked("A", "Alpha", {1}, 300);
  tasked("B", "Beta", {1}, 400);
  frm_cost_estimation* s = open_screen();
  // The rename happens after the combo has been filled, so choosing "Beta" no longer finds its
  // project.
  sql("update project set fqv_ep_project_name = 'Gamma' where fqv_ep_project_id = 'B'");  // renamed elsewhere
  choose(s->cmb_proj_name, "Beta");
  EXPECT_EQ(box_texts(), std::vector<QString>{"Wrong Project Name"});
  // The screen goes back to the project it showed before, and a later save still writes to Alpha.
  EXPECT_EQ(s->cmb_proj_name->currentText(), "Alpha");
  EXPECT_EQ(s->txt_cost_pd->text(), "300");

  clear_boxes();
  retype(s->txt_cost_pd, "350");
  s->Command1->click();
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(stored("Alpha", "fqv_ep_pd_cost").toDouble(), 350);
  EXPECT_EQ(stored("Gamma", "fqv_ep_pd_cost").toDouble(), 400);
}

TEST_F(CostEstimation, CostPerPdChecksAndStoredForms) {
  plain("A", "Alpha");
  frm_cost_estimation* s = open_screen();
  // A blank cost per PD stops the save, puts focus back on the field and leaves the stored null as
  // it was.
  retype(s->txt_cost_pd, "");
  s->Command1->click();
  EXPECT_EQ(box_texts(), std::vector<QString>{"Cost Per PD Canot Be Blank...!"});
  EXPECT_EQ(s->focusWidget(), s->txt_cost_pd);
  EXPECT_TRUE(stored("Alpha", "fqv_ep_pd_cost").isNull());

  // Only digits and one point are typed or pasted.
  clear_boxes();
  focus(s->txt_cost_pd);
  type(s->txt_cost_pd, "x.-.");
  // Only the first point survives typing, and the pasted "1e5" is refused entirely.
  EXPECT_EQ(s->txt_cost_pd->text(), ".");
  QApplication::clipboard()->setText("1e5");
  QTest::keySequence(s->txt_cost_pd, QKeySequence::Paste);
  EXPECT_EQ(s->txt_cost_pd->text(), ".");
  s->Command1->click();  // a lone point passes and is stored as 0
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(stored("Alpha", "fqv_ep_pd_cost").toDouble(), 0);
  EXPECT_FALSE(stored("Alpha", "fqv_ep_pd_cost").isNull());

  // Stored 0 shows 2500 again, and saving writes 2500.
  choose(s->cmb_proj_name, "Alpha");
  // A stored 0 is shown as the 2500 default again, so saving now writes 2500.
  EXPECT_EQ(s->txt_cost_pd->text(), "2500");
  s->Command1->click();
  EXPECT_EQ(stored("Alpha", "fqv_ep_pd_cost").toDouble(), 2500);
}

TEST_F(CostEstimation, WithoutProjectsNothingIsSavedAddedOrPrinted) {
  item("Printer", 150);
  frm_cost_estimation* s = open_screen();
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(s->lvw_cost->topLevelItemCount(), 0);
  s->txt_qty->setText("2");
  // With no project, each of the four buttons shows the same message and changes nothing.
  for (QPushButton* b : {s->Command1, s->savematl, s->Command2, s->cmd_prntcost}) {
    clear_boxes();
    b->click();
    EXPECT_EQ(box_texts(), std::vector<QString>{"No project selected"}) << b->objectName().toStdString();
  }
  EXPECT_EQ(s->lvw_cost->topLevelItemCount(), 0);
  EXPECT_EQ(count("Report_costing"), 0);
  EXPECT_TRUE(s->RptView->isHidden());
}

TEST_F(CostEstimation, ADatabaseFailureOnSaveShowsItAndKeepsTheStoredCosting) {
  tasked("A", "Alpha", {1}, 300);
  lines_of("Alpha", {{"Ink", 1, 1}});
  item("Paper", 2);
  frm_cost_estimation* s = open_screen();
  add_line(s, "Paper", "3");
  for (const QString& s : testkit::refusal("before update of fqv_ep_qt2 on project", {}, "costing is locked"))
    sql(s);
  s->Command1->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(boxes()[0].text.contains("costing is locked")) << boxes()[0].text.toStdString();
  EXPECT_EQ(stored("Alpha", "fqv_ep_cost2").toString(), "");
  EXPECT_EQ(stored("Alpha", "fqv_ep_qt1").toDouble(), 1);
}

TEST_F(CostEstimation, CostReportWritesItsRowAndShowsItInTheScreensViewer) {
  sql("insert into Tqvep_companydetails (fqv_ep_companyname) values ('Quality Assurance Ltd')");
  // For P1, the effort is 4 and the cost per PD is 200, so the cost of effort is 800. The single
  // line costs 3 × 50 = 150, making the total 950.
  plain("P1", "Pricing", 4, 200);
  lines_of("Pricing", {{"Paper", 3, 50}});
  plain("P2", "Never Saved", 2.5, 100);
  frm_cost_estimation* s = open_screen();

  s->cmd_prntcost->click();
  EXPECT_EQ(box_texts(), std::vector<QString>{});
  // Printing writes exactly one Report_costing row, for the project on screen.
  EXPECT_EQ(count("Report_costing"), 1);
  EXPECT_EQ(printed("P1", "fqv_ep_amt1").toDouble(), 150);
  for (int k = 2; k <= 10; ++k) EXPECT_EQ(printed("P1", QStringLiteral("fqv_ep_amt%1").arg(k)).toDouble(), 0);
  EXPECT_EQ(printed("P1", "fqv_ep_cost1").toString(), "Paper");
  EXPECT_EQ(printed("P1", "fqv_ep_estime").toDouble(), 4);
  EXPECT_EQ(printed("P1", "fqv_ep_eff_cost").toDouble(), 800);
  EXPECT_EQ(printed("P1", "fqv_ep_tot_cost").toDouble(), 950);

  // The report face.
  EXPECT_TRUE(s->Frame1->isHidden());
  EXPECT_FALSE(s->RptView->isHidden());
  EXPECT_FALSE(s->Cmdrepexit->isHidden());
  ASSERT_NE(s->report(), nullptr);
  EXPECT_EQ(s->report()->file_name(), "rpt_costing.rpt");
  // Parameter 1 carries the company name and parameter 2 the project id, and the report does not
  // prompt for them.
  EXPECT_EQ(s->report()->table_location(1), folder() + "/kelvash.db");
  EXPECT_EQ(s->report()->parameter(1).toString(), "Quality Assurance Ltd");
  EXPECT_EQ(s->report()->parameter(2).toString(), "P1");
  EXPECT_FALSE(s->report()->prompting());
  const QString text = shown_text(s);
  for (const char* want : {"Quality Assurance Ltd", "Pricing", "P1", "Paper", "150.00", "800.00", "950.00"})
    EXPECT_TRUE(text.contains(want)) << want << "\n" << text.toStdString();

  const QString pdf = folder() + "/cost.pdf";
  ASSERT_TRUE(s->RptView->save_pdf(pdf));
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // The PDF text is checked only where a pdftotext program can be found.
  if (!pdftotext.isEmpty()) {
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* want : {"Quality Assurance Ltd", "Project Cost Report", "Paper", "150.00", "950.00", "Page 1 of 1"})
      EXPECT_TRUE(out.contains(want)) << want << "\n" << out.toStdString();
  }

  // Exit: back to the costing face; printing waits for a choice or a save.
  s->Cmdrepexit->click();
  EXPECT_FALSE(s->Frame1->isHidden());
  EXPECT_TRUE(s->RptView->isHidden());
  EXPECT_TRUE(s->Cmdrepexit->isHidden());
  // After leaving the report, printing stays disabled until a project is chosen or the costing is
  // saved.
  EXPECT_FALSE(s->cmd_prntcost->isEnabled());
  EXPECT_EQ(s->report(), nullptr);

  // Printed again after a save: the same row, the saved figures.
  retype(s->txt_cost_pd, "300");
  s->Command1->click();
  EXPECT_TRUE(s->cmd_prntcost->isEnabled());
  s->cmd_prntcost->click();
  s->Cmdrepexit->click();
  EXPECT_EQ(count("Report_costing"), 1);
  // 4 × 300 + 150 = 1350. The count above shows the row was replaced, not added.
  EXPECT_EQ(printed("P1", "fqv_ep_tot_cost").toDouble(), 1350);

  // Never saved: empty lines and total, the cost of effort still priced.
  choose(s->cmb_proj_name, "Never Saved");
  EXPECT_TRUE(s->cmd_prntcost->isEnabled());
  s->cmd_prntcost->click();
  EXPECT_TRUE(printed("P2", "fqv_ep_cost1").isNull());
  EXPECT_TRUE(printed("P2", "fqv_ep_amt1").isNull());
  EXPECT_TRUE(printed("P2", "fqv_ep_tot_cost").isNull());
  // P2 was never saved, so its lines, amounts and total print as null, while its cost of effort,
  // 2.5 × 100 = 250, is still filled in.
  EXPECT_EQ(printed("P2", "fqv_ep_eff_cost").toDouble(), 250);
  EXPECT_TRUE(shown_text(s).contains("250.00"));
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(CostEstimation, ReportWithoutCompanyOrWithAVanishedProject) {
  plain("P1", "Pricing", 1, 10);
  plain("P2", "Other", 1, 10);
  frm_cost_estimation* s = open_screen();

  // A missing template: its message, and the costing face stays.
  QFile::rename(folder() + "/rpt_costing.rpt", folder() + "/away.rpt");
  // With the template missing, the message names the file and the costing face stays in place.
  s->cmd_prntcost->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(boxes()[0].text.contains("rpt_costing.rpt")) << boxes()[0].text.toStdString();
  EXPECT_FALSE(s->Frame1->isHidden());
  EXPECT_TRUE(s->RptView->isHidden());
  QFile::rename(folder() + "/away.rpt", folder() + "/rpt_costing.rpt");

  clear_boxes();
  s->cmd_prntcost->click();
  ASSERT_NE(s->report(), nullptr);
  // Without a company row, parameter 1 is still set, to an empty text.
  EXPECT_TRUE(s->report()->is_parameter_set(1));
  EXPECT_EQ(s->report()->parameter(1).toString(), "");
  s->Cmdrepexit->click();

  choose(s->cmb_proj_name, "Other");
  sql("delete from project where fqv_ep_project_id = 'P2'");
  s->cmd_prntcost->click();
  // When the project has disappeared, printing adds no row and opens no report.
  EXPECT_EQ(box_texts(), std::vector<QString>{"Wrong project Name"});
  EXPECT_EQ(count("Report_costing"), 1);
  EXPECT_EQ(s->report(), nullptr);
  EXPECT_FALSE(s->Frame1->isHidden());
}

}  // namespace
