// The STU estimation screen, driven through the frame as a user would.
#include "guitest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <functional>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "shell/screens.h"
#include "stu/frm_tstpts.h"

namespace {

using Row = std::tuple<QString, QString, QString>;

class StuScreen : public testkit::GuiTest {
 protected:
  // Each project gets the technique "TP" and a size of 100 unless another size is given.
  void project(const QString& id, const QString& name, const QVariant& size = 100) {
    sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, fqv_ep_est_size) "
        "values (?, ?, 'TP', ?)",
        {id, name, size});
  }
  // Starts the frame, clears any start-up boxes, and opens the screen from its menu entry. The
  // cast yields null if the opened widget is not a frm_tstpts.
  frm_tstpts* open_screen() {
    start();
    clear_boxes();
    return qobject_cast<frm_tstpts*>(open("mnutest", "frm_tstpts"));
  }
  // Reads the number, name and weight columns of every row of the test list.
  std::vector<Row> rows(frm_tstpts* s) {
    std::vector<Row> out;
    for (int i = 0; i < s->tstlist->topLevelItemCount(); ++i) {
      auto* it = s->tstlist->topLevelItem(i);
      out.emplace_back(it->text(0), it->text(1), it->text(2));
    }
    return out;
  }
  // Clicks the centre of the row's rectangle on the viewport, optionally double-clicks it, and
  // processes events so the screen's handlers run.
  void click_row(frm_tstpts* s, int index, bool twice = false) {
    QTreeWidgetItem* it = s->tstlist->topLevelItem(index);
    const QPoint p = s->tstlist->visualItemRect(it).center();
    QTest::mouseClick(s->tstlist->viewport(), Qt::LeftButton, {}, p);
    if (twice) QTest::mouseDClick(s->tstlist->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
  }
  // setCurrentIndex alone does not emit activated, which Qt emits only for user choices. The
  // signal is emitted here by hand to act like a user picking the entry.
  void choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
  // Reads one column of the saved estimate for a project id; the column name is put into the query
  // text.
  QVariant saved(const QString& id, const QString& column) {
    return value("select " + column + " from tqvep_tstpts where fqv_ep_project_id = ?", {id});
  }
};

