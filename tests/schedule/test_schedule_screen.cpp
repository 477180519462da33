// The scheduling screen: the phase plan and the detailed schedule, driven through the frame.
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "guitest.h"
#include "schedule/GanttChart.h"
#include "schedule/Schedule.h"

namespace {

// Only month and day are given and the year is always 2024, a leap year, so D(2, 29) exists.
QDate D(int m, int d) { return QDate(2024, m, d); }  // 2024-01-04 is a Thursday
// The lists must show dates in the default locale's short format, so expectations are built with
// the same call and hold under any locale.
QString shown(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }

class ScheduleScreen : public testkit::GuiTest {
 protected:
  // Inserts a project with the given effort; a null QVariant stores no effort, which the Empty
  // project relies on.
  void project(const QString& id, const QString& name, const QVariant& estime) {
    sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, fqv_ep_estime) "
        "values (?, ?, 'TP', ?)",
        {id, name, estime});
  }
  // Clears message boxes raised while starting, so later checks of boxes() see only what the
  // screen shows; the cast gives null if the opened window is not a Schedule.
  Schedule* open_screen() {
    start();
    clear_boxes();
    return qobject_cast<Schedule*>(open("msnusch", "Schedule"));
  }
  void choose(Schedule* s, const QString& name) {
    const int i = s->cmb_proj_name->findText(name);
    ASSERT_GE(i, 0);
    s->cmb_proj_name->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand to run the screen's reaction.
    emit s->cmb_proj_name->activated(i);
  }
  // Types into a box and leaves it for another control of the screen.
  void enter(Schedule* s, QLineEdit* box, const QString& text) {
    focus(box);
    retype(box, text);
    focus(s->cmd_save_sch);
  }
  // Follows the same focus-in, change and focus-out sequence as enter, but for the start date.
  void start_on(Schedule* s, const QDate& d) {
    focus(s->dt_prj_stdt);
    s->dt_prj_stdt->setDate(d);
    focus(s->cmd_save_sch);
  }
  QStringList column(QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(c);
    return out;
  }
  QStringList row(QTreeWidget* list, int i) {
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c) out << list->topLevelItem(i)->text(c);
    return out;
  }
  // Reads the eight stored phase efforts in phase order as doubles; the list is empty when the
  // project has no schedule row, so a size of 8 shows that a row was written.
  QVariantList stored(const QString& id) {
    QSqlQuery q = sql("select fqv_ep_kickoff, fqv_ep_reqs, fqv_ep_design, fqv_ep_const, fqv_ep_test, fqv_ep_docs, "
                      "fqv_ep_trg, fqv_ep_close from schedule where fqv_ep_project_id = ?",
                      {id});
    QVariantList out;
    if (q.next())
      for (int i = 0; i < 8; ++i) out << q.value(i).toDouble();
    return out;
  }
};

