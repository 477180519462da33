/*
 * GUI tests of the projects page, which the program opens first. `begin` starts the program, finds
 * the page and caches its entry widgets by object name. Each test stores its rows with
 * `add_project` or `sql` before `begin`. It then types, clicks or chooses entries the way a user
 * would, and checks the stored project rows, the list cells and any message boxes shown.
 */
#include "guitest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeView>
#include <functional>

#include "projects/MainForm.h"
#include "shell/screens.h"

namespace {

const QDate kToday = QDate::currentDate();

// `iso` gives the date text the project rows store and the checks compare. `shown` gives the
// current locale's short form used by the list cells.
QString iso(const QDate& d) { return d.toString(Qt::ISODate); }
QString shown(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }

class ProjectsPage : public testkit::GuiTest {
 protected:
  // The program starts on the projects page.
  MainForm* begin() {
    start();
    page = qobject_cast<MainForm*>(screens::find(QStringLiteral("MainForm")));
    EXPECT_NE(page, nullptr);
    id = child<QComboBox>(page, "txtprjid");
    name = child<QLineEdit>(page, "txtprjname");
    start_date = child<QDateEdit>(page, "DTPicker6");
    end_date = child<QDateEdit>(page, "DTPicker7");
    hours = child<QLineEdit>(page, "txtest");
    save = child<QPushButton>(page, "cmdprjsave");
    list = child<QTreeView>(page, "lstprj");
    return page;
  }

  // The project type column is always "TP". The technique defaults to "TP", and leader, manager
  // and group leader default to null.
  void add_project(const QString& pid, const QString& pname, const QVariant& start, const QVariant& end,
                   const QVariant& estime, const QString& tech = QStringLiteral("TP"),
                   const QVariant& leader = {}, const QVariant& pm = {}, const QVariant& gl = {}) {
    sql(QStringLiteral("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_ep_project_type, "
                       "fqv_ep_project_incharge, fqv_ep_project_start_date, fqv_ep_project_end_date, "
                       "fqv_et_est_tech, fqv_ep_estime, fqv_et_pm, fqv_et_gl) values (?,?,?,?,?,?,?,?,?,?)"),
        {pid, pname, QStringLiteral("TP"), leader, start, end, tech, estime, pm, gl});
  }

  QStringList id_entries() const {
    QStringList e;
    for (int i = 0; i < id->count(); ++i) e << id->itemText(i);
    return e;
  }

  // Chooses an entry of the Project Id list with the keyboard, as a user would.
  void choose_id(const QString& entry) {
    focus(id);
    const int target = id->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(target, 0) << entry.toStdString();
    while (id->currentIndex() < target) QTest::keyClick(id, Qt::Key_Down);
    QApplication::processEvents();
  }

  // Types onto whatever the Project Id box already holds. Tests clear or select its text first
  // where that matters.
  void type_id(const QString& text) {
    focus(id);
    type(id, text);
  }
  void type_name(const QString& text) {
    focus(name);
    retype(name, text);
  }
  // A mouse click moves the focus onto the button, so the focus-out checks on the entries run
  // before the save. `save->click()` skips that step.
  void press_save() {
    QTest::mouseClick(save, Qt::LeftButton);
    QApplication::processEvents();
  }
  // The column name is spliced into the statement, while the id is bound.
  QVariant column(const QString& pid, const char* col) {
    return value(QStringLiteral("select %1 from project where fqv_ep_project_id=?").arg(QLatin1String(col)), {pid});
  }

  MainForm* page = nullptr;
  QComboBox* id = nullptr;
  QLineEdit *name = nullptr, *hours = nullptr;
  QDateEdit *start_date = nullptr, *end_date = nullptr;
  QPushButton* save = nullptr;
  QTreeView* list = nullptr;

