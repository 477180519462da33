// A kelvash.db made before every table kept its storing order in seq.
#include "guitest.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include "data/Timeconnectionclass.h"
#include "data/connection.h"
#include "data/db.h"
#include "data/server.h"
#include "projects/project_store.h"

namespace {

class StoredFiles : public testkit::GuiTest {
 protected:
  QString path() const { return folder() + QStringLiteral("/kelvash.db"); }

  // Replaces the folder's kelvash.db by one of the older schema: projects stored in the order
  // P3, P1, P4 (their rowids), not in the order of their ids or names.
  void make_older_file() {
    for (const char* end : {"", "-wal", "-shm"}) QFile::remove(path() + QLatin1String(end));
    QFile f(QStringLiteral(ZELQUA_SOURCE_DIR "/tests/data/files/kelvash_before_seq.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString script = QTextStream(&f).readAll();
    with_file([&](QSqlDatabase& cn) {
      QSqlQuery q(cn);
      for (const QString& st : db::split_statements(script)) ASSERT_TRUE(q.exec(st)) << st.toStdString();
      for (const auto& [rowid, id, name] : {std::tuple{2, "P3", "Zeta"}, {5, "P1", "Alpha"}, {9, "P4", "Beta"}})
        ASSERT_TRUE(q.exec(QStringLiteral("insert into project (rowid, fqv_ep_project_id, fqv_ep_project_name, "
                                          "fqv_et_est_tech) values (%1, '%2', '%3', 'TP')")
                               .arg(rowid)
                               .arg(QLatin1String(id), QLatin1String(name))));
      ASSERT_TRUE(q.exec(QStringLiteral("insert into kvs_labels (kvs_old_label, kvs_new_label) values ('a', 'b')")));
    });
  }

  // Runs `work` on a connection of its own to the file.
  template <typename F>
  void with_file(F work) {
    {
      QSqlDatabase cn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stored-file"));
      cn.setDatabaseName(path());
      ASSERT_TRUE(cn.open());
      work(cn);
      cn.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stored-file"));
  }

  QStringList columns_in_file(const QString& table) {
    QStringList out;
    with_file([&](QSqlDatabase& cn) {
      QSqlQuery q(cn);
      q.exec(QStringLiteral("pragma table_info(%1)").arg(table));
      while (q.next()) out << q.value(1).toString();
    });
    return out;
  }

  QStringList in_file(const QString& sql) {
    QStringList out;
    with_file([&](QSqlDatabase& cn) {
      QSqlQuery q(cn);
      EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
      while (q.next()) out << q.value(0).toString();
    });
    return out;
  }
};

// Opened for writing, the file gets seq in every table at once: the rows, their order and the
// indexes stay, and a save afterwards lands after them.
TEST_F(StoredFiles, OlderFileIsUpgradedInPlaceWhenOpenedForWriting) {
  SQLITE_ONLY();
  make_older_file();
  const QStringList indexes = in_file("select name from sqlite_master where type = 'index' order by name");
  const QStringList project_columns = columns_in_file("project");
  ASSERT_FALSE(project_columns.contains("seq"));

  Timeconnectionclass main;
  ASSERT_TRUE(main.open_if_closed());
  EXPECT_EQ(main.projectid(QString()), (QStringList{"P3", "P1", "P4"}));

  EXPECT_EQ(columns_in_file("project"), project_columns + QStringList{"seq"});
  EXPECT_EQ(in_file("select seq from project order by seq"), (QStringList{"2", "5", "9"}));
  EXPECT_EQ(in_file("select kvs_new_label from kvs_labels"), QStringList{"b"});
  EXPECT_TRUE(columns_in_file("kvs_labels").contains("seq"));
  // The cost items catalogue numbers its rows itself.
  EXPECT_FALSE(columns_in_file("tqvep_cost_items").contains("seq"));
  EXPECT_EQ(in_file("select name from sqlite_master where type = 'index' order by name"), indexes);
  EXPECT_EQ(in_file("select count(*) from sqlite_master where name like 'zelqua_upgrade%'"), QStringList{"0"});

  projects::ProjectEntry p;
  p.id = "P0";
  p.name = "Gamma";
  p.type = "Web";
  p.start = p.end = QDate::currentDate();
  p.estime = 3;
  ASSERT_NO_THROW(projects::save_project(main.cn(), p));
  EXPECT_EQ(main.projectid(QString()), (QStringList{"P3", "P1", "P4", "P0"}));
  EXPECT_EQ(in_file("select seq from project where fqv_ep_project_id = 'P0'"), QStringList{"10"});

  // Opened again, an upgraded file is left as it is.
  main.close();
  ASSERT_TRUE(main.open_if_closed());
  EXPECT_EQ(main.projectid(QString()), (QStringList{"P3", "P1", "P4", "P0"}));
}

// A file that cannot be written is shown as it is, in its storing order, and stays unchanged.
TEST_F(StoredFiles, OlderFileThatCannotBeWrittenIsReadAsItIs) {
  SQLITE_ONLY();
  make_older_file();
  db::writable_check() = [](const QString&) { return false; };
  Timeconnectionclass main;
  ASSERT_TRUE(main.open_if_closed());
  EXPECT_TRUE(main.read_only());
  EXPECT_EQ(main.projectid(QString()), (QStringList{"P3", "P1", "P4"}));
  EXPECT_EQ(main.projectnames_list(QStringLiteral("x")), (QStringList{"Zeta", "Alpha", "Beta"}));
  EXPECT_FALSE(columns_in_file("project").contains("seq"));
}

}  // namespace