TEST_F(StuScreen, OpensOnTheFirstProjectOfTheSortedListWithItsEstimate) {
  project("B", "beta", 40);
  project("A", "Alpha", 120);
  // A saved estimate for A whose size, 999, differs from the project's size of 120.
  sql("insert into tqvep_tstpts (fqv_ep_project_id, fqv_ep_size, fqv_ep_convfactor, fqv_ep_aptype, "
      "fqv_ep_apwt, fqv_ep_lang, fqv_ep_langwt, fqv_ut_desc, fqv_ep_utwt, fqv_it_desc, fqv_ep_itwt, "
      "fqv_ep_tools, fqv_ep_toolswt, fqv_ep_productivity) values "
      "('A', 999, 1.5, 'Web Application', 1.2, 'Java', 1, 'Unit Testing', 0.5, 'Smoke', 0.3, 1, 0.5, 4)");
  frm_tstpts* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), "Deruvode Revu Vaver Estimation");
  ASSERT_EQ(s->cmb_prjname->count(), 2);
  // The list is sorted by name, and the screen opens on its first entry.
  EXPECT_EQ(s->cmb_prjname->itemText(0), "Alpha");
  EXPECT_EQ(s->cmb_prjname->currentText(), "Alpha");
  EXPECT_EQ(s->current_project_id(), "A");
  EXPECT_EQ(s->txt_tech->text(), "TP");
  EXPECT_EQ(s->txt_size->text(), "120");  // the project's size, not the saved one
  EXPECT_EQ(s->Label3->text(), "Size");
  EXPECT_EQ(s->cmb_app->currentText(), "Web Application");
  EXPECT_EQ(s->cmb_lang->currentText(), "Java");
  EXPECT_TRUE(s->chk_tools->isChecked());
  EXPECT_EQ(s->txt_toolswt->text(), "0.5");
  ASSERT_EQ(rows(s).size(), 10u);
  EXPECT_EQ(rows(s)[1], Row("2", "Smoke", "0.3"));
  // Rows without a test show a single space in the name and weight columns.
  EXPECT_EQ(rows(s)[2], Row("3", " ", " "));
  // (0.5 + 0.3) * 1.2 * 0.5 * 1 = 0.48; 120 * 1.5 = 180; 0.48 * 180 = 86.4; / 4
  EXPECT_EQ(s->txt_vaf->text(), "0.48");
  // The technique factor comes from the saved conversion factor, 1.5, and the productivity from
  // the saved 4.
  EXPECT_EQ(s->txt_techwt->text(), "1.5");
  EXPECT_EQ(s->txt_utp->text(), "180");
  EXPECT_EQ(s->txt_tpsize->text(), "86.4");
  EXPECT_EQ(s->txt_productivity->text(), "4");
  EXPECT_EQ(s->txt_effort->text(), "21.6");
  // Only the size box is open for typing. The test editors and test buttons stay disabled until a
  // row is opened, while the report button is enabled.
  EXPECT_TRUE(s->txt_size->isEnabled());
  EXPECT_FALSE(s->txt_test->isEnabled());
  EXPECT_FALSE(s->cmd_deltest->isEnabled());
  EXPECT_FALSE(s->cmd_tstsave->isEnabled());
  EXPECT_TRUE(s->cmd_rpttstpts->isEnabled());
  EXPECT_TRUE(boxes().empty());

  // Choosing beta, which has no estimate: default tests, other inputs carried over.
  choose(s->cmb_prjname, "beta");
  EXPECT_EQ(s->current_project_id(), "B");
  EXPECT_EQ(rows(s)[1], Row("2", "Integration Testing", "0.2"));
  EXPECT_EQ(s->cmb_app->currentText(), "Web Application");
  EXPECT_EQ(s->txt_techwt->text(), "1.5");
  // Beta's size 40 times the carried-over factor 1.5 gives 60.
  EXPECT_EQ(s->txt_utp->text(), "60");

  // The open dialog chooses a project by name.
  QMetaObject::invokeMethod(s, "select_project", Q_ARG(QString, "Alpha"));
  EXPECT_EQ(s->current_project_id(), "A");
  EXPECT_EQ(s->txt_effort->text(), "21.6");

  // ... also one registered after the screen opened.
  project("G", "Gamma", 30);
  QMetaObject::invokeMethod(s, "select_project", Q_ARG(QString, "Gamma"));
  EXPECT_EQ(s->current_project_id(), "G");
  EXPECT_EQ(s->cmb_prjname->currentText(), "Gamma");
  // A project added after opening is still found by name, and its own size, 30, is shown.
  EXPECT_EQ(s->txt_size->text(), "30");
}

TEST_F(StuScreen, NewProjectShownFirst) {
  project("P", "Pilot", 100);
  frm_tstpts* s = open_screen();
  // A project with no estimate: the application and language combos have no choice, the results
  // are 0, the factor and productivity default to 1, and the ten default tests are listed.
  EXPECT_EQ(s->cmb_app->currentIndex(), -1);
  EXPECT_EQ(s->cmb_lang->currentIndex(), -1);
  EXPECT_EQ(s->txt_apwt->text(), "");
  EXPECT_EQ(s->txt_vaf->text(), "0");
  EXPECT_EQ(s->txt_tpsize->text(), "0");
  EXPECT_EQ(s->txt_effort->text(), "0");
  EXPECT_EQ(s->txt_techwt->text(), "1");
  EXPECT_EQ(s->txt_productivity->text(), "1");
  EXPECT_EQ(rows(s).front(), Row("1", "Unit Testing", "0.2"));
  EXPECT_EQ(rows(s).back(), Row("10", "Negative Testing", "0.1"));
}