  QString cell(int row, int column) const { return list->model()->index(row, column).data().toString(); }
  // Clicks the centre of the row's rect in the viewport, so the row must be scrolled into view
  // first.
  void click_row(int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
  }
};

TEST_F(ProjectsPage, OpensWithEmptyEntriesAndTheSortedProjectList) {
  // P1 "Alpha" is listed before P2 "Beta" because the list sorts by name. P1's null hours are
  // shown as "0".
  add_project("P2", "Beta", iso(kToday.addDays(-3)), iso(kToday.addDays(30)), 120);
  add_project("P1", "Alpha", iso(kToday), iso(kToday), QVariant());
  begin();

  EXPECT_EQ(page->windowTitle(), QStringLiteral("Administration Screen"));
  auto* tabs = child<QTabWidget>(page, "SSTab1");
  ASSERT_EQ(tabs->count(), 5);
  // Of the five tabs, only Projects is visible.
  for (int i = 0; i < tabs->count(); ++i)
    EXPECT_EQ(tabs->isTabVisible(i), tabs->tabText(i) == QStringLiteral("Projects")) << i;
  EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Projects"));

  EXPECT_EQ(id->currentText(), QString());
  QStringList entries = id_entries();
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_EQ(entries.takeFirst(), QStringLiteral("Add New"));
  entries.sort();
  EXPECT_EQ(entries, (QStringList{"P1", "P2"}));
  EXPECT_TRUE(name->text().isEmpty());
  EXPECT_TRUE(name->isEnabled());
  EXPECT_TRUE(hours->text().isEmpty());
  EXPECT_EQ(start_date->date(), kToday);
  EXPECT_EQ(end_date->date(), kToday);
  EXPECT_TRUE(start_date->isEnabled());
  EXPECT_FALSE(page->edit_mode());

  EXPECT_FALSE(list->rootIsDecorated());
  QStringList captions;
  for (int c = 0; c < list->model()->columnCount(); ++c)
    captions << list->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(captions, (QStringList{"Project ID", "Project Name", "Project Type", "Project Incharge",
                                   "Start Date", "End Date", "Estimated Hours"}));
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(cell(0, 0), QStringLiteral("P1"));
  EXPECT_EQ(cell(0, 6), QStringLiteral("0"));
  EXPECT_EQ(cell(1, 4), shown(kToday.addDays(-3)));
  EXPECT_EQ(cell(1, 6), QStringLiteral("120"));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ProjectsPage, TitleAndTabFollowTheLabelsTable) {
  // Each kvs_labels row maps a built-in caption to the text the page shows instead.
  sql("insert into kvs_labels (kvs_old_label, kvs_new_label) values ('Administration Screen', 'Projects Desk')");
  sql("insert into kvs_labels (kvs_old_label, kvs_new_label) values ('Projects', 'Registered Projects')");
  begin();
  EXPECT_EQ(page->windowTitle(), QStringLiteral("Projects Desk"));
  auto* tabs = child<QTabWidget>(page, "SSTab1");
  EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Registered Projects"));
}

// One save attempt and its expected outcome. Offsets are in days from today. A null `box_text`
// means the save must succeed with no message box.
struct SaveCase {
  const char* what;
  const char* typed_id;
  const char* typed_name;
  int start_offset, end_offset;  // days from today
  const char* typed_hours;
  const char* box_text;  // nullptr: saved without a box
  const char* box_title;
  const char* stored_id;  // the row that must hold the entry
  int rows_after;
  const char* shown_hours;
};

// One existing project "P1" ("Old name", 10 hours) is in the database for every case.
const SaveCase kSaves[] = {
    {"new project, hours left empty", "N1", "New", 0, 10, "", nullptr, nullptr, "N1", 2, "0"},
    {"start equal to end", "N1", "New", 5, 5, "7", nullptr, nullptr, "N1", 2, "7"},
    {"hours above the 16-bit range", "N1", "New", 0, 0, "99999.9a", nullptr, nullptr, "N1", 2, "999999"},
    {"existing id with blanks", "  P1  ", "Renamed", 0, 3, "12", nullptr, nullptr, "P1", 1, "12"},
    {"existing id in other case", "p1", "Renamed", 0, 3, "12", nullptr, nullptr, "P1", 1, "12"},
    {"empty id", "   ", "New", 0, 0, "", "Enter the Project ID", "Information", nullptr, 1, nullptr},
    {"empty name", "N1", "  ", 0, 0, "", "Enter the Project Name", "Zelqua", nullptr, 1, nullptr},
    {"start after end", "N1", "New", 4, 3, "", "Start date should be less than the end date", "Information",
     nullptr, 1, nullptr},
    {"end before today", "N1", "New", -5, -1, "", "End date should be greater than or equal to system date",
     "Information", nullptr, 1, nullptr},
};

class Saving : public ProjectsPage, public ::testing::WithParamInterface<SaveCase> {};

// P1 is stored with "Function Points" so a save can show whether an existing project keeps its
// technique. Worked cases: "99999.9a" keeps only its digits, 999999, which lies above 65535. "  P1
// " is trimmed and "p1" matches P1 without regard to case, so both update the existing row and the
// count stays at 1.
TEST_P(Saving, ChecksInOrderAndStoresOneRow) {
  const SaveCase& c = GetParam();
  add_project("P1", "Old name", iso(kToday), iso(kToday.addDays(1)), 10, "Function Points");
  begin();
  type_id(QLatin1String(c.typed_id));
  type_name(QLatin1String(c.typed_name));
  start_date->setDate(kToday.addDays(c.start_offset));
  end_date->setDate(kToday.addDays(c.end_offset));
  focus(hours);
  type(hours, QLatin1String(c.typed_hours));
  press_save();

  EXPECT_EQ(count("project"), c.rows_after);
  if (c.box_text) {
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QLatin1String(c.box_text));
    EXPECT_EQ(boxes()[0].title, QLatin1String(c.box_title));
    EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
    // After a refusal the existing row keeps its old name.
    EXPECT_EQ(column("P1", "fqv_ep_project_name").toString(), QStringLiteral("Old name"));
  } else {
    EXPECT_TRUE(boxes().empty());
    const QString stored = QLatin1String(c.stored_id);
    EXPECT_EQ(column(stored, "fqv_ep_project_name").toString(), QString(QLatin1String(c.typed_name)).trimmed());
    EXPECT_EQ(column(stored, "fqv_ep_project_start_date").toString(), iso(kToday.addDays(c.start_offset)));
    EXPECT_EQ(column(stored, "fqv_ep_project_end_date").toString(), iso(kToday.addDays(c.end_offset)));
    // A new project is registered as "TP"; an existing one keeps its technique.
    EXPECT_EQ(column(stored, "fqv_et_est_tech").toString(),
              stored == QLatin1String("P1") ? QStringLiteral("Function Points") : QStringLiteral("TP"));
    EXPECT_EQ(column(stored, "fqv_ep_project_id").toString(), stored);
    // A hit count of -1 returns every match, so exactly one list row must carry the stored id.
    const auto rows = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, stored, -1,
                                           Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(cell(rows[0].row(), 6), QLatin1String(c.shown_hours));
    EXPECT_EQ(cell(rows[0].row(), 5), shown(kToday.addDays(c.end_offset)));
    // The page is ready for the next entry.
    EXPECT_TRUE(id->currentText().isEmpty());
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(hours->text().isEmpty());
  }
}