TEST_F(ScheduleScreen, DefaultPlanFromTheProjectsEffortStoredAtFirstChoice) {
  project("P1", "Hundred", 100);
  project("P2", "Ten", 10);
  project("P3", "Negative", -4);
  project("P4", "Empty", QVariant());
  Schedule* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), "Schedule a Project");
  EXPECT_EQ(s->fra_schedule->title(), "Project Schedule");
  EXPECT_EQ(s->tab_schedule->objectName(), "Schedule");
  EXPECT_EQ(s->tab_schedule->tabText(0), "High Level Schedule");
  EXPECT_EQ(s->tab_schedule->tabText(1), "Detailed Schedule");
  EXPECT_EQ(s->tab_schedule->currentIndex(), 0);
  EXPECT_EQ(s->cmd_sch_edt->toolTip(), "Save Definition or Modifications");
  EXPECT_EQ(s->lvw_sched->headerItem()->text(3), "Duration in Days");

  // The first project is chosen on opening.
  EXPECT_EQ(s->cmb_proj_name->currentText(), "Hundred");
  // The effort box shows the project's estimate, 100, and the default efforts follow from it.
  EXPECT_EQ(s->txt_pd->text(), "100");
  EXPECT_EQ(column(s->lvw_sched, 1),
            QStringList({"Project Kick Off", "Requirements Analysis", "System Design", "Construction",
                         "Integration & System Testing", "Documentation", "User Training", "Project Close Out"}));
  EXPECT_EQ(column(s->lvw_sched, 2), QStringList({"3", "15", "25", "35", "20", "5", "5", "5"}));
  EXPECT_EQ(column(s->lvw_sched, 3), QStringList({"3", "15", "25", "35", "20", "5", "5", "5"}));
  EXPECT_EQ(s->txt_tot_sch_pd->text(), "113");
  // The default efforts are written to the schedule table on the first choice, before any save.
  EXPECT_EQ(stored("P1"), QVariantList({3.0, 15.0, 25.0, 35.0, 20.0, 5.0, 5.0, 5.0}));

  struct Case {
    const char *name, *id, *pd;
    QStringList efforts;
  };
  // A negative estimate and a null one both show 0 and give the zero-effort defaults 3, 0, 0, 0,
  // 0, 0, 5 and 5.
  const Case cases[] = {
      {"Ten", "P2", "10", {"3", "2", "2", "4", "2", "0", "5", "5"}},
      {"Negative", "P3", "0", {"3", "0", "0", "0", "0", "0", "5", "5"}},
      {"Empty", "P4", "0", {"3", "0", "0", "0", "0", "0", "5", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    choose(s, c.name);
    EXPECT_EQ(s->txt_pd->text(), c.pd);
    EXPECT_EQ(column(s->lvw_sched, 2), c.efforts);
    EXPECT_EQ(stored(c.id).size(), 8);
  }
  // No message box appeared while opening the screen or choosing projects.
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ScheduleScreen, ResourcesAndStartDatePlaceThePhasesOnWorkingDays) {
  project("P1", "Hundred", 100);
  sql("insert into tqvep_holidays (fqv_ep_holiday) values ('2024-01-24')");  // inside System Design
  Schedule* s = open_screen();
  enter(s, s->txt_analysts, "2");
  enter(s, s->txt_pgmrs, "5");
  start_on(s, D(1, 4));  // a Thursday
  // With 2 analysts and 5 programmers, 15 / 2 = 7.5 rounds to 8, 25 / 2 = 12.5 rounds to 12, and
  // 35, 20 and 5 divided by 5 give 7, 4 and 1.
  EXPECT_EQ(column(s->lvw_sched, 3), QStringList({"3", "8", "12", "7", "4", "1", "5", "5"}));
  // The holiday on 24 Jan ends System Design on 7 Feb instead of 6 Feb and moves each later phase
  // by one working day.
  const std::pair<QDate, QDate> dates[] = {{D(1, 5), D(1, 9)},   {D(1, 10), D(1, 19)}, {D(1, 22), D(2, 7)},
                                           {D(2, 8), D(2, 16)},  {D(2, 19), D(2, 22)}, {D(2, 19), D(2, 19)},
                                           {D(2, 23), D(2, 29)}, {D(3, 1), D(3, 7)}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(s->lvw_sched->topLevelItem(i)->text(4), shown(dates[i].first));
    EXPECT_EQ(s->lvw_sched->topLevelItem(i)->text(5), shown(dates[i].second));
  }
  auto* gantt = s->findChild<GanttChart*>("gantt");
  ASSERT_NE(gantt, nullptr);
  EXPECT_EQ(gantt->plan().phases[7].end, D(3, 7));  // the chart follows the plan
  // The chart written to the test folder must be the same size as the widget.
  ASSERT_TRUE(gantt->save_png(folder() + "/chart.png"));
  EXPECT_EQ(QImage(folder() + "/chart.png").size(), gantt->size());

  // A Friday start: the kick-off moves from Saturday to Monday. A holiday on its first day
  // moves it on; the holiday added after opening counts at the next computation.
  start_on(s, D(1, 5));
  // mid(4) keeps only the start and end columns of the kick-off row.
  EXPECT_EQ(row(s->lvw_sched, 0).mid(4), QStringList({shown(D(1, 8)), shown(D(1, 10))}));
  sql("insert into tqvep_holidays (fqv_ep_holiday) values ('2024-01-08')");
  // Setting another date first makes the next start_on a real change, so the plan is computed
  // again and reads the holiday on 8 Jan, moving the kick-off from Monday 8 to Tuesday 9 Jan.
  start_on(s, D(1, 4));
  start_on(s, D(1, 5));
  EXPECT_EQ(row(s->lvw_sched, 0).mid(4), QStringList({shown(D(1, 9)), shown(D(1, 11))}));

  // Keys other than digits are dropped.
  focus(s->txt_analysts);
  retype(s->txt_analysts, "1.5a");
  // Of 1.5a, only the digits 1 and 5 remain.
  EXPECT_EQ(s->txt_analysts->text(), "15");

  // Save Schedule stores what the screen shows; reopening shows it again.
  retype(s->txt_analysts, "2");
  s->cmd_save_sch->click();
  // Only one schedule row may exist, holding the Friday start in ISO form, the resources and the
  // effort total of 113.
  QSqlQuery q = sql("select fqv_ep_prj_stdt, fqv_ep_anals, fqv_ep_pgmrs, fqv_ep_eff_pd from schedule");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "2024-01-05");
  EXPECT_EQ(q.value(1).toInt(), 2);
  EXPECT_EQ(q.value(2).toInt(), 5);
  EXPECT_EQ(q.value(3).toDouble(), 113.0);
  EXPECT_FALSE(q.next());
  s->close();
  // Lets the events queued by closing run before the screen is opened again.
  QApplication::processEvents();
  s = qobject_cast<Schedule*>(open("msnusch", "Schedule"));
  // The reopened screen reads the saved resources and date and computes the same durations.
  EXPECT_EQ(s->txt_analysts->text(), "2");
  EXPECT_EQ(s->txt_pgmrs->text(), "5");
  EXPECT_EQ(s->dt_prj_stdt->date(), D(1, 5));
  EXPECT_EQ(column(s->lvw_sched, 3), QStringList({"3", "8", "12", "7", "4", "1", "5", "5"}));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ScheduleScreen, ChangingAPhasesEffortAndReScheduling) {
  project("P1", "Hundred", 100);
  Schedule* s = open_screen();
  s->lvw_sched->setCurrentItem(s->lvw_sched->topLevelItem(1));
  // A double-click on a row loads that phase's name and effort into the edit boxes; the row is
  // made current first.
  emit s->lvw_sched->itemDoubleClicked(s->lvw_sched->topLevelItem(1), 0);
  EXPECT_EQ(s->txt_phase->text(), "Requirements Analysis");
  EXPECT_EQ(s->txt_ph_pd->text(), "15");

  s->txt_ph_pd->setText(" ");
  s->cmd_sch_edt->click();
  // A blank effort is refused with an information box.
  ASSERT_EQ(box_texts(), std::vector<QString>{"Effort in Person Days box is empty!!"});
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);

  s->txt_ph_pd->setText("2.5");
  s->cmd_sch_edt->click();
  // Effort 2.5 gives a duration of 2, and the total 113 - 15 + 2.5 = 100.5 shows as 100.
  EXPECT_EQ(row(s->lvw_sched, 1).mid(2, 2), QStringList({"2.5", "2"}));  // halves to even
  EXPECT_EQ(s->txt_tot_sch_pd->text(), "100");                          // 100.5 to even
  EXPECT_EQ(stored("P1").value(1).toDouble(), 2.5);
  // After an edit is applied both boxes are emptied, so a further click finds no phase.
  EXPECT_TRUE(s->txt_phase->text().isEmpty());
  EXPECT_TRUE(s->txt_ph_pd->text().isEmpty());

  clear_boxes();
  s->cmd_sch_edt->click();  // no phase chosen: nothing happens
  EXPECT_TRUE(boxes().empty());

  // answer sets the button the next box returns: Cancel leaves the stored effort at 2.5, while Ok
  // replaces it with the default 15.
  answer(QMessageBox::Cancel);
  s->cmd_resch->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            "Warning! - This will remove the existing schedule and makes schedule afresh - Do you wish to continue?");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(stored("P1").value(1).toDouble(), 2.5);
  answer(QMessageBox::Ok);
  s->cmd_resch->click();
  EXPECT_EQ(stored("P1").value(1).toDouble(), 15.0);
  EXPECT_EQ(row(s->lvw_sched, 1)[2], "15");
}

