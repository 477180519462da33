// The open-estimation dialog as a user drives it.
#include <QComboBox>
#include <QGroupBox>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "guitest.h"
#include "shell/screens.h"

namespace {

// Fixture for driving the open-estimation dialog. `list` always points at the List1 view of the
// dialog opened last, so the helpers that use it must follow an open_dialog() call.
class EstimationDialog : public testkit::GuiTest {
 protected:
  // Inserts one project with technique 'TP' and an estimate of 0. Rows go in the order of the
  // calls, and that is the order the dialog's list is expected to show.
  void project(const QString& id, const QString& name) {
    sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, "
        "fqv_ep_estime) values (?, ?, 'TP', 0)",
        {id, name});
  }
  // Opens the dialog through the "tb_open" action and refreshes `list`. Each reopen must go
  // through here, or choose() would work on the view of a dialog that has already closed.
  QWidget* open_dialog() {
    QWidget* d = open("tb_open", "Frm_estimationdialog");
    list = child<QListView>(d, "List1");
    return d;
  }
  // Makes `row` current and then runs pending events, so any slots driven by the selection have
  // run before the test clicks or checks. `row` must be below the model's rowCount.
  void choose(int row) {
    list->setCurrentIndex(list->model()->index(row, 0));
    QApplication::processEvents();
  }
  // Runs events, then forces the posted deferred deletes, then runs events again. This way a
  // dialog closed with deleteLater is really gone before screens::find is asked for it.
  void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  // Returns "(closed)" when no frm_tstpts screen exists, so a missing STU screen shows up as a
  // plain text mismatch instead of a null dereference.
  QString stu_project() {
    QWidget* stu = screens::find("frm_tstpts");
    return stu ? stu->findChild<QComboBox*>("cmb_prjname")->currentText() : QString("(closed)");
  }
  QListView* list = nullptr;
};

TEST_F(EstimationDialog, ListsEveryProjectInTheDatabasesOrder) {
  project("1", "Zeta");
  project("2", "Alpha");
  project("3", "Alpha");
  start();
  QWidget* d = open_dialog();
  EXPECT_EQ(d->windowTitle(), "Open / Copy a Project Estimation");
  // Every project once, duplicates included, unsorted, and no "Add New" entry.
  QStringList names;
  // Reads the display text of each row in model order. With the rows seeded above, this gives
  // Zeta, Alpha, Alpha.
  for (int i = 0; i < list->model()->rowCount(); ++i) names << list->model()->index(i, 0).data().toString();
  EXPECT_EQ(names, QStringList({"Zeta", "Alpha", "Alpha"}));
  EXPECT_EQ(child<QGroupBox>(d, "Frame2")->title(), "Existing Estimates");
  // The window stands at 500, 500 twips, not where the frame would centre it.
  auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
  ASSERT_NE(sub, nullptr);
  // The expected pixels come from the same twips conversion the widget uses, so the test does not
  // depend on the screen's resolution.
  EXPECT_EQ(sub->pos(), QPoint(ui::twips(d, 500), ui::twips(d, 500)));
  EXPECT_EQ(sub->size(), QSize(ui::twips(d, 5430), ui::twips(d, 5325)));
}

TEST_F(EstimationDialog, OkWithoutAChosenProjectAsksForOne) {
  project("1", "");
  start();
  // The first pass presses OK with nothing chosen. The second pass first chooses the only project,
  // whose name is empty. Both passes must be treated as having no project chosen.
  for (bool with_empty_entry : {false, true}) {
    QWidget* d = open_dialog();
    if (with_empty_entry) choose(0);
    clear_boxes();
    child<QPushButton>(d, "cmdok")->click();
    settle();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Please Select/Create a Project");
    EXPECT_EQ(boxes()[0].title, "Project");
    EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
    // After the message, the dialog stays open and focus goes back to the list, ready for another
    // choice.
    EXPECT_EQ(screens::find("Frm_estimationdialog"), d);
    EXPECT_EQ(QApplication::focusWidget(), list);
  }
  EXPECT_EQ(screens::find("frm_tstpts"), nullptr);
}

TEST_F(EstimationDialog, OkOpensTheStuScreenOnTheChosenProject) {
  project("1", "First");
  project("2", "Second");
  project("3", "Third");
  start();
  open_dialog();
  choose(1);
  QTest::keyClick(list, Qt::Key_Return);  // Enter on the list acts as OK
  settle();
  EXPECT_EQ(screens::find("Frm_estimationdialog"), nullptr);
  EXPECT_EQ(stu_project(), "Second");

  // Already open: it comes to the front showing the newly chosen project.
  open_dialog();
  choose(2);
  child<QPushButton>(screens::find("Frm_estimationdialog"), "cmdok")->click();
  settle();
  EXPECT_EQ(stu_project(), "Third");
  // Choosing again while the STU screen is open reuses that screen instead of opening a second
  // one, and it must end up as the active MDI window.
  EXPECT_EQ(frame()->mdi()->activeSubWindow()->widget(), screens::find("frm_tstpts"));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(EstimationDialog, DoubleClickDoesNothingAndCancelOnlyCloses) {
  project("1", "First");
  start();
  QWidget* d = open_dialog();
  choose(0);
  const QRect r = list->visualRect(list->model()->index(0, 0));
  // Double-clicks the centre of the first row, which is already chosen. Neither the dialog nor the
  // STU screen may react to it.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  settle();
  EXPECT_EQ(screens::find("Frm_estimationdialog"), d);
  EXPECT_EQ(screens::find("frm_tstpts"), nullptr);
  child<QPushButton>(d, "cmdcancel")->click();
  settle();
  EXPECT_EQ(screens::find("Frm_estimationdialog"), nullptr);
  EXPECT_EQ(screens::find("frm_tstpts"), nullptr);
}

// Unsaved changes on the open STU screen: No keeps them, Yes opens the chosen project.
TEST_F(EstimationDialog, AsksBeforeReplacingUnsavedChanges) {
  project("1", "First");
  project("2", "Second");
  start();
  open_dialog();
  choose(0);
  child<QPushButton>(screens::find("Frm_estimationdialog"), "cmdok")->click();
  settle();
  ASSERT_EQ(stu_project(), "First");
  auto* productivity = screens::find("frm_tstpts")->findChild<QLineEdit*>("txt_productivity");
  // Typing into the productivity field is what makes the open STU screen count as having unsaved
  // changes.
  retype(productivity, "31");

  for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    open_dialog();
    choose(1);
    // Sets the reply for the next message box. The No pass must leave "First" and the typed 31 in
    // place. The Yes pass loads "Second" and so discards the typed change.
    this->answer(answer);
    clear_boxes();
    child<QPushButton>(screens::find("Frm_estimationdialog"), "cmdok")->click();
    settle();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The estimate on the screen has changes that are not saved. Discard them?");
    EXPECT_EQ(boxes()[0].title, "Zelqua");
    EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(boxes()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(frame()->mdi()->activeSubWindow()->widget(), screens::find("frm_tstpts"));
    if (answer == QMessageBox::No) {
      EXPECT_EQ(stu_project(), "First");
      EXPECT_EQ(productivity->text(), "31");
    } else {
      EXPECT_EQ(stu_project(), "Second");
    }
  }
  // Nothing unsaved: no question.
  open_dialog();
  choose(0);
  clear_boxes();
  child<QPushButton>(screens::find("Frm_estimationdialog"), "cmdok")->click();
  settle();
  // Once "Second" has been loaded through Yes, nothing on the screen is unsaved any more, so going
  // back to "First" asks nothing.
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(stu_project(), "First");
}

}  // namespace