// Each case's description becomes its test name, with every character outside A–Z, a–z and 0–9
// replaced by '_'.
INSTANTIATE_TEST_SUITE_P(Cases, Saving, ::testing::ValuesIn(kSaves),
                         [](const auto& info) {
                           QString n = QLatin1String(info.param.what);
                           n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                           return n.toStdString();
                         });

TEST_F(ProjectsPage, RefusedStartDateIsEnabledAgainInEditMode) {
  add_project("P1", "Alpha", iso(kToday), iso(kToday.addDays(5)), 10);
  begin();
  // Choosing an existing id enters edit mode, which disables the name and start date. The refused
  // save below enables the start date again and gives it focus.
  choose_id("P1");
  ASSERT_TRUE(page->edit_mode());
  EXPECT_FALSE(start_date->isEnabled());
  EXPECT_FALSE(name->isEnabled());
  EXPECT_EQ(name->text(), QStringLiteral("Alpha"));
  EXPECT_EQ(end_date->date(), kToday.addDays(5));
  EXPECT_EQ(hours->text(), QStringLiteral("10"));

  end_date->setDate(kToday.addDays(-1));
  press_save();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, QStringLiteral("Start date should be less than the end date"));
  EXPECT_TRUE(start_date->isEnabled());
  EXPECT_TRUE(start_date->hasFocus());
}

// After P1 is chosen, the id is replaced by P9. The save inserts a new row P9 with P1's name and
// dates but the technique "TP" of a new project, and the page stays in edit mode.
TEST_F(ProjectsPage, NewIdAfterChoosingAnExistingOneKeepsEditMode) {
  add_project("P1", "Alpha", iso(kToday.addDays(-2)), iso(kToday.addDays(9)), 10);
  begin();
  choose_id("P1");
  id->lineEdit()->selectAll();
  type(id, "P9");
  press_save();

  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(page->edit_mode());
  EXPECT_FALSE(name->isEnabled());
  EXPECT_EQ(count("project"), 2);
  EXPECT_EQ(column("P9", "fqv_ep_project_name").toString(), QStringLiteral("Alpha"));
  EXPECT_EQ(column("P9", "fqv_ep_project_start_date").toString(), iso(kToday.addDays(-2)));
  EXPECT_EQ(column("P9", "fqv_ep_project_end_date").toString(), iso(kToday.addDays(9)));
  EXPECT_EQ(column("P9", "fqv_et_est_tech").toString(), QStringLiteral("TP"));
}

