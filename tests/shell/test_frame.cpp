// The main frame: start-up, status bar, title, help, payment note, ending.
#include "guitest.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextBrowser>
#include <QTreeView>

#include "data/connection.h"
#include "shell/LoginForm.h"
#include "shell/screens.h"

namespace {

// Fixture that also registers a "Test_Screen" factory. The static flag keeps the registration to
// once per test process, however many tests run. The factory makes a plain widget titled "Test
// Screen", which later tests open to check the frame title.
class Frame : public testkit::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    static bool registered = false;
    if (!registered) {
      registered = true;
      screens::register_screen("Test_Screen", [] {
        auto* w = new QWidget;
        w->setWindowTitle("Test Screen");
        return w;
      });
    }
  }
  void copy_help() {
    // The help page is taken from the source tree and put where the frame looks for it, the test
    // folder. Without this copy the frame reports the file missing.
    ASSERT_TRUE(QFile::copy(ZELQUA_SOURCE_DIR "/resources/help/zelqua.html", folder() + "/zelqua.html"));
  }
};

TEST_F(Frame, StartsWithEmptyUserStatus) {
  MDI_TimeSheet* f = start();
  // Only the leading part of the title is compared with kTitle, because the title can carry a " -
  // [screen]" suffix.
  EXPECT_EQ(f->windowTitle().left(19), MDI_TimeSheet::kTitle);
  // No one has logged in, so the status text ends with an empty status.
  EXPECT_EQ(f->status_text(), QStringLiteral("Current User Status is "));
  const CurrentUser& r = LoginForm::record();
  EXPECT_EQ(r.empid, 0);
  EXPECT_TRUE(r.username.isEmpty() && r.status.isEmpty() && r.userid.isEmpty() && r.empgroup.isEmpty());
  // The login window exists, hidden, since the status bar read the record.
  LoginForm* login = LoginForm::instance();
  // The window was built only to read the record, so it stays hidden.
  EXPECT_FALSE(login->isVisible());
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(program_ended());
}

TEST_F(Frame, MissingMainDatabaseEndsTheProgram) {
  SQLITE_ONLY();  // the program folder's own files
  // With the main database file gone, start-up must show a single information box and end the
  // program.
  QFile::remove(folder() + "/kelvash.db");
  start();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, QStringLiteral("Database Server may not be Running or Wrong Parameters "
                                            "for UserId,PassWord or Service"));
  EXPECT_EQ(boxes()[0].title, QStringLiteral("Information"));
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
  EXPECT_TRUE(program_ended());
}

// A main database that cannot be opened, or a file that is not one: one message, even while
// the box runs its own event loop as a modal box does; the program ends and the file is left
// exactly as it was.
struct Unopenable {
  // Used as the suffix of each instantiated test's name.
  const char* what;
  // Puts the case's file at the given path; the "missing" case leaves the path empty.
  void (*make)(const QString& path);
};

// Writes a valid SQLite database holding one unrelated table with one row, in the given journal
// mode. The inner block destroys the QSqlDatabase handle before removeDatabase, because Qt warns
// when a connection is removed while a handle to it is still alive.
void foreign_database(const QString& path, const char* journal) {
  {
    QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "foreign");
    d.setDatabaseName(path);
    ASSERT_TRUE(d.open());
    QSqlQuery q(d);
    q.exec(QStringLiteral("PRAGMA journal_mode=") + journal);
    ASSERT_TRUE(q.exec("create table notes (body text)"));
    ASSERT_TRUE(q.exec("insert into notes values ('kept')"));
    d.close();
  }
  QSqlDatabase::removeDatabase("foreign");
}