TEST_F(ScheduleScreen, DetailedScheduleOfTheTemplatesActivities) {
  // The name with its surrounding spaces must reach the detailed tab untouched.
  project("P1", "  Hundred ", 100);
  Schedule* s = open_screen();
  enter(s, s->txt_analysts, "0");
  enter(s, s->txt_pgmrs, "0");
  start_on(s, D(1, 4));
  s->tab_schedule->setCurrentIndex(1);
  EXPECT_EQ(s->txt_prjname->text(), "  Hundred ");
  // The detailed list holds one row for each of the 54 template activities.
  ASSERT_EQ(s->lvw_det_sch->topLevelItemCount(), 54);
  const auto r = [&](int n, const char* name, const char* days, QDate from, QDate to, const char* pred,
                     const char* res) {
    SCOPED_TRACE(n);
    EXPECT_EQ(row(s->lvw_det_sch, n - 1),
              QStringList({QString::number(n), name, days, shown(from), shown(to), pred, res}));
  };
  // Phase 2 lasts 15 days from Wednesday 10 Jan, phase 3 starts Wednesday 31 Jan.
  r(1, "Project Kick Off Meeting", "3", D(1, 5), D(1, 9), "", "");
  // These durations come from the template's own percentages of phase 2's 15 days, so row 2 lasts
  // 1 day and rows 3, 28, 29 and 50 last none.
  r(2, "Study the Existing System", "1", D(1, 10), D(1, 10), "1", "Analysts -0");
  // A zero-day activity ends the day before it starts.
  r(3, "Identify Stakeholders and Users", "0", D(1, 11), D(1, 10), "2", "Analysts -0");
  r(28, "Prepare Acceptance Criteria", "0", D(1, 29), D(1, 28), "27", "Analysts -0");
  // Row 29 starts with phase 3 on 31 Jan although its predecessor ended on 28 Jan.
  r(29, "Set Up Development Environment", "0", D(1, 31), D(1, 30), "28", "Programmers -0");
  r(33, "Code User Interfaces", "2", D(2, 5), D(2, 6), "32", "Programmers -0");
  r(50, "Install in the Acceptance Environment", "0", D(2, 28), D(2, 27), "49", "Programmers -0");
  // Rows 51 to 54 start on 28 Feb, the day after row 50's end, since row 50 lasts no days.
  r(51, "User Acceptance Testing", "2", D(2, 28), D(2, 29), "46", "Analysts -0");
  r(52, "Prepare User Manuals", "1", D(2, 28), D(2, 28), "47", "Analysts -0");
  r(53, "Conduct User Training", "1", D(2, 28), D(2, 28), "48", "Analysts -0");
  r(54, "Project Close Out Review", "5", D(2, 28), D(3, 6), "", "");

  // A template without 54 rows: a message naming the count, and no detailed plan.
  sql("delete from tqvep_sched_master where seq = (select max(seq) from tqvep_sched_master)");
  clear_boxes();
  // Switching tabs computes the detailed plan again, which now raises the message and leaves the
  // list empty.
  s->tab_schedule->setCurrentIndex(0);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(boxes()[0].text.contains("holds 53 rows")) << boxes()[0].text.toStdString();
  EXPECT_EQ(s->lvw_det_sch->topLevelItemCount(), 0);
}

}  // namespace