TEST_F(ProjectsPage, StoredNamesAreKeptAndMissingDatesShowToday) {
  // A project with null dates shows today in both date boxes. The saved row keeps the leader,
  // manager and group-leader names the entries do not show.
  add_project("P1", "Alpha", QVariant(), QVariant(), 10, "Function Points", "Zed", "Pam", "Gil");
  begin();
  choose_id("P1");
  EXPECT_EQ(start_date->date(), kToday);
  EXPECT_EQ(end_date->date(), kToday);
  end_date->setDate(kToday.addDays(4));
  press_save();

  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(column("P1", "fqv_ep_project_incharge").toString(), QStringLiteral("Zed"));
  EXPECT_EQ(column("P1", "fqv_et_pm").toString(), QStringLiteral("Pam"));
  EXPECT_EQ(column("P1", "fqv_et_gl").toString(), QStringLiteral("Gil"));
  EXPECT_EQ(column("P1", "fqv_et_est_tech").toString(), QStringLiteral("Function Points"));
  EXPECT_EQ(column("P1", "fqv_ep_project_end_date").toString(), iso(kToday.addDays(4)));
}

// The hidden lists keep the choice of a row clicked before; the next project's stored names
// that the lists do not hold are not overwritten with it.
TEST_F(ProjectsPage, ChoiceFromAnotherRowNeverReplacesUnlistedStoredNames) {
  // Only P1's people are in emptable, so P2's Zed, Pam and Gil are missing from the hidden lists.
  sql("insert into emptable (empid, ename, empgroup, status) values "
      "(1, 'Ann', 'Project Leader', 'A'), (2, 'Pia', 'Project Manager', 'A'), (3, 'Gus', 'Group Leader', 'A')");
  add_project("P1", "Alpha", iso(kToday), iso(kToday.addDays(6)), 1, "TP", "Ann", "Pia", "Gus");
  add_project("P2", "Beta", iso(kToday), iso(kToday.addDays(6)), 2, "TP", "Zed", "Pam", "Gil");
  begin();
  // Row 0 is P1 "Alpha" and row 1 is P2 "Beta", in name order.
  for (int row : {0, 1}) {
    click_row(row);
  }
  ASSERT_EQ(id->currentText(), QStringLiteral("P2"));
  press_save();

  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(column("P2", "fqv_ep_project_incharge").toString(), QStringLiteral("Zed"));
  EXPECT_EQ(column("P2", "fqv_et_pm").toString(), QStringLiteral("Pam"));
  EXPECT_EQ(column("P2", "fqv_et_gl").toString(), QStringLiteral("Gil"));
  EXPECT_EQ(column("P2", "fqv_ep_estime").toInt(), 2);
}

TEST_F(ProjectsPage, RowClickFillsTheEntriesAndTheNextSaveWorks) {
  sql("insert into emptable (empid, ename, empgroup, status) values (1, 'Ann', 'Project Leader', 'A')");
  add_project("P1", "Alpha", iso(kToday.addDays(-1)), iso(kToday.addDays(6)), 42, "TP", "Ann");
  begin();
  click_row(0);
  EXPECT_EQ(id->currentText(), QStringLiteral("P1"));
  EXPECT_EQ(name->text(), QStringLiteral("Alpha"));
  EXPECT_EQ(start_date->date(), kToday.addDays(-1));
  EXPECT_EQ(end_date->date(), kToday.addDays(6));
  EXPECT_EQ(hours->text(), QStringLiteral("42"));
  EXPECT_FALSE(page->edit_mode());

  // This save updates P1 and clears the entries, so the next typing starts from an empty id.
  press_save();
  type_id("P2");
  type_name("Second");
  press_save();
  EXPECT_TRUE(boxes().empty()) << boxes()[0].text.toStdString();
  EXPECT_EQ(count("project"), 2);
  EXPECT_EQ(column("P2", "fqv_ep_project_type").toString(), QStringLiteral("TP"));
  EXPECT_EQ(column("P2", "fqv_et_est_tech").toString(), QStringLiteral("TP"));
  // The fixed entries appended by a save are never chosen by it.
  EXPECT_EQ(column("P2", "fqv_ep_project_incharge").toString(), QString());
  EXPECT_EQ(column("P2", "fqv_et_pm").toString(), QString());
}