// Five cases: absent, zero bytes, a foreign database in DELETE and in WAL journal mode, and a
// plain text file.
const Unopenable kUnopenable[] = {
    {"missing", [](const QString&) {}},
    {"zero_bytes", [](const QString& p) { QFile f(p); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
    {"another_programs_database", [](const QString& p) { foreign_database(p, "DELETE"); }},
    {"another_programs_wal_database", [](const QString& p) { foreign_database(p, "WAL"); }},
    {"text_file", [](const QString& p) {
       QFile f(p);
       ASSERT_TRUE(f.open(QIODevice::WriteOnly));
       f.write("project,hours\nP1,10\n");
     }},
};

// Combines the Frame setup with a parameter of type Unopenable.
class UnopenableMain : public Frame, public ::testing::WithParamInterface<Unopenable> {};

TEST_P(UnopenableMain, OneMessageAndTheFileLeftAsItWas) {
  // A folder of its own: the kit's connections keep the test folder's database open.
  const QString dir = folder() + "/program";
  ASSERT_TRUE(QDir().mkpath(dir));
  testkit::create_databases(dir);
  const QString path = dir + "/kelvash.db";
  // The database that create_databases just made is removed, so that make() alone decides what
  // lies at the path.
  ASSERT_TRUE(QFile::remove(path));
  GetParam().make(path);
  // Whether the file exists and its exact bytes are recorded, so the end of the test can show
  // start-up neither created nor changed it.
  const bool existed = QFile::exists(path);
  QByteArray before;
  if (QFile f(path); f.open(QIODevice::ReadOnly)) before = f.readAll();
  // Points the program at this folder instead of the kit's test folder.
  qputenv("ZELQUA_HOME", dir.toLocal8Bit());

  QStringList shown;
  // The kit's hook is kept and restored after start. Meanwhile every message text is collected,
  // and events are processed twice inside the hook. A second message queued during that nested
  // processing would therefore be caught as a second entry.
  const ui::MessageHook kit = ui::set_message_hook([&](const ui::MessageRecord& r) {
    shown << r.text;
    QApplication::processEvents();  // what a modal box's event loop runs meanwhile
    QApplication::processEvents();
    return QMessageBox::Ok;
  });
  start();
  ui::set_message_hook(kit);

  // On failure, all the collected texts are printed, joined with " | ".
  EXPECT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
  EXPECT_EQ(shown.value(0), "Database Server may not be Running or Wrong Parameters for UserId,PassWord or Service");
  EXPECT_TRUE(program_ended());
  ASSERT_EQ(QFile::exists(path), existed);  // never a fresh empty database in its place
  if (QFile f(path); f.open(QIODevice::ReadOnly)) EXPECT_EQ(f.readAll(), before);
}

// Test names take the case's name, for example OneMessageAndTheFileLeftAsItWas/zero_bytes.
INSTANTIATE_TEST_SUITE_P(Files, UnopenableMain, ::testing::ValuesIn(kUnopenable),
                         [](const auto& info) { return std::string(info.param.what); });

// A program folder that cannot be written: the program starts and shows its data, says so
// once, and each save says why it failed.
TEST_F(Frame, ReadOnlyProgramFolder) {
  SQLITE_ONLY();
  // One project row, so the project list can show that data is still readable.
  sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_ep_est_size) values ('P1', 'Billing', 10)");
  // Every path is reported as not writable, so the program treats its folder as read-only.
  db::writable_check() = [](const QString&) { return false; };
  start();
  EXPECT_FALSE(program_ended());
  // The read-only notice must be the only box at start-up.
  ASSERT_EQ(box_texts(), std::vector<QString>{ui::kReadOnlyFolder});
  QWidget* page = screens::find("MainForm");
  ASSERT_NE(page, nullptr);
  auto* list = child<QTreeView>(page, "lstprj");
  ASSERT_EQ(list->model()->rowCount(), 1);
  // Column 1 of the project list holds the project name.
  EXPECT_EQ(list->model()->index(0, 1).data().toString(), "Billing");

  clear_boxes();
  // No new box when the screen opens: the notice is given once per run.
  QWidget* stu = open("mnutest", "frm_tstpts");
  ASSERT_NE(stu, nullptr);
  EXPECT_TRUE(boxes().empty());  // said once in a run
  child<QLineEdit>(stu, "txt_productivity")->setText("5");
  // Each save adds exactly one box that mentions read-only, and nothing reaches the table.
  for (int save = 1; save <= 2; ++save) {
    child<QPushButton>(stu, "cmd_save")->click();
    ASSERT_EQ(boxes().size(), static_cast<size_t>(save));
    EXPECT_TRUE(boxes().back().text.contains("readonly", Qt::CaseInsensitive)) << boxes().back().text.toStdString();
  }
  EXPECT_EQ(count("tqvep_tstpts"), 0);
}

TEST_F(Frame, MenusAndTitleAreRelabelled) {
  // Each row maps an old label to a new one. "&File" becomes "&Data", and the later
  // "&Data"→"chained" row must not apply on top of it. The "-" row turns each separator into a
  // text item. The lower-case title row must still match the frame's title.
  const QVariantList rows[] = {{"&File", "&Data"},
                               {"Schedule a project", "Plan"},  // hidden item
                               {"-", "- - -"},
                               {"deruvode revu vaver", "Estimator"},
                               {"&Data", "chained"}};
  for (const auto& r : rows) sql("insert into kvs_labels (kvs_old_label, kvs_new_label) values (?, ?)", r);
  MDI_TimeSheet* f = start();
  EXPECT_EQ(f->mnuFile->title(), "&Data");
  EXPECT_EQ(f->msnusch->text(), "Plan");
  EXPECT_FALSE(f->msnusch->isVisible());
  // No row names Exit, so it keeps its designed text.
  EXPECT_EQ(f->mnuFileExit->text(), "E&xit");
  const auto items = f->mnuFile->actions();
  // The File menu keeps no separators, and at least one item now reads "- - -".
  EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](QAction* a) { return a->isSeparator(); }));
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](QAction* a) { return a->text() == "- - -"; }));
  EXPECT_EQ(f->base_title(), "Estimator");
  EXPECT_TRUE(f->windowTitle().startsWith("Estimator")) << f->windowTitle().toStdString();
  // The toolbar and the status bar are not relabelled.
  EXPECT_EQ(f->findChild<QAction*>("tb_stop")->toolTip(), "Exit");

  // With a screen open, the title becomes "base - [child title]", built from the relabelled base.
  f->open_screen("Test_Screen");
  EXPECT_EQ(f->windowTitle(), "Estimator - [Test Screen]");
}

