/*
 * Builds each GUI test's world and tears it down again. SetUp makes a temporary program folder,
 * named to the program through ZELQUA_HOME, and a fresh pair of databases: SQLite files built from
 * the schema, or, in the server run, per-test copies of the cluster's template databases. It also
 * installs hooks that record message boxes and catch the end of the program. The sql, value and
 * count helpers run statements on the test's own connections, while trigger, open, focus, type and
 * retype drive the frame returned by start. TearDown undoes all of this in reverse order: windows,
 * then connections, then the server databases, the hook and the folder.
 */
#include "guitest.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QSqlError>

#include "app/zelqua_app.h"
#include "data/Timeconnectionclass.h"
#include "data/connection.h"
#include "shell/screens.h"

namespace testkit {

static const db::WritableCheck& default_writable_check() {
  // The first call captures db::writable_check() as it stands, and every SetUp puts that value
  // back so one test's replacement never reaches the next.
  static const db::WritableCheck check = db::writable_check();
  return check;
}

void create_databases(const QString& folder) {
  const QString schema = QStringLiteral(ZELQUA_SOURCE_DIR "/resources/schema/");
  QString error;
  // The error string is shared by both calls and is only printed when a call fails.
  ASSERT_TRUE(db::create_if_missing(folder + "/kelvash.db", schema + "kelvash.sql", &error))
      << error.toStdString();
  ASSERT_TRUE(db::create_if_missing(folder + "/kvsreps.db", schema + "kvsreps.sql", &error))
      << error.toStdString();
}

bool on_server() { return !qEnvironmentVariableIsEmpty("ZELQUA_TEST_SERVER"); }

db::ServerSettings test_server() {
  const auto s = db::read_server_settings(qEnvironmentVariable("ZELQUA_TEST_SERVER"));
  // Missing or unreadable settings give a default ServerSettings here instead of failing.
  return s ? *s : db::ServerSettings{};
}

// Runs `sql` on the cluster's maintenance database.
static void on_cluster(const QString& sql) {
  const QString name = QStringLiteral("testkit-admin");
  {
    QSqlDatabase admin;
    QString error;
    ASSERT_TRUE(db::open_server(admin, name, test_server(), QStringLiteral("postgres"), &error))
        << error.toStdString();
    QSqlQuery q(admin);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
  }
  // The connection is removed only after the block ends, so that admin and q are destroyed first.
  QSqlDatabase::removeDatabase(name);
}

// A fresh pair of databases for one test, copied from the templates that zelqua-initdb made.
static db::ServerDatabases make_server_databases(const QString& folder) {
  static int counter = 0;
  // Process 4321's third test gets t4321_3_kelvash and t4321_3_kvsreps, so runs from different
  // processes on one cluster use distinct names.
  const QString stem = QStringLiteral("t%1_%2_").arg(QCoreApplication::applicationPid()).arg(++counter);
  db::ServerDatabases names{stem + "kelvash", stem + "kvsreps"};
  on_cluster(QStringLiteral("create database %1 template kelvash").arg(names.main));
  on_cluster(QStringLiteral("create database %1 template kvsreps").arg(names.reports));
  // The program finds the server as a user's program folder does; the password is its own.
  QFile cfg(folder + "/servername.cfg");
  QFile::copy(qEnvironmentVariable("ZELQUA_TEST_SERVER"), cfg.fileName());
  cfg.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return names;
}

static QSqlDatabase open_db(const QString& name, const QString& file) {
  QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  d.setDatabaseName(file);
  // On a locked file, SQLite waits up to 5000 ms before failing.
  d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  d.open();
  return d;
}

void GuiTest::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  qputenv("ZELQUA_HOME", dir_->path().toLocal8Bit());
  if (on_server()) {
    names_ = make_server_databases(dir_->path());
    // Publishes this test's database names where the program looks for them.
    db::server_databases() = names_;
    QString error;
    ASSERT_TRUE(db::open_server(main_, QStringLiteral("testkit-main"), test_server(), names_.main, &error))
        << error.toStdString();
    ASSERT_TRUE(db::open_server(reports_, QStringLiteral("testkit-reports"), test_server(), names_.reports, &error))
        << error.toStdString();
  } else {
    create_databases(dir_->path());
    main_ = open_db(QStringLiteral("testkit-main"), dir_->path() + "/kelvash.db");
    reports_ = open_db(QStringLiteral("testkit-reports"), dir_->path() + "/kvsreps.db");
  }
  // Scripted answers are used in order. Once they run out, the hook gives OK if offered, else Yes,
  // else the raw buttons value; a Yes|No box therefore gets Yes.
  old_hook_ = ui::set_message_hook([this](const ui::MessageRecord& r) {
    boxes_.push_back(r);
    if (!answers_.empty()) {
      const auto a = answers_.front();
      answers_.pop_front();
      return a;
    }
    return (r.buttons & QMessageBox::Ok) ? QMessageBox::Ok
           : (r.buttons & QMessageBox::Yes) ? QMessageBox::Yes
                                            : QMessageBox::StandardButton(int(r.buttons));
  });
  // The program's end only sets ended_, so the test process keeps running.
  ui::end_program() = [this](int) { ended_ = true; };
  app::register_all_screens();
  ui::install_open_failure_handler();  // each test starts a fresh run
  db::writable_check() = default_writable_check();
}

