// The main and reports database connections and the list fillers.
#include "guitest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "gui/lists.h"
#include "projects/project_store.h"

namespace {

using Data = testkit::GuiTest;

// Item texts in index order, for comparing a whole combo box at once.
QStringList entries(const QComboBox& c) {
  QStringList out;
  for (int i = 0; i < c.count(); ++i) out << c.itemText(i);
  return out;
}

// Item texts in index order, for comparing a whole list widget at once.
QStringList entries(const QListWidget& l) {
  QStringList out;
  for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
  return out;
}

// An empty want puts "Add New" first, while "N" leaves it out. Both fillers replace the "stale"
// entry rather than append to it.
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

// The rows with a null task or an empty task are dropped. The rest keep their stored order
// whatever their phase or type.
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

// Unlike the name lists, the empty id is kept and no "Add New" is added even with an empty want.
TEST_F(Data, ProjectIdsListEveryRow) {
  sql("insert into project (fqv_ep_project_id) values (''), ('P1'), ('P2')");
  Timeconnectionclass tc;
  tc.open_if_closed();
  EXPECT_EQ(tc.projectid(""), QStringList({"", "P1", "P2"}));
}

// With the table gone, the query fails. The filler shows the driver's text in a box and leaves the
// combo box as it was.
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

// A temp table lives only as long as its SQLite connection, so the marker shows whether the
// connection was kept or reopened. inv stays 0 after a successful reopen.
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

// A missing reports database shows a note and lets the program go on. A missing main database
// shows a different message, sets inv to -1 and ends the program.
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

// '#', '?' and '%' carry meaning inside URIs, so the folder path must reach the driver as a plain
// file name. Both databases must open with no message.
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

// "p1" finds the row stored as 'P1'.
TEST_F(Data, QueriesIgnoreLetterCase) {
  sql("insert into project (fqv_ep_project_id, fqv_ep_project_name) values ('P1', 'Billing')");
  Timeconnectionclass tc;
  tc.open_if_closed();
  EXPECT_EQ(db::scalar(tc.cn(), "select fqv_ep_project_name from project where fqv_ep_project_id = ?", {"p1"}),
            QVariant("Billing"));
}

// With no servername.cfg, SrUid keeps its earlier value and servername is empty.
TEST_F(Data, ServerFileItems) {
  SQLITE_ONLY();  // the program folder's own files
  Timeconnectionclass tc;
  tc.SrUid = "previous";
  tc.ComputerName();
  EXPECT_EQ(tc.servername, "");
  EXPECT_EQ(tc.SrUid, "previous");

  QFile f(folder() + "/servername.cfg");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Line one holds the quoted user and password, and the comma inside the quotes stays in the
  // password. Line two is the host. The lines end in CRLF.
  f.write("\"sa\",\"p,w\"\r\ndbhost\r\n");
  f.close();
  tc.ComputerName();
  EXPECT_EQ(tc.SrUid, "sa");
  EXPECT_EQ(tc.SrPwd, "p,w");
  EXPECT_EQ(tc.servername, "dbhost");
}

// Two programs on one folder saving at once, a thousand saves each, interleaved: every other
// save registers a project, the rest bump a shared count (read, then write). Every save lands
// and no count is lost.
TEST_F(Data, TwoWritersAtOnceLoseNoSave) {
  // Project C holds the shared count, starting at 0.
  sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_ep_estime) values ('C', 'Count', 0)");
  // Each writer does 500 odd saves, so two writers make 1000 bumps. Their 500 even saves each
  // register 1000 projects, which with C gives 1001 rows.
  constexpr int kSaves = 1000;
  std::atomic<int> failures{0};
  std::mutex m;
  QString first_error;
  const auto writer = [&](int n) {
    // Each thread opens its own named connection, because a Qt database connection may be used
    // only by the thread that created it.
    db::Connection c(db::kMainDatabase, QStringLiteral("writer%1").arg(n));
    if (!c.open()) {
      ++failures;
      return;
    }
    for (int i = 0; i < kSaves; ++i) {
      try {
        if (i % 2 == 0) {
          projects::ProjectEntry p;
          p.id = QStringLiteral("W%1-%2").arg(n).arg(i);
          p.name = QStringLiteral("Writer %1 save %2").arg(n).arg(i);
          p.type = QStringLiteral("TP");
          projects::save_project(c.cn(), p);
        } else {
          // The read and the write share one transaction, so the other writer cannot update
          // between them and lose a bump.
          db::Transaction tx(c.cn());
          const int v = db::scalar(c.cn(), "select fqv_ep_estime from project where fqv_ep_project_id = 'C'").toInt();
          db::run(c.cn(), "update project set fqv_ep_estime = ? where fqv_ep_project_id = 'C'", {v + 1});
          tx.commit();
        }
      } catch (const db::Error& e) {
        ++failures;
        const std::lock_guard<std::mutex> lock(m);
        if (first_error.isEmpty()) first_error = e.text();
      }
    }
  };
  std::thread a(writer, 1), b(writer, 2);
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0) << first_error.toStdString();
  EXPECT_EQ(value("select fqv_ep_estime from project where fqv_ep_project_id = 'C'").toInt(), kSaves);
  EXPECT_EQ(count("project"), kSaves + 1);
}