TEST_F(Frame, TitleShowsTheMaximisedChild) {
  MDI_TimeSheet* f = start();
  // With no child windows, the title is the bare base title.
  f->mdi()->closeAllSubWindows();
  EXPECT_EQ(f->windowTitle(), "Deruvode Revu Vaver");
  QWidget* w = f->open_screen("Test_Screen");
  ASSERT_NE(w, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  // A screen opened through the frame lands in a maximised MDI subwindow.
  ASSERT_TRUE(sub && sub->isMaximized());
  EXPECT_EQ(f->windowTitle(), "Deruvode Revu Vaver - [Test Screen]");
  w->setWindowTitle("Renamed");
  // The rename only reaches the frame title once events are processed.
  QApplication::processEvents();
  EXPECT_EQ(f->windowTitle(), "Deruvode Revu Vaver - [Renamed]");
  // Restoring the child to normal size drops the suffix; maximising it again brings the suffix
  // back.
  sub->showNormal();
  EXPECT_EQ(f->windowTitle(), "Deruvode Revu Vaver");
  sub->showMaximized();
  EXPECT_EQ(f->windowTitle(), "Deruvode Revu Vaver - [Renamed]");

  // The fixed company details window opens at its own size over the maximised child.
  QWidget* details = open("mnu_companydetails", "Frm_CompanyDetails");
  // The details window is fixed: its minimum and maximum sizes are equal, it has no minimise or
  // maximise button, and it is not maximised. The title therefore still follows the maximised
  // child behind it.
  ASSERT_NE(details, nullptr);
  auto* dsub = qobject_cast<QMdiSubWindow*>(details->parentWidget());
  ASSERT_NE(dsub, nullptr);
  EXPECT_FALSE(dsub->isMaximized());
  EXPECT_EQ(dsub->minimumSize(), dsub->maximumSize());
  EXPECT_FALSE(dsub->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(dsub->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(f->windowTitle(), "Deruvode Revu Vaver - [Renamed]");

  // Without a maximised child the title is the frame's own.
  for (QMdiSubWindow* s : f->mdi()->subWindowList())
    if (s != dsub) s->close();
  // Closes every window except the details one, leaving no maximised child.
  QApplication::processEvents();
  EXPECT_EQ(f->windowTitle(), "Deruvode Revu Vaver");
}

TEST_F(Frame, PaymentNote) {
  // An ini file with a payment section whose two values the note must embed, the first in brackets
  // and the second between asterisks.
  QFile ini(folder() + "/zelqua.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[payment]\nservice_address=https://pay.test/zq\naccount_address=owner@pay.test\n");
  ini.close();
  start();
  trigger("mnu_pay");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            " But, if you are happy with the tool and wish to show your appreciation, you can do so by "
            "remitting $25 to Paypal (https://pay.test/zq) account id ** owner@pay.test **. Remember, not "
            "paying will not affect Zelqua in any manner.  Thank you for reading this message. Click OK to "
            "continue.");
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
  // The note is a plain box with no icon and only an OK button.
  EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok);
}

TEST_F(Frame, HelpOpensAtContentsFromMenuToolbarAndF1) {
  copy_help();
  MDI_TimeSheet* f = start();
  // Three ways to open help. Each must give a visible window parented to the frame, showing the
  // copied page at its "contents" anchor. Closing the window must reset help_window to null, so
  // the next way builds a new one.
  const std::function<void()> ways[] = {
      [&] { trigger("mnuHelpContents"); },
      [&] { trigger("tb_help"); },
      [&] {
        // The frame must be the active window for the F1 key to reach it.
        QApplication::setActiveWindow(f);
        QTest::keyClick(f, Qt::Key_F1);
        QApplication::processEvents();
      },
  };
  for (const auto& way : ways) {
    way();
    ASSERT_NE(f->help_window(), nullptr);
    EXPECT_TRUE(f->help_window()->isVisible());
    EXPECT_EQ(f->help_window()->parent(), f);
    auto* browser = f->help_window()->findChild<QTextBrowser*>("helpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().toLocalFile(), folder() + "/zelqua.html");
    EXPECT_EQ(browser->source().fragment(), "contents");
    EXPECT_TRUE(browser->toPlainText().contains("Contents"));
    f->help_window()->close();
    QApplication::processEvents();
    EXPECT_EQ(f->help_window(), nullptr);
  }
  // None of the three ways may raise a box.
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Frame, MissingHelpFileIsReported) {
  MDI_TimeSheet* f = start();
  trigger("mnuHelpContents");
  ASSERT_EQ(boxes().size(), 1u);
  // The message shows the expected path with the platform's native separators.
  EXPECT_EQ(boxes()[0].text, "The help file " + QDir::toNativeSeparators(folder() + "/zelqua.html") +
                                 " could not be found.");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Warning);
  EXPECT_EQ(f->help_window(), nullptr);
}

TEST_F(Frame, ToolbarKeysWithoutActionDoNothing) {
  MDI_TimeSheet* f = start();
  // These toolbar keys, and one unknown key, have no action. Clicking them must open no window,
  // show no box and not end the program.
  const int open_before = f->mdi()->subWindowList().size();
  for (const char* key : {"timesheet", "bugmgr", "wrkbkstrct", "chmgr", "reports", "nosuchkey"})
    f->tbToolBar_ButtonClick(key);
  EXPECT_EQ(f->mdi()->subWindowList().size(), open_before);
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(program_ended());
}

TEST_F(Frame, ExitAndStopEndAtOnce) {
  // Each action runs on a freshly started frame. The fixture is torn down and set up again between
  // the two actions, so the second one starts from a clean state.
  for (const char* action : {"mnuFileExit", "tb_stop"}) {
    start();
    trigger(action);
    EXPECT_TRUE(program_ended()) << action;
    TearDown();
    SetUp();
  }
}

TEST_F(Frame, ClosingTheFrameClosesEveryWindowFirst) {
  // A company row, so the details screen has something to load.
  sql("insert into Tqvep_companydetails (fqv_ep_companyname, fqv_ep_address) values ('Acme', '')");
  MDI_TimeSheet* f = start();
  QPointer<QWidget> details = open("mnu_companydetails", "Frm_CompanyDetails");
  trigger("mnuHelpAbout");
  QPointer<QWidget> about = screens::create("Frm_About");  // the open one
  QPointer<QWidget> login = LoginForm::instance();
  // The QPointers become null once their widgets are deleted. Flushing DeferredDelete runs any
  // pending deleteLater calls, so all three must be gone after the frame closes.
  ASSERT_TRUE(details && about && login);
  EXPECT_TRUE(f->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Closing the frame must close every subwindow, the About window and the login window along with
  // it.
  EXPECT_TRUE(f->mdi()->subWindowList().isEmpty());
  EXPECT_FALSE(details);
  EXPECT_FALSE(about);
  EXPECT_FALSE(login);
  EXPECT_FALSE(program_ended());  // an ordinary end, not the immediate one
}

}  // namespace

// The scheduling entries stay hidden unless zelqua.ini switches them on.
TEST(FrameSettings, SchedulingEntriesFollowTheSetting) {
  // The first case has no ini file at all. The last case checks that spaces around "=" and a
  // capitalised value are still read as on.
  struct Case {
    const char* ini;
    bool shown;
  };
  const Case cases[] = {{nullptr, false}, {"[features]\nscheduling=false\n", false},
                        {"[features]\nscheduling=true\n", true}, {"[features]\nscheduling = True\n", true}};
  for (const Case& c : cases) {
    // Each case gets a new temporary folder with fresh databases. The frame lives in an inner
    // block, so it is destroyed before the folder is removed at the end of the iteration.
    QTemporaryDir dir;
    qputenv("ZELQUA_HOME", dir.path().toLocal8Bit());
    testkit::create_databases(dir.path());
    if (c.ini) {
      QFile f(dir.filePath("zelqua.ini"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.ini);
    }
    {
      MDI_TimeSheet frame;
      EXPECT_EQ(frame.msnusch->isVisible(), c.shown) << (c.ini ? c.ini : "no file");
      // Both scheduling entries must follow the same setting.
      EXPECT_EQ(frame.mnuhols->isVisible(), c.shown);
    }
  }
}