TEST_F(StuScreen, WeightChoicesShowAtTheNextRecalculation) {
  project("P", "Pilot", 100);
  frm_tstpts* s = open_screen();
  choose(s->cmb_app, "Web Application");
  choose(s->cmb_lang, "C++");
  // Choosing an application or a language fills its weight box at once, but the result is not
  // recalculated yet.
  EXPECT_EQ(s->txt_apwt->text(), "1.2");
  EXPECT_EQ(s->txt_langwt->text(), "1.15");
  EXPECT_EQ(s->txt_vaf->text(), "0");
  focus(s->txt_langwt);
  focus(s->txt_techwt);  // leaving the language weight recalculates
  // The default test weights add up to 1.75.
  EXPECT_EQ(s->txt_vaf->text(), "2.415");  // 1.75 * 1.2 * 1.15

  // Ticking tools sets its weight to 0.8, and 2.415 × 0.8 = 1.932. Unticking it clears the weight
  // and the result goes back to 2.415.
  s->chk_tools->click();
  EXPECT_EQ(s->txt_toolswt->text(), "0.8");
  EXPECT_EQ(s->txt_vaf->text(), "1.932");
  s->chk_tools->click();
  EXPECT_EQ(s->txt_toolswt->text(), "");
  EXPECT_EQ(s->txt_vaf->text(), "2.415");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(StuScreen, LeavingTheSizeBoxAsks) {
  project("P", "Pilot", 100);
  // The question is asked on every exit from the size box, even when the size is unchanged. No
  // restores the size the box had on entry; Yes keeps the typed 50, and with the factor 1 the unit
  // count becomes 50.
  const struct {
    const char* typed;
    QMessageBox::StandardButton answer;
    const char *size, *utp;
  } cases[] = {
      {nullptr, QMessageBox::No, "100", "100"},
      {"50", QMessageBox::No, "100", "100"},
      {"50", QMessageBox::Yes, "50", "50"},
  };
  frm_tstpts* s = open_screen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "unchanged");
    focus(s->txt_size);
    if (c.typed) retype(s->txt_size, c.typed);
    clear_boxes();
    answer(c.answer);
    focus(s->cmb_app);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Do you wish to change the size?");
    EXPECT_EQ(boxes()[0].title, "Zelqua");
    EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(boxes()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(s->txt_size->text(), c.size);
    EXPECT_EQ(s->txt_utp->text(), c.utp);
    // Puts the size back to 100 for the next case.
    s->txt_size->setText("100");
  }

  // The window coming back while the box has the focus (after a message box, or from another
  // program) is not a new entry into the box: No still restores the size it had.
  focus(s->txt_size);
  retype(s->txt_size, "70");
  // A FocusIn with the active-window reason imitates the window being reactivated while the size
  // box already has the focus.
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(s->txt_size, &back);
  answer(QMessageBox::No);
  focus(s->cmb_app);
  EXPECT_EQ(s->txt_size->text(), "100");

  // A project chosen while the box has the focus (from the open-estimate dialog): No keeps
  // that project's size, not the one shown when the box was entered.
  project("Q", "Quartz", 40);
  s->txt_size->setText("100");
  focus(s->txt_size);
  s->select_project("Quartz");
  ASSERT_EQ(s->txt_size->text(), "40");
  answer(QMessageBox::No);
  focus(s->cmb_app);
  EXPECT_EQ(s->txt_size->text(), "40");
  EXPECT_EQ(s->txt_utp->text(), "40");

  // No keeps every digit of a size that a 32-bit value cannot hold.
  for (const char* size : {"123456789", "12345.678"}) {
    SCOPED_TRACE(size);
    // The size is set before focus enters the box, so it becomes the value that No restores.
    s->txt_size->setText(size);
    focus(s->txt_size);
    answer(QMessageBox::No);
    focus(s->cmb_app);
    EXPECT_EQ(s->txt_size->text(), size);
  }
}

