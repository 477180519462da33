// Copying an estimate on the copy screen, as a user drives it.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include "copy/technique_copy.h"
#include "guitest.h"
#include "refusal.h"
#include "shell/screens.h"

namespace {

// The message shown when the source cannot be copied; the tests below compare it verbatim.
const QString kNotCopied =
    "Project not copied - either the selected existing project is empty or not existing";

class CopyScreen : public testkit::GuiTest {
 protected:
  // Every project gets fixed dates and leader, PM and GL names derived from its id, so a test can
  // tell which row's values reached the screen.
  void project(const QString& id, const QString& name, const QString& tech, QVariant estime,
               const QString& type = "TP") {
    sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_ep_project_type, "
        "fqv_ep_project_incharge, fqv_et_pm, fqv_et_gl, fqv_ep_project_start_date, "
        "fqv_ep_project_end_date, fqv_et_est_tech, fqv_ep_estime) "
        "values (?, ?, ?, ?, 'pm of ' || ?, 'gl of ' || ?, '2024-01-15', '2024-03-31', ?, ?)",
        {id, name, type, "lead of " + id, id, id, tech, estime});
  }
  // Sets all 37 estimate columns of a project to distinct values.
  void estimate(const QString& id) {
    // Cost columns and the product type take text tagged with the id, and the others take 1.25,
    // 2.25 and so on in column order, so any swapped column shows up.
    int n = 1;
    for (const QString& c : techcopy::estimate_columns())
      sql(QStringLiteral("update project set %1 = ? where fqv_ep_project_id = ?").arg(c),
          {c.startsWith("fqv_ep_cost") || c == "fqv_ep_prod_type" ? QVariant(c + "-" + id)
                                                                  : QVariant(n++ + 0.25),
           id});
  }
  // Reads the estimate columns in the order of techcopy::estimate_columns, with null shown as
  // "null"; an absent project gives an empty list.
  QStringList estimate_of(const QString& id) {
    QSqlQuery q = sql(QStringLiteral("select %1 from project where fqv_ep_project_id = ?")
                          .arg(techcopy::estimate_columns().join(",")),
                      {id});
    QStringList out;
    if (q.next())
      for (int i = 0; i < techcopy::estimate_columns().size(); ++i)
        out << (q.value(i).isNull() ? "null" : q.value(i).toString());
    return out;
  }
  // Opens the copy screen from its toolbar entry and keeps its two project lists.
  QWidget* open_screen() {
    screen = open("tb_estimation", "Frm_AddNew_Project");
    targets = child<QComboBox>(screen, "txt_new_prjname");
    sources = child<QComboBox>(screen, "cmb_ext_prjname");
    return screen;
  }
  QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
  QString text(const char* name) { return child<QLineEdit>(screen, name)->text(); }
  // Starts with no recorded boxes, so the checks see only this Save's boxes, then runs deferred
  // deletes so a closed screen is gone from the registry.
  void save() {
    clear_boxes();
    child<QPushButton>(screen, "cmd_ext_ok")->click();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Counts the rows this project has in tqvet_rp_effcmp.
  int effcmp(const QString& id) {
    return value("select count(*) from tqvet_rp_effcmp where fqvet_prjid = ?", {id}).toInt();
  }

  QWidget* screen = nullptr;
  QComboBox *targets = nullptr, *sources = nullptr;
};

TEST_F(CopyScreen, OffersTargetsWithoutEstimateAndOtherSourcesOfTheirTechnique) {
  // Only L2 and L3, whose estimate is 0 or null, become targets; L1, L4 and T1 already have an
  // estimate.
  project("L1", "loc done", "LOC", 5, "SDP");
  project("L2", "new loc", "LOC", 0);
  project("L3", "Also new", "LOC", QVariant());
  sql("update project set fqv_ep_project_start_date = null, fqv_ep_project_end_date = null "
      "where fqv_ep_project_id = 'L3'");
  project("L4", "another", "loc", 2);  // technique matched ignoring case in the query
  project("T1", "tp done", "TP", 3);
  // Only active employees of each group are offered: Ann as leader and Cid as manager.
  sql("insert into emptable (ename, empgroup, status) values ('Ann', 'Project Leader', 'A'), "
      "('Bob', 'Project Leader', 'D'), ('Cid', 'Project Manager', 'A'), ('Dee', 'Group Leader', 'A')");
  start();
  open_screen();
  EXPECT_EQ(screen->windowTitle(), "Copy from an existing Estimate");
  // The targets are not sorted: "new loc" comes before "Also new".
  EXPECT_EQ(items(targets), QStringList({"new loc", "Also new"}));
  EXPECT_EQ(targets->currentText(), "new loc");
  EXPECT_EQ(text("txt_new_prjid"), "L2");
  EXPECT_EQ(text("cmb_ext_tech"), "LOC");
  EXPECT_EQ(child<QDateEdit>(screen, "DTPicker5")->date(), QDate(2024, 1, 15));
  EXPECT_EQ(child<QDateEdit>(screen, "DTPicker6")->date(), QDate(2024, 3, 31));
  // The target itself is never offered; the others are sorted by name.
  EXPECT_EQ(items(sources), QStringList({"Also new", "another", "loc done"}));
  // The first source is preselected and its id is shown.
  EXPECT_EQ(text("Txt_ext_prjid"), "L3");

  // Setting the index alone does not run the handler; emitting activated does what a user's pick
  // does.
  sources->setCurrentIndex(2);
  emit sources->activated(2);
  EXPECT_EQ(text("Txt_ext_prjid"), "L1");
  EXPECT_EQ(text("cmb_ext_prjtype"), "SDP");

  auto* leader = child<QComboBox>(screen, "cmb_cprjin");
  EXPECT_EQ(items(leader), QStringList({"Ann"}));
  EXPECT_EQ(items(child<QComboBox>(screen, "cmb_cPM")), QStringList({"Cid"}));
  // The leader box shows the target's own incharge, which is not among the active leaders, and it
  // cannot be edited.
  EXPECT_EQ(leader->currentText(), "lead of L2");
  EXPECT_FALSE(leader->isEnabled());

  // Switching to another window and back returns to the first entries.
  targets->setCurrentIndex(1);
  // L3 has no dates, so both pickers fall back to today.
  emit targets->activated(1);
  EXPECT_EQ(text("txt_new_prjid"), "L3");
  // Missing dates show today, not the dates of the target shown before.
  EXPECT_EQ(child<QDateEdit>(screen, "DTPicker5")->date(), QDate::currentDate());
  EXPECT_EQ(child<QDateEdit>(screen, "DTPicker6")->date(), QDate::currentDate());
  open("tb_open", "Frm_estimationdialog");
  open("tb_estimation", "Frm_AddNew_Project");
  EXPECT_EQ(targets->currentText(), "new loc");
  EXPECT_EQ(text("Txt_ext_prjid"), "L3");
  // The screen's parent window is maximized.
  EXPECT_TRUE(screen->parentWidget()->isMaximized());
}

TEST_F(CopyScreen, SaveCopiesTheEstimateAndTheTechniqueRows) {
  // The LOC source has two module rows in Tqvep_loc, and the target's estimate of 0 makes it a
  // target.
  project("SRC", "Source", "LOC", 12.5);
  estimate("SRC");
  sql("insert into Tqvep_loc (Projid, fqv_ep_mod_name, fqv_ep_exp_loc) values "
      "('SRC', 'a', 100), ('SRC', 'b', 200)");
  project("TGT", "Target", "LOC", 0, "SDP");
  start();
  open_screen();
  ASSERT_EQ(text("Txt_ext_prjid"), "SRC");
  // Dates and leaders typed here never reach the database.
  child<QDateEdit>(screen, "DTPicker5")->setDate(QDate(2030, 1, 1));
  save();
  // Success shows exactly one information box and closes the screen.
  ASSERT_EQ(box_texts(), std::vector<QString>({"Project saved"}));
  EXPECT_EQ(boxes()[0].title, "Information");
  EXPECT_EQ(screens::find("Frm_AddNew_Project"), nullptr);

  // Every estimate column matches the source, while the target keeps its own name, type, start
  // date and leader rather than the typed 2030 date.
  EXPECT_EQ(estimate_of("TGT"), estimate_of("SRC"));
  QSqlQuery own = sql("select fqv_ep_project_name, fqv_ep_project_type, fqv_ep_project_start_date, "
                      "fqv_ep_project_incharge, fqv_et_est_tech from project where fqv_ep_project_id = 'TGT'");
  ASSERT_TRUE(own.next());
  EXPECT_EQ(own.value(0).toString(), "Target");
  EXPECT_EQ(own.value(1).toString(), "SDP");
  EXPECT_EQ(own.value(2).toString(), "2024-01-15");
  EXPECT_EQ(own.value(3).toString(), "lead of TGT");
  // Module rows are copied in the source's seq order.
  QSqlQuery modules = sql("select fqv_ep_mod_name from Tqvep_loc where Projid = 'TGT' order by seq");
  QStringList names;
  while (modules.next()) names << modules.value(0).toString();
  EXPECT_EQ(names, QStringList({"a", "b"}));
  // A single comparison record is written for the target.
  EXPECT_EQ(effcmp("TGT"), 1);

  // The target now has an estimate and is no longer offered.
  open_screen();
  EXPECT_EQ(targets->count(), 0);
}

// Projects may share a name: each entry copies from and into the row it was listed for.
TEST_F(CopyScreen, SameNamedProjectsAreTakenByTheirOwnRows) {
  project("E1", "Dup", "LOC", 5);  // has an estimate, so it is no target
  project("E2", "Dup", "LOC", 0);
  project("S0", "Src", "TP", 1);  // the same name in another technique, registered first
  project("S1", "Src", "LOC", 8, "SDP");
  estimate("S1");
  // E1's estimate is captured to prove that it stays unchanged.
  const QStringList first = estimate_of("E1");
  start();
  open_screen();
  // Only E2 of the two Dup projects is a target, and only the LOC project named Src is a source.
  EXPECT_EQ(items(targets), QStringList({"Dup"}));
  EXPECT_EQ(text("txt_new_prjid"), "E2");
  EXPECT_EQ(items(sources), QStringList({"Src"}));
  // The source id is S1, not S0, even though S0 was inserted first.
  EXPECT_EQ(text("Txt_ext_prjid"), "S1");
  EXPECT_EQ(text("cmb_ext_tech"), "LOC");
  EXPECT_EQ(text("cmb_ext_prjtype"), "SDP");
  save();
  ASSERT_EQ(box_texts(), std::vector<QString>({"Project saved"}));
  EXPECT_EQ(estimate_of("E2"), estimate_of("S1"));
  EXPECT_EQ(estimate_of("E1"), first);
}

TEST_F(CopyScreen, TpProjectsCopyOnlyTheProjectColumns) {
  // Both projects are TP and nothing but their project columns is compared.
  project("SRC", "Source", "TP", 4);
  estimate("SRC");
  project("TGT", "Target", "TP", QVariant());
  start();
  open_screen();
  save();
  EXPECT_EQ(box_texts(), std::vector<QString>({"Project saved"}));
  EXPECT_EQ(estimate_of("TGT"), estimate_of("SRC"));
}

TEST_F(CopyScreen, SaveRefusals) {
  // No target at all: nothing is written.
  project("A", "Estimated", "LOC", 3);
  start();
  open_screen();
  // With no target, the technique box is empty and the dates default to today and thirty days on.
  EXPECT_EQ(targets->count(), 0);
  EXPECT_EQ(text("cmb_ext_tech"), "");
  EXPECT_EQ(child<QDateEdit>(screen, "DTPicker5")->date(), QDate::currentDate());
  EXPECT_EQ(child<QDateEdit>(screen, "DTPicker6")->date(), QDate::currentDate().addDays(30));
  for (const char* source_date : {"DTPicker3", "DTPicker4"})
    EXPECT_EQ(child<QDateEdit>(screen, source_date)->date(), QDate::currentDate());
  // Saving with no target shows one information box and records nothing in tqvet_rp_effcmp.
  save();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Enter the New Project Name");
  EXPECT_EQ(boxes()[0].title, "Information");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
  EXPECT_EQ(count("tqvet_rp_effcmp"), 0);
  // Cancel closes the screen; running deferred deletes lets the registry stop finding it.
  child<QPushButton>(screen, "cmd_ext_cancel")->click();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(screens::find("Frm_AddNew_Project"), nullptr);

  // A target whose technique no other project shares: no source, but the target is recorded
  // on every Save.
  project("B", "Lonely", "COCOMO-I", 0);
  open_screen();
  EXPECT_EQ(targets->currentText(), "Lonely");
  // No other COCOMO-I project exists, so no source is listed and no source id is shown.
  EXPECT_EQ(sources->count(), 0);
  EXPECT_EQ(text("Txt_ext_prjid"), "");
  // Each Save shows the not-copied box, adds one record for the target, leaves the screen open and
  // leaves the target's estimate at 0.
  for (int i = 1; i <= 2; ++i) {
    save();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, kNotCopied);
    EXPECT_EQ(boxes()[0].title, "Zelqua");
    EXPECT_EQ(effcmp("B"), i);
  }
  EXPECT_NE(screens::find("Frm_AddNew_Project"), nullptr);
  EXPECT_EQ(value("select fqv_ep_estime from project where fqv_ep_project_id = 'B'").toDouble(), 0);
}