struct LengthCase {
  int length;
  bool refused;
};

class IdLength : public ProjectsPage, public ::testing::WithParamInterface<LengthCase> {};

// 50 characters are accepted. At 51, leaving the box shows the message, clears the id and keeps
// the focus on it.
TEST_P(IdLength, MoreThanFiftyCharactersAreRefusedOnLeaving) {
  const LengthCase c = GetParam();
  begin();
  const QString long_id(c.length, QLatin1Char('x'));
  type_id(long_id);
  focus(name);
  QApplication::processEvents();
  if (c.refused) {
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("Maximum You can Enter 50 Characters only...!"));
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Project ID"));
    EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
    EXPECT_TRUE(id->hasFocus());
    EXPECT_TRUE(id->currentText().isEmpty());
  } else {
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(id->currentText(), long_id);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, IdLength, ::testing::Values(LengthCase{50, false}, LengthCase{51, true}));

TEST_F(ProjectsPage, LongIdIsNeverStoredAndNamesStopAtFifty) {
  begin();
  focus(name);
  type(name, QString(60, QLatin1Char('n')));
  // The name box stops at 50 characters while typing. The id box does not, so its limit is checked
  // on save.
  EXPECT_EQ(name->text().size(), 50);
  // A save that does not move the focus (its shortcut) still refuses the long id.
  id->setEditText(QString(51, QLatin1Char('x')));
  save->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, QStringLiteral("Project ID"));
  EXPECT_EQ(count("project"), 0);
}

TEST_F(ProjectsPage, HoursBoxTakesDigitsOnly) {
  begin();
  focus(hours);
  type(hours, "1a2.3 -45678");
  // From "1a2.3 -45678" only the digits 123456 remain.
  EXPECT_EQ(hours->text(), QStringLiteral("123456"));
  QTest::keyClick(hours, Qt::Key_Backspace);
  EXPECT_EQ(hours->text(), QStringLiteral("12345"));
}

TEST_F(ProjectsPage, AdministrationBringsTheOpenPageToFrontKeepingEntries) {
  begin();
  type_id("P7");
  type_name("Kept");
  // Opening Administration again returns the page already open, with its typed entries kept, in
  // one sub-window only, made active.
  QWidget* again = open("mnuFileAdminstrator", "MainForm");
  EXPECT_EQ(again, page);
  EXPECT_EQ(id->currentText(), QStringLiteral("P7"));
  EXPECT_EQ(name->text(), QStringLiteral("Kept"));
  int pages = 0;
  for (QMdiSubWindow* w : frame()->mdi()->subWindowList()) pages += w->widget() == page;
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(frame()->mdi()->activeSubWindow()->widget(), page);
}

}  // namespace

// A row click selects P1's people in the hidden lists; choosing P2 from the Project Id list
// and saving keeps P2's own names, or none when it has none.
TEST_F(ProjectsPage, ChoosingFromTheIdListKeepsTheProjectsOwnNames) {
  sql("insert into emptable (empid, ename, empgroup, status) values "
      "(1, 'Ann', 'Project Leader', 'A'), (2, 'Pia', 'Project Manager', 'A'), (3, 'Gus', 'Group Leader', 'A'), "
      "(4, 'Bo', 'Project Leader', 'A'), (5, 'Cy', 'Project Manager', 'A'), (6, 'Di', 'Group Leader', 'A')");
  add_project("P1", "Alpha", iso(kToday), iso(kToday.addDays(6)), 1, "TP", "Ann", "Pia", "Gus");
  add_project("P2", "Beta", iso(kToday), iso(kToday.addDays(6)), 2, "TP", "Bo", "Cy", "Di");
  add_project("P3", "Gamma", iso(kToday), iso(kToday.addDays(6)), 3);
  begin();
  // Each round first clicks P1 so that the hidden lists hold P1's people, then chooses P2 or P3
  // from the id list and saves. P3 stores no names, so its columns must stay empty.
  for (const char* chosen : {"P2", "P3"}) {
    click_row(0);
    ASSERT_EQ(id->currentText(), QStringLiteral("P1"));
    choose_id(QLatin1String(chosen));
    press_save();
    EXPECT_TRUE(boxes().empty());
  }
  EXPECT_EQ(column("P2", "fqv_ep_project_incharge").toString(), QStringLiteral("Bo"));
  EXPECT_EQ(column("P2", "fqv_et_pm").toString(), QStringLiteral("Cy"));
  EXPECT_EQ(column("P2", "fqv_et_gl").toString(), QStringLiteral("Di"));
  for (const char* col : {"fqv_ep_project_incharge", "fqv_et_pm", "fqv_et_gl"})
    EXPECT_TRUE(column("P3", col).toString().isEmpty()) << col;
}