TEST_F(StuScreen, NumberBoxesFilterKeys) {
  project("P", "Pilot", 100);
  frm_tstpts* s = open_screen();
  const struct {
    QLineEdit* box;
    const char *before, *typed, *after;
  } cases[] = {
      {s->txt_apwt, "", "1.2.5a-", "1.25"},
      {s->txt_langwt, "", "123456", "12345"},  // five characters at most
      {s->txt_wt, "", "0.12345", "0.1234"},
      {s->txt_size, "", "12ab", "12ab"},       // any key
      {s->txt_techwt, "", "x1", "x1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    c.box->setText(c.before);
    type(c.box, c.typed);
    EXPECT_EQ(c.box->text(), c.after);
  }
  // A second point is refused even when the first one is selected.
  s->txt_productivity->setText("1.5");
  focus(s->txt_productivity);
  // Selects the existing point, so typing "." would replace it; the point is still refused.
  s->txt_productivity->setSelection(1, 1);
  type(s->txt_productivity, ".");
  EXPECT_EQ(s->txt_productivity->text(), "1.5");
  // Focus selects over the length of the trimmed text.
  s->txt_apwt->setText("12  ");
  focus(s->txt_apwt);
  EXPECT_EQ(s->txt_apwt->selectedText(), "12");
}

TEST_F(StuScreen, EditingATest) {
  project("P", "Pilot", 100);
  frm_tstpts* s = open_screen();
  // With the application and language weights both 1, the result is just the sum of the test
  // weights.
  s->txt_apwt->setText("1");
  s->txt_langwt->setText("1");
  const auto before = rows(s);
  click_row(s, 4, true);  // Load Testing
  EXPECT_EQ(s->txt_test->text(), "Load Testing");
  EXPECT_EQ(s->txt_wt->text(), "0.1");
  EXPECT_TRUE(s->txt_test->isEnabled());
  EXPECT_TRUE(s->cmd_tstsave->isEnabled());

  const struct {
    // Blank name, blank weight, and a weight above 1. Each shows its message, moves the focus to
    // the offending box and leaves the list unchanged.
    const char *name, *weight, *message;
    QWidget* focus_after;
  } refused[] = {
      {" ", "0.5", "Name of testing type is blank", s->txt_test},
      {"Smoke", " ", "Testing Weight is blank", s->txt_wt},
      {"Smoke", "1.5", "Testing Weight can not be more than 1", s->txt_wt},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    s->txt_test->setText(c.name);
    s->txt_wt->setText(c.weight);
    clear_boxes();
    s->cmd_tstsave->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, c.message);
    EXPECT_EQ(boxes()[0].title, "Zelqua");
    EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
    EXPECT_EQ(QApplication::focusWidget(), c.focus_after);
    EXPECT_EQ(rows(s), before);
  }
  s->txt_test->setText("Smoke");
  s->txt_wt->setText("1");
  s->cmd_tstsave->click();
  // The saved row replaces row 5 in place, the editors are cleared and the save button is disabled
  // again.
  EXPECT_EQ(rows(s)[4], Row("5", "Smoke", "1"));
  EXPECT_EQ(s->txt_test->text(), "");
  EXPECT_EQ(s->txt_wt->text(), "");
  EXPECT_FALSE(s->cmd_tstsave->isEnabled());
  EXPECT_EQ(s->txt_vaf->text(), "2.65");  // 1.75 - 0.1 + 1

  // A fixed test keeps its name; only its weight changes.
  click_row(s, 0, true);
  EXPECT_FALSE(s->txt_test->isEnabled());
  // A lone "." is saved as the weight and counts as 0: 2.65 − 0.2 = 2.45.
  s->txt_wt->setText(".");
  s->cmd_tstsave->click();
  EXPECT_EQ(rows(s)[0], Row("1", "Unit Testing", "."));
  EXPECT_EQ(s->txt_vaf->text(), "2.45");
}

TEST_F(StuScreen, DeletingATest) {
  project("P", "Pilot", 100);
  frm_tstpts* s = open_screen();
  const auto before = rows(s);

  // Row 0 is a fixed test, so the delete is refused and the delete button is disabled again.
  click_row(s, 0);
  EXPECT_TRUE(s->cmd_deltest->isEnabled());
  s->cmd_deltest->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "You can not delete this Test :Unit Testing");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok);
  EXPECT_FALSE(s->cmd_deltest->isEnabled());

  // Row 5 is Performance Testing. Answering No leaves the list as it was.
  click_row(s, 5);
  answer(QMessageBox::No);
  s->cmd_deltest->click();
  EXPECT_EQ(boxes().back().text, "Do you want to Delete :Performance Testing");
  EXPECT_EQ(boxes().back().buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(rows(s), before);
  EXPECT_FALSE(s->cmd_deltest->isEnabled());

  click_row(s, 5);
  answer(QMessageBox::Yes);
  s->cmd_deltest->click();
  const auto after = rows(s);
  ASSERT_EQ(after.size(), 10u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i], before[i]);
  // Answering Yes moves each later test up one place and renumbers it, leaving an empty tenth row.
  for (int i = 5; i < 9; ++i)
    EXPECT_EQ(after[i], Row(QString::number(i + 1), std::get<1>(before[i + 1]), std::get<2>(before[i + 1])));
  EXPECT_EQ(after[9], Row("10", "", ""));
  EXPECT_FALSE(s->cmd_deltest->isEnabled());
}