void GuiTest::TearDown() {
  if (frame_) {
    // Subwindows are closed before the frame is deleted, so their close handling runs while the
    // frame still exists.
    for (QMdiSubWindow* w : frame_->mdi()->subWindowList()) w->close();
    // Closed child windows are deleted while the frame that tracks them still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete frame_;
    frame_ = nullptr;
  }
  // Deletes any top-level windows left over, such as dialogs the test never closed.
  for (QWidget* w : QApplication::topLevelWidgets()) delete w;
  QApplication::processEvents();
  // Every handle is dropped before removeDatabase, which would otherwise find the connection still
  // in use.
  main_ = QSqlDatabase();
  reports_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("testkit-main"));
  QSqlDatabase::removeDatabase(QStringLiteral("testkit-reports"));
  // An empty name means SetUp stopped before the server databases were made, so there is nothing
  // to drop. The force option ends any sessions still open on them.
  if (on_server() && !names_.main.isEmpty()) {
    on_cluster(QStringLiteral("drop database if exists %1 with (force)").arg(names_.main));
    on_cluster(QStringLiteral("drop database if exists %1 with (force)").arg(names_.reports));
    db::server_databases() = db::ServerDatabases{};
  }
  ui::set_message_hook(old_hook_);
  dir_.reset();
}

MDI_TimeSheet* GuiTest::start() {
  frame_ = app::start();
  // Closing the frame no longer deletes it, so TearDown's delete is the only one and frame_ never
  // dangles.
  frame_->setAttribute(Qt::WA_DeleteOnClose, false);
  QApplication::setActiveWindow(frame_);
  QApplication::processEvents();
  return frame_;
}

static QSqlQuery exec_on(const QSqlDatabase& cn, const QString& statement, const QVariantList& params) {
  QSqlQuery q(cn);
  // The server prepares no definitions (a test's own tables and triggers).
  if (params.isEmpty() && on_server()) {
    EXPECT_TRUE(q.exec(statement)) << q.lastError().text().toStdString() << " in " << statement.toStdString();
    return q;
  }
  EXPECT_TRUE(q.prepare(statement)) << q.lastError().text().toStdString();
  // Values bind positionally, in list order, to the statement's placeholders.
  for (const auto& p : params) q.addBindValue(p);
  EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << statement.toStdString();
  return q;
}

QSqlQuery GuiTest::sql(const QString& statement, const QVariantList& params) {
  return exec_on(main_, statement, params);
}

QSqlQuery GuiTest::reports_sql(const QString& statement, const QVariantList& params) {
  return exec_on(reports_, statement, params);
}

QVariant GuiTest::value(const QString& statement, const QVariantList& params) {
  QSqlQuery q = sql(statement, params);
  // With no row the result is a null QVariant, which count turns into 0.
  return q.next() ? q.value(0) : QVariant();
}

int GuiTest::count(const QString& table) {
  // The table name is joined into the text, not bound.
  return value(QStringLiteral("select count(*) from ") + table).toInt();
}

void GuiTest::trigger(const QString& action_name) {
  QAction* a = frame_->findChild<QAction*>(action_name);
  // A failed ASSERT here returns only from trigger; the calling test continues unless it checks
  // for failures.
  ASSERT_NE(a, nullptr) << "no action " << action_name.toStdString();
  a->trigger();
  QApplication::processEvents();
}

QWidget* GuiTest::open(const QString& action_name, const QString& screen_key) {
  trigger(action_name);
  // The lookup relies on trigger having processed events, so the screen has had its chance to
  // open.
  QWidget* w = screens::find(screen_key);
  EXPECT_NE(w, nullptr) << screen_key.toStdString() << " did not open";
  return w;
}

void GuiTest::focus(QWidget* w) {
  w->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
}

void GuiTest::type(QWidget* w, const QString& text) {
  QTest::keyClicks(w, text);
  QApplication::processEvents();
}

void GuiTest::retype(QLineEdit* w, const QString& text) {
  w->selectAll();
  QTest::keyClick(w, Qt::Key_Delete);
  // Unlike type, this does not process events afterwards.
  QTest::keyClicks(w, text);
}

std::vector<QString> GuiTest::box_texts() const {
  std::vector<QString> t;
  for (const auto& b : boxes_) t.push_back(b.text);
  return t;
}

}  // namespace testkit
