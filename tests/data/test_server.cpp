// The team server: the password rule of servername.cfg, text that ignores the case of every
// letter, and two users saving at once.
#include <QFile>
#include <thread>

#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "data/server.h"
#include "guitest.h"

namespace {

// SERVER_ONLY comes before the base SetUp, so a skipped test does no setup.
class Server : public testkit::GuiTest {
 protected:
  void SetUp() override {
    SERVER_ONLY();
    GuiTest::SetUp();
  }
  QString cfg() const { return folder() + "/servername.cfg"; }
};

TEST_F(Server, PasswordOfAFileOthersMayReadIsNotUsed) {
  // No other source of a password: the file's is the only one.
  qputenv("PGPASSFILE", QByteArray("/nonexistent"));
  qunsetenv("PGPASSWORD");
  Timeconnectionclass tc(QStringLiteral("cfg"));
  ASSERT_TRUE(tc.Conopen());  // mode 0600: the password is used
  tc.close();

  // Once group or others can read the file, its password is dropped and password_refused is set.
  // Conopen then fails, sets inv to -1 and passes the main message to the handler, which is
  // cleared afterwards.
  QFile::setPermissions(cfg(), QFile::permissions(cfg()) | QFileDevice::ReadOther | QFileDevice::ReadGroup);
  const auto s = db::program_server();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->password.isEmpty());
  EXPECT_TRUE(s->password_refused);
  QString message;
  db::open_failure_handler() = [&](db::Database, const QString& m) { message = m; };
  EXPECT_FALSE(tc.Conopen());
  EXPECT_EQ(tc.inv, -1);
  EXPECT_EQ(message, "Database Server may not be Running or Wrong Parameters for UserId,PassWord or Service");
  db::open_failure_handler() = nullptr;
}

// A trailing ":port" is split off a host or a socket path. "::1" gets no port split off, and a
// missing port stays -1.
TEST_F(Server, HostAndPortItems) {
  struct Case {
    const char* text;
    const char* host;
    int port;
  } cases[] = {{"u,p,db.example.org", "db.example.org", -1},
               {"u,p,db.example.org:6543", "db.example.org", 6543},
               {"\"u\"\n\"p\"\n\"/run/postgresql:5433\"\n", "/run/postgresql", 5433},
               {"u,p,::1", "::1", -1}};
  for (const Case& c : cases) {
    QFile f(cfg());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.text);
    f.close();
    const auto s = db::program_server();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->host, c.host) << c.text;
    EXPECT_EQ(s->port, c.port) << c.text;
    EXPECT_EQ(s->user, "u");
  }
}

// On the server, Ä and ä match as the same letter, but the accent still counts: AB1 finds nothing.
TEST_F(Server, ProjectIdsIgnoreTheCaseOfEveryLetter) {
  sql("insert into project (fqv_ep_project_id, fqv_ep_project_name) values ('ÄB1', 'Umlaut')");
  EXPECT_EQ(value("select fqv_ep_project_name from project where fqv_ep_project_id = ?", {"äb1"}).toString(),
            "Umlaut");
  EXPECT_EQ(value("select count(distinct fqv_ep_project_id) from project where fqv_ep_project_id in ('ÄB1', 'äb1')")
                .toInt(),
            1);
  // Accents still count.
  EXPECT_TRUE(value("select fqv_ep_project_name from project where fqv_ep_project_id = 'AB1'").isNull());
}

// Each thread runs 20 transactions under its own owner. Each adds a row for its id and then sets
// estime on all of that id's rows, so after i = 19 each id has 20 rows and a highest estime of 19.
TEST_F(Server, TwoUsersSavingAtOnceBothLand) {
  // Two program instances: each its own connection, each saving its own project.
  auto save = [](const QString& owner, const QString& id) {
    Timeconnectionclass tc(owner);
    if (!tc.Conopen()) return false;
    for (int i = 0; i < 20; ++i) {
      db::Transaction tx(tc.cn());
      db::run(tc.cn(), QStringLiteral("insert into project (fqv_ep_project_id, fqv_ep_project_name) values (?, ?)"),
              {id, QStringLiteral("%1-%2").arg(id).arg(i)});
      db::run(tc.cn(), QStringLiteral("update project set fqv_ep_estime = ? where fqv_ep_project_id = ?"), {i, id});
      tx.commit();
    }
    return true;
  };
  bool a = false, b = false;
  std::thread one([&] { a = save(QStringLiteral("user one"), QStringLiteral("A")); });
  std::thread two([&] { b = save(QStringLiteral("user two"), QStringLiteral("B")); });
  one.join();
  two.join();
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  EXPECT_EQ(value("select count(*) from project where fqv_ep_project_id = 'A'").toInt(), 20);
  EXPECT_EQ(value("select count(*) from project where fqv_ep_project_id = 'B'").toInt(), 20);
  EXPECT_EQ(value("select max(fqv_ep_estime) from project where fqv_ep_project_id = 'B'").toDouble(), 19);
}

}  // namespace