TEST_F(StuScreen, EnterSavesWithoutRecalculating) {
  project("P", "Pilot", 100);
  frm_tstpts* s = open_screen();
  s->txt_productivity->clear();
  focus(s->txt_productivity);
  clear_boxes();
  // Enter with an empty productivity is refused with a message, and nothing is saved.
  QTest::keyClick(s->txt_productivity, Qt::Key_Return);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Enter Productivity vlaue");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  EXPECT_EQ(count("tqvep_tstpts"), 0);

  // Enter inside a box whose focus-out has not run: the results stay as computed before.
  s->txt_productivity->setText("4");
  s->txt_apwt->setText("2");
  focus(s->txt_langwt);
  type(s->txt_langwt, "1");
  // Enter in the language weight box saves before the box's focus-out has run. The typed weight is
  // stored, but the stored result is still 0 from the last calculation.
  QTest::keyClick(s->txt_langwt, Qt::Key_Return);
  EXPECT_EQ(saved("P", "fqv_ep_langwt").toDouble(), 1);
  EXPECT_EQ(saved("P", "fqv_ep_vaf").toDouble(), 0);
  EXPECT_EQ(saved("P", "fqv_ep_productivity").toDouble(), 4);
}

TEST_F(StuScreen, SaveAndPrintReport) {
  project("P", "Pilot", 100);
  project("Q", "Quiet", 10);
  frm_tstpts* s = open_screen();
  choose(s->cmb_app, "Client Server");
  choose(s->cmb_lang, "Java");
  // The typed size of 50 is saved and used in the report.
  retype(s->txt_size, "50");  // typed size: saved and reported, not kept for the project
  s->calc_stu();
  s->cmd_save->click();
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(count("tqvep_tstpts"), 1);
  EXPECT_EQ(saved("P", "fqv_ep_size").toDouble(), 50);
  EXPECT_EQ(saved("P", "fqv_ep_aptype").toString(), "Client Server");
  EXPECT_EQ(saved("P", "fqv_ep_tstpts").toString(), s->txt_tpsize->text());
  // With tools unticked, a 0 is stored and the tools weight is left null.
  EXPECT_EQ(saved("P", "fqv_ep_tools").toInt(), 0);
  EXPECT_TRUE(saved("P", "fqv_ep_toolswt").isNull());

  s->cmd_rpttstpts->click();
  for (const auto& b : boxes()) EXPECT_NE(b.icon, QMessageBox::NoIcon) << b.text.toStdString();  // no database error
  if (screens::is_registered("frm_est_reps")) EXPECT_NE(screens::find("frm_est_reps"), nullptr);
  // After a report, the button stays disabled until the next save enables it again.
  EXPECT_FALSE(s->cmd_rpttstpts->isEnabled());
  {
    // The report table in the reports database holds the typed size.
    QSqlQuery q = reports_sql("select field3 from tqvep_tstptrep where field1 = 'Development Size'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 50);
  }

  s->cmd_save->click();
  EXPECT_TRUE(s->cmd_rpttstpts->isEnabled());

  // Choosing the project again shows its own size and recomputes.
  choose(s->cmb_prjname, "Pilot");
  EXPECT_EQ(s->txt_size->text(), "100");
  EXPECT_EQ(s->txt_utp->text(), "100");

  // A project without an estimate.
  choose(s->cmb_prjname, "Quiet");
  clear_boxes();
  s->cmd_rpttstpts->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Select another Project");
  EXPECT_TRUE(s->cmd_rpttstpts->isEnabled());
  QSqlQuery n = reports_sql("select count(*) from tqvep_tstptrep");
  ASSERT_TRUE(n.next());
  EXPECT_EQ(n.value(0).toInt(), 0);
}

// A factor so large that the STU size overflows: the recalculation is refused with a message,
// the results stay as they were, and such an estimate is not saved.
TEST_F(StuScreen, ResultsThatOverflowAreRefused) {
  project("P", "Pilot", 100);
  frm_tstpts* s = open_screen();
  // With a productivity of 5, the unit count is 100 × 1 = 100.
  s->txt_productivity->setText("5");
  s->calc_stu();
  const QStringList results = {s->txt_vaf->text(), s->txt_utp->text(), s->txt_tpsize->text(), s->txt_effort->text()};
  EXPECT_EQ(results[1], "100");
  focus(s->txt_techwt);
  // 100 × 1e308 is larger than the largest double, so the STU size overflows.
  retype(s->txt_techwt, "1e308");
  focus(s->txt_productivity);  // leaving the factor recalculates
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(boxes()[0].text.contains("too large")) << boxes()[0].text.toStdString();
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  EXPECT_EQ(QStringList({s->txt_vaf->text(), s->txt_utp->text(), s->txt_tpsize->text(), s->txt_effort->text()}),
            results);
  clear_boxes();
  // Save refuses the estimate with the same message, and the table stays empty.
  s->cmd_save->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(boxes()[0].text.contains("too large"));
  EXPECT_EQ(count("tqvep_tstpts"), 0);
}

// Each box with a typing limit keeps it for typing, Ctrl+V and the context menu's Paste; a
// number box takes no paste at all. Texts the program sets are shown whole.
TEST_F(StuScreen, PasteKeepsTheTypingLimit) {
  project("P", "Pilot", 100);
  frm_tstpts* s = open_screen();
  // The test name box is enabled by hand so that pastes can reach it.
  s->txt_test->setEnabled(true);
  // Opens the box's context menu with a mouse context-menu event and triggers the action the
  // standard line-edit menu names "edit-paste", if it is enabled. The menu is then closed.
  const auto menu_paste = [](QLineEdit* box) {
    const QPoint at(4, 4);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &ev);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = menu->findChild<QAction*>("edit-paste");
    ASSERT_NE(paste, nullptr);
    if (paste->isEnabled()) paste->trigger();
    menu->close();
    QApplication::processEvents();
  };
  const auto key_paste = [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); };
  const QString sixty(60, u'n');
  const struct {
    QLineEdit* box;
    const char* before;
    QString clip, after;
  } cases[] = {
      {s->txt_test, "", sixty, sixty.left(50)},
      {s->txt_test, "Smoke ", sixty, "Smoke " + sixty.left(44)},
      {s->txt_size, "12", "345678901", "12345678"},
      {s->txt_size, "", "42", "42"},
      {s->txt_apwt, "1", "2", "1"},
  };
  for (const auto& paste : {std::function<void(QLineEdit*)>(key_paste), std::function<void(QLineEdit*)>(menu_paste)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.before);
      c.box->setText(c.before);
      focus(c.box);
      // Moves the cursor to the end without selecting, so the paste appends.
      c.box->end(false);
      QApplication::clipboard()->setText(c.clip);
      paste(c.box);
      EXPECT_EQ(c.box->text(), c.after);
    }
  }
  const QString seventy(70, u'p');
  s->txt_test->setText(seventy);
  // Seventy characters set by the program are kept whole. The limit applies only to input, not
  // through maxLength, since setText would cut to maxLength.
  EXPECT_EQ(s->txt_test->text(), seventy);
}