// Success is itself a test failure. The error must carry the driver's text, which mentions
// "readonly".
void expect_write_refused(const QSqlDatabase& cn) {
  try {
    db::Transaction tx(cn);
    db::run(cn, "delete from project");
    tx.commit();
    ADD_FAILURE() << "a read-only database took a write";
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.text().contains("readonly", Qt::CaseInsensitive)) << e.text().toStdString();
  }
}

// A folder that cannot be written: the databases open read-only, the note comes once, reading
// works and a write fails with the driver's message.
TEST_F(Data, ReadOnlyDatabasesOpenForReading) {
  SQLITE_ONLY();
  sql("insert into project (fqv_ep_project_id, fqv_ep_project_name) values ('P1', 'Billing')");
  // Every folder counts as not writable, so the read-only path runs even for the superuser.
  db::writable_check() = [](const QString&) { return false; };
  Timeconnectionclass main, other;
  AccessClass reports;
  ASSERT_TRUE(main.open_if_closed());
  ASSERT_TRUE(other.open_if_closed());
  ASSERT_TRUE(reports.open_if_closed());
  EXPECT_TRUE(main.read_only());
  // Three connections open, yet the note appears once.
  ASSERT_EQ(box_texts(), std::vector<QString>{ui::kReadOnlyFolder});
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
  EXPECT_FALSE(program_ended());
  EXPECT_EQ(main.projectnames_list("N"), QStringList({"Billing"}));
  expect_write_refused(main.cn());
  // The refused delete left the row in place.
  EXPECT_EQ(count("project"), 1);
}

// The same with real permissions. The superuser writes whatever the permissions say, so this
// runs for other users only; the test above covers the superuser through the check itself.
TEST_F(Data, ReadOnlyFolderOnDisk) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser ignores file permissions";
  // A folder left by a clean end: no -wal or -shm files beside the databases.
  const QString ro = folder() + "/readonly";
  ASSERT_TRUE(QDir().mkpath(ro));
  testkit::create_databases(ro);
  {
    QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "fill");
    d.setDatabaseName(ro + "/kelvash.db");
    ASSERT_TRUE(d.open());
    QSqlQuery(d).exec("insert into project (fqv_ep_project_id, fqv_ep_project_name) values ('P1', 'Billing')");
    d.close();
  }
  QSqlDatabase::removeDatabase("fill");
  ASSERT_FALSE(QFile::exists(ro + "/kelvash.db-wal"));
  // The files become read-only, and the folder keeps read and execute without write, so no journal
  // or -wal file can be created beside them.
  for (const char* f : {"/kelvash.db", "/kvsreps.db"}) QFile::setPermissions(ro + f, QFile::ReadOwner | QFile::ReadUser);
  QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
  qputenv("ZELQUA_HOME", ro.toLocal8Bit());
  {
    Timeconnectionclass main;
    AccessClass reports;
    EXPECT_TRUE(main.open_if_closed());
    EXPECT_TRUE(reports.open_if_closed());
    EXPECT_EQ(main.projectnames_list("N"), QStringList({"Billing"}));
    expect_write_refused(main.cn());
  }
  // The connections have closed at the end of the scope, and one note in all was shown.
  EXPECT_EQ(box_texts(), std::vector<QString>{ui::kReadOnlyFolder});
  // Owner write comes back so the fixture can remove the folder afterwards.
  QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
