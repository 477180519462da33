// The main and reports database connections and the list fillers.
#include "guitest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSqlQuery>

#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "gui/lists.h"

namespace {

using Data = testkit::GuiTest;

QStringList entries(const QComboBox& c) {
  QStringList out;
  for (int i = 0; i < c.count(); ++i) out << c.itemText(i);
  return out;
}

QStringList entries(const QListWidget& l) {
  QStringList out;
  for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
  return out;
}

TEST_F(Data, ProjectNamesAddNewOnlyWhenWantIsEmpty) {
  struct Case {
    QString want;
    QStringList projects, expected;
  };
  const Case cases[] = {
      {"", {}, {"Add New"}},
      {"N", {}, {}},
      {"", {"Alpha", "Billing"}, {"Add New", "Alpha", "Billing"}},
      {"N", {"Alpha", "Billing"}, {"Alpha", "Billing"}},
  };
  Timeconnectionclass tc;
  tc.open_if_closed();
  for (const Case& c : cases) {
    sql("delete from project");
    for (const QString& p : c.projects)
      sql("insert into project (fqv_ep_project_id, fqv_ep_project_name) values (?, ?)", {p.left(1), p});
    QComboBox combo;
    combo.addItem("stale");
    lists::fill(&combo, [&] { return tc.projectnames_list(c.want); });
    EXPECT_EQ(entries(combo), c.expected) << "want=" << c.want.toStdString();
    QListWidget list;
    list.addItem("stale");
    lists::fill(&list, [&] { return tc.projectnames_list(c.want); });
    EXPECT_EQ(entries(list), c.expected) << "want=" << c.want.toStdString();
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Data, TaskAndPhaseNamesSkipMissingAndEmpty) {
  sql("delete from Tqvep_Task_master");
  const QVariantList rows[] = {
      {"Plan", "Design", "SDP"},   {QVariant(), "Design", "SDP"}, {"", "", "SDP"},
      {"Run", "Execute", "sdp"},   {"Report", QVariant(), "SDP"}, {"Close", "Closure", "TP"},
      {"Review", "design", "SDP"},
  };
  for (const QVariantList& r : rows)
    sql("insert into Tqvep_Task_master (fqv_ep_Task, fqv_ep_Phase, fqv_ep_prjtype) values (?, ?, ?)", r);
  Timeconnectionclass tc;
  tc.open_if_closed();
  EXPECT_EQ(tc.Tasknames(""), QStringList({"Add New", "Plan", "Run", "Report", "Close", "Review"}));
  EXPECT_EQ(tc.Tasknames("N"), QStringList({"Plan", "Run", "Report", "Close", "Review"}));

  // Each non-empty phase of SDP projects once; the database ignores letter case.
  QStringList got = tc.Phasenames("");
  got.sort(Qt::CaseInsensitive);
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0].toLower(), "design");
  EXPECT_EQ(got[1], "Execute");
}

TEST_F(Data, ProjectIdsListEveryRow) {
  sql("insert into project (fqv_ep_project_id) values (''), ('P1'), ('P2')");
  Timeconnectionclass tc;
  tc.open_if_closed();
  EXPECT_EQ(tc.projectid(""), QStringList({"", "P1", "P2"}));
}

TEST_F(Data, ListFillerErrorShowsDriverTextAndKeepsEntries) {
  SQLITE_ONLY();  // the program folder's own files
  sql("drop table Tqvep_Task_master");
  Timeconnectionclass tc;
  tc.open_if_closed();
  QComboBox tasks;
  tasks.addItem("kept");
  lists::fill(&tasks, [&] { return tc.Tasknames(""); });
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(boxes()[0].text.contains("no such table", Qt::CaseInsensitive)) << boxes()[0].text.toStdString();
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok);
  EXPECT_EQ(entries(tasks), QStringList({"kept"}));
}

TEST_F(Data, ConopenReopensAnOpenConnection) {
  SQLITE_ONLY();  // the program folder's own files
  Timeconnectionclass tc;
  tc.open_if_closed();
  QSqlQuery(tc.cn()).exec("create temp table marker (x)");
  tc.open_if_closed();  // left alone
  EXPECT_TRUE(QSqlQuery(tc.cn()).exec("select * from marker"));
  tc.Conopen();  // closed and opened again: the connection's temp table is gone
  EXPECT_TRUE(tc.isOpen());
  EXPECT_FALSE(QSqlQuery(tc.cn()).exec("select * from marker"));
  EXPECT_EQ(tc.inv, 0);
}

TEST_F(Data, MissingDatabases) {
  SQLITE_ONLY();  // the program folder's own files
  QFile::remove(folder() + "/kvsreps.db");
  AccessClass reports;
  reports.open_if_closed();
  EXPECT_FALSE(reports.isOpen());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Data base server may be not running or wrong parameters for user id,password or service");
  EXPECT_EQ(boxes()[0].title, "Information");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
  EXPECT_FALSE(program_ended());

  clear_boxes();
  QFile::remove(folder() + "/kelvash.db");
  Timeconnectionclass main;
  main.open_if_closed();
  EXPECT_FALSE(main.isOpen());
  EXPECT_EQ(main.inv, -1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Database Server may not be Running or Wrong Parameters for UserId,PassWord or Service");
  EXPECT_TRUE(program_ended());
  // Never a fresh empty database in its place.
  EXPECT_FALSE(QFile::exists(folder() + "/kelvash.db"));
}

TEST_F(Data, ProgramFolderNameWithUriCharacters) {
  const QString odd = folder() + "/C# tests?100%";
  ASSERT_TRUE(QDir().mkpath(odd));
  testkit::create_databases(odd);
  qputenv("ZELQUA_HOME", odd.toLocal8Bit());
  Timeconnectionclass main;
  main.open_if_closed();
  AccessClass reports;
  reports.open_if_closed();
  EXPECT_TRUE(main.isOpen());
  EXPECT_TRUE(reports.isOpen());
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(program_ended());
  EXPECT_EQ(db::scalar(main.cn(), "select count(*) from tqvep_tstwts").toInt(), 11);
}

TEST_F(Data, QueriesIgnoreLetterCase) {
  sql("insert into project (fqv_ep_project_id, fqv_ep_project_name) values ('P1', 'Billing')");
  Timeconnectionclass tc;
  tc.open_if_closed();
  EXPECT_EQ(db::scalar(tc.cn(), "select fqv_ep_project_name from project where fqv_ep_project_id = ?", {"p1"}),
            QVariant("Billing"));
}

TEST_F(Data, ServerFileItems) {
  SQLITE_ONLY();  // the program folder's own files
  Timeconnectionclass tc;
  tc.SrUid = "previous";
  tc.ComputerName();
  EXPECT_EQ(tc.servername, "");
  EXPECT_EQ(tc.SrUid, "previous");

  QFile f(folder() + "/servername.cfg");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\"sa\",\"p,w\"\r\ndbhost\r\n");
  f.close();
  tc.ComputerName();
  EXPECT_EQ(tc.SrUid, "sa");
  EXPECT_EQ(tc.SrPwd, "p,w");
  EXPECT_EQ(tc.servername, "dbhost");
}

}  // namespace