TEST_F(CopyScreen, AnInterruptedCopyLeavesNoPartOfTheEstimate) {
  // The FPAII source has rows in three technique tables, so the copy must write several tables
  // before tqvep_tcaf.
  project("SRC", "Source", "FPAII", 7);
  estimate("SRC");
  sql("insert into tqvep_fpamk2 (fqv_ep_proj_id, fqv_ep_etr1, fqv_ep_idets) values ('SRC', 'x', 3)");
  sql("insert into Report_fpa2 (fqv_ep_projid, fqv_ep_fpi) values ('SRC', 9)");
  sql("insert into tqvep_tcaf (fqv_ep_projectid, fqv_ep_docs) values ('SRC', 2)");
  project("TGT", "Target", "FPAII", 0);
  // Inserts into tqvep_tcaf are made to fail with "disk full", so the copy stops part way.
  for (const QString& s : testkit::refusal("before insert on tqvep_tcaf", {}, "disk full")) sql(s);
  const QStringList before = estimate_of("TGT");
  start();
  open_screen();
  save();
  ASSERT_EQ(boxes().size(), 1u);
  // The database error appears in one box and the screen stays open.
  EXPECT_TRUE(boxes()[0].text.contains("disk full")) << boxes()[0].text.toStdString();
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  EXPECT_NE(screens::find("Frm_AddNew_Project"), nullptr);
  // The target's estimate columns and its rows in the other technique tables are as before, so
  // none of the partial copy remains.
  EXPECT_EQ(estimate_of("TGT"), before);
  EXPECT_EQ(value("select count(*) from tqvep_fpamk2 where fqv_ep_proj_id = 'TGT'").toInt(), 0);
  EXPECT_EQ(value("select count(*) from Report_fpa2 where fqv_ep_projid = 'TGT'").toInt(), 0);
  EXPECT_EQ(effcmp("TGT"), 1);  // recorded before the copy, and kept
}

TEST_F(CopyScreen, TargetListTakesOnlyNameCharactersFromTheKeyboard) {
  project("1", "alpha", "LOC", 0);
  // A name starting with % is listed but cannot be reached by typing %.
  project("2", "%pct", "LOC", 0);
  project("3", "beta", "LOC", 0);
  start();
  open_screen();
  ASSERT_EQ(targets->currentText(), "alpha");
  focus(targets);
  // The % key is ignored and the selection stays on alpha.
  type(targets, "%");
  EXPECT_EQ(targets->currentText(), "alpha");
  // A letter jumps to the first name that starts with it.
  type(targets, "b");
  EXPECT_EQ(targets->currentText(), "beta");
  EXPECT_EQ(text("txt_new_prjid"), "3");  // picking by letter runs the target selection
}

}  // namespace