TEST_F(StuScreen, NoProjects) {
  frm_tstpts* s = open_screen();
  EXPECT_EQ(s->tstlist->topLevelItemCount(), 0);
  s->txt_productivity->setText("5");
  s->cmd_save->click();
  s->cmd_rpttstpts->click();
  // Save and report each show one information box when there is no project, and nothing is saved.
  ASSERT_EQ(boxes().size(), 2u);
  for (const auto& b : boxes()) {
    EXPECT_EQ(b.title, "Zelqua");
    EXPECT_EQ(b.icon, QMessageBox::Information);
  }
  EXPECT_EQ(count("tqvep_tstpts"), 0);
}

// The test list from the keyboard alone: F2 opens the current row for editing, Delete deletes
// it after the same question.
TEST_F(StuScreen, TestListFromTheKeyboard) {
  project("P", "Pilot", 100);
  frm_tstpts* s = open_screen();
  focus(s->tstlist);
  // Home and then five Down keys reach row index 5.
  for (int i = 0; i < 6; ++i) QTest::keyClick(s->tstlist, i == 0 ? Qt::Key_Home : Qt::Key_Down);
  ASSERT_EQ(s->tstlist->currentItem()->text(1), "Performance Testing");

  // F2 opens the current row in the editors and moves the focus to the name box. The editors are
  // then cleared by hand so that Delete acts on the list alone.
  QTest::keyClick(s->tstlist, Qt::Key_F2);
  EXPECT_EQ(s->txt_test->text(), "Performance Testing");
  EXPECT_TRUE(s->cmd_tstsave->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), s->txt_test);
  s->txt_test->clear();
  s->txt_wt->clear();
  s->cmd_tstsave->setEnabled(false);

  focus(s->tstlist);
  answer(QMessageBox::Yes);
  // Delete asks the same question as the button; answering Yes moves Stress Testing up to row 6.
  QTest::keyClick(s->tstlist, Qt::Key_Delete);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Do you want to Delete :Performance Testing");
  EXPECT_EQ(rows(s)[5], Row("6", "Stress Testing", "0.1"));
  EXPECT_EQ(rows(s)[9], Row("10", "", ""));
  EXPECT_FALSE(s->cmd_deltest->isEnabled());
}