// Neither the wheel nor a typed id equal to an entry loads a project over what was typed.
TEST_F(ProjectsPage, WheelAndTypedIdNeverReplaceTheTypedEntry) {
  add_project("P1", "Alpha", iso(kToday), iso(kToday.addDays(6)), 10, "Function Points");
  begin();
  type_id("NEW");
  // A one-notch downward wheel turn over the box must leave the typed text as it is.
  QWheelEvent wheel(QPointF(5, 5), id->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(id, &wheel);
  EXPECT_EQ(id->currentText(), QStringLiteral("NEW"));

  // The exact id of a stored project typed with a new name and hours: saved as typed.
  id->lineEdit()->clear();
  // An exact stored id, typed rather than chosen, does not enter edit mode. The save writes the
  // typed name and hours into P1 but keeps its technique.
  type(id, "P1");
  type_name("Typed name");
  focus(hours);
  type(hours, "77");
  EXPECT_EQ(name->text(), QStringLiteral("Typed name"));
  EXPECT_FALSE(page->edit_mode());
  press_save();
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(count("project"), 1);
  EXPECT_EQ(column("P1", "fqv_ep_project_name").toString(), QStringLiteral("Typed name"));
  EXPECT_EQ(column("P1", "fqv_ep_estime").toInt(), 77);
  EXPECT_EQ(column("P1", "fqv_et_est_tech").toString(), QStringLiteral("Function Points"));
}

// A large register: the list reads its rows as it scrolls, and typing in the Project Id box
// offers the ids that begin with the text, also those the list has not read yet.
TEST_F(ProjectsPage, LargeRegisterIsReadAsItScrollsAndTypingOffersIds) {
  // Builds 600 projects. For i = 0 the id is P0000 and the name is "Name 0599", so ids rise while
  // names fall. In name order the first row is i = 599, id P0599, named "Name 0000". The estimate
  // is i.
  sql(QStringLiteral(
      "with recursive n(i) as (select 0 union all select i + 1 from n where i < 599) "
      "insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_ep_project_type, "
      "fqv_ep_project_start_date, fqv_ep_project_end_date, fqv_et_est_tech, fqv_ep_estime) "
      "select 'P' || substr(cast(10000 + i as text), 2), 'Name ' || substr(cast(10599 - i as text), 2), "
      "'TP', ?, ?, 'TP', i from n"),
      {iso(kToday), iso(kToday.addDays(9))});
  begin();
  QAbstractItemModel* rows = list->model();
  EXPECT_LT(rows->rowCount(), 600);
  EXPECT_EQ(cell(0, 0), QStringLiteral("P0599"));  // sorted by name

  // Ctrl+End goes to the real last project, reading the pages between.
  list->setFocus();
  // Ctrl+End reads the remaining pages, and row 599 is P0000.
  QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
  ASSERT_EQ(rows->rowCount(), 600);
  EXPECT_EQ(list->currentIndex().row(), 599);
  list->scrollTo(rows->index(599, 0));
  click_row(599);
  EXPECT_EQ(id->currentText(), QStringLiteral("P0000"));
  EXPECT_EQ(name->text(), QStringLiteral("Name 0599"));

  // "P059" is a prefix of P0590 to P0599, giving 10 offers. Down then Return chooses P0590, which
  // enters edit mode. For i = 590 the name is "Name 0009".
  type_id("P059");
  QCompleter* offers = id->completer();
  ASSERT_NE(offers, nullptr);
  EXPECT_EQ(id->currentText(), QStringLiteral("P059"));  // typed text stays as typed
  ASSERT_TRUE(offers->popup()->isVisible());
  EXPECT_EQ(offers->completionCount(), 10);
  QTest::keyClick(offers->popup(), Qt::Key_Down);
  QTest::keyClick(offers->popup(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(id->currentText(), QStringLiteral("P0590"));
  EXPECT_TRUE(page->edit_mode());
  EXPECT_EQ(name->text(), QStringLiteral("Name 0009"));
}