// A project asked for by a name that is gone (renamed since the open dialog listed it): the
// list stays on the project whose estimate is on the screen, and Save acts on that project.
TEST_F(StuScreen, ListKeepsTheProjectOnTheScreenWhenANameIsGone) {
  project("A", "Alpha");
  project("B", "Beta");
  frm_tstpts* s = open_screen();
  s->select_project("Beta");
  ASSERT_EQ(s->cmb_prjname->currentText(), "Beta");
  // Renaming A means the name "Alpha" no longer exists when it is asked for.
  sql("update project set fqv_ep_project_name = 'Aardvark' where fqv_ep_project_id = 'A'");
  // The unknown name leaves Beta on the screen, so the save below goes to B and A gets no saved
  // row.
  s->select_project("Alpha");
  EXPECT_EQ(s->cmb_prjname->currentText(), "Beta");
  EXPECT_EQ(s->current_project_id(), "B");
  retype(s->txt_productivity, "12");
  s->cmd_save->click();
  EXPECT_EQ(saved("B", "fqv_ep_productivity").toString(), "12");
  EXPECT_TRUE(saved("A", "fqv_ep_productivity").isNull());
}

}  // namespace

namespace {

// Over a large register the list reads its names as needed: a project far down the sorted list
// is chosen (by the open dialog's request or by typing its first letters) all the same.
TEST_F(StuScreen, ProjectFarDownALargeListIsChosen) {
  // Makes 800 projects numbered 0 to 799. substr(cast(1000 + i as text), 2) zero-pads i to three
  // digits: for i = 7, "1007" gives "007". So project i has id "P007", name "name007" and size 7.
  sql("with recursive n(i) as (select 0 union all select i + 1 from n where i < 799) "
      "insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, fqv_ep_est_size) "
      "select 'P' || substr(cast(1000 + i as text), 2), 'name' || substr(cast(1000 + i as text), 2), 'TP', i from n");
  frm_tstpts* s = open_screen();
  ASSERT_NE(s, nullptr);
  // The combo box holds fewer than 800 entries, so it does not load every name at once.
  EXPECT_LT(s->cmb_prjname->count(), 800);
  s->select_project("name790");
  EXPECT_EQ(s->cmb_prjname->currentText(), "name790");
  EXPECT_EQ(s->current_project_id(), "P790");
  EXPECT_EQ(s->txt_size->text(), "790");

  s->cmb_prjname->setFocus();
  // Typing "name65" picks the first matching name, "name650".
  QTest::keyClicks(s->cmb_prjname, "name65");
  EXPECT_EQ(s->cmb_prjname->currentText(), "name650");
  EXPECT_EQ(s->current_project_id(), "P650");
}

}  // namespace
