// The current-user record and the login check against emptable's password hashes.
#include "guitest.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>

#include "shell/LoginForm.h"
#include "shell/password.h"

namespace {

// The current-user record is static, so it is cleared before and after each test; otherwise a
// login in one test would leak into the next.
class Login : public testkit::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    LoginForm::reset_record();
  }
  void TearDown() override {
    LoginForm::reset_record();
    GuiTest::TearDown();
  }
  // Adds employee 7 with user id "asha". stored_password goes into the Password column as given,
  // so it can be a hash, clear text or null.
  void add_employee(const QVariant& stored_password) {
    sql("insert into emptable (empid, ename, userid, Password, empgroup, status) values (?, ?, ?, ?, ?, ?)",
        {7, "Asha Rao", "asha", stored_password, "Project Leader", "A"});
  }
  LoginForm* shown_form() {
    // The window is shown and made active so that focus calls and key clicks take effect.
    LoginForm* f = LoginForm::instance();
    f->show();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    return f;
  }
  static void fill(LoginForm* f, const QString& user, const QString& pass) {
    f->txtuserid->setText(user);
    f->txtpass->setText(pass);
  }
};

TEST_F(Login, RefusalsShowTheirMessageAndKeepTheRecordEmpty) {
  add_employee(password::hash("Secret 1"));
  struct Case {
    QString user, pass, message;
    const char* focus;
    QString user_after, pass_after;
  };
  // Blank inputs of spaces are refused and keep both texts. An unknown user clears both boxes. A
  // wrong password, including one that differs only in case or by a leading space, clears just the
  // password. The password is compared exactly.
  const Case cases[] = {
      {"   ", "x", "Enter User ID", "txtuserid", "   ", "x"},
      {"asha", "   ", "Enter Password", "txtpass", "asha", "   "},
      {"nobody", "Secret 1", "Error : Entered user does not exist ,Please enter another User Id", "txtuserid", "", ""},
      {"asha", "secret 1", "Error : Invaid Password,Please enter the password correctly", "txtpass", "asha", ""},
      {"asha", " Secret 1", "Error : Invaid Password,Please enter the password correctly", "txtpass", "asha", ""},
  };
  LoginForm* f = shown_form();
  for (const Case& c : cases) {
    clear_boxes();
    fill(f, c.user, c.pass);
    // Focus starts on the user box each time, so the check shows where the refusal moved it.
    f->txtuserid->setFocus();
    f->cmdlogin->click();
    ASSERT_EQ(boxes().size(), 1u) << c.user.toStdString();
    EXPECT_EQ(boxes()[0].text, c.message);
    EXPECT_EQ(boxes()[0].title, "Information");
    EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
    EXPECT_EQ(f->focusWidget()->objectName(), c.focus) << c.message.toStdString();
    EXPECT_EQ(f->txtuserid->text(), c.user_after);
    EXPECT_EQ(f->txtpass->text(), c.pass_after);
    EXPECT_TRUE(f->isVisible());
    // No refusal fills the record.
    EXPECT_TRUE(LoginForm::record().userid.isEmpty());
  }
}

TEST_F(Login, ClearTextInTheTableNeverMatches) {
  // The clear-text password is stored as it is, without hashing, and must be refused.
  add_employee("Secret 1");
  LoginForm* f = shown_form();
  fill(f, "asha", "Secret 1");
  f->cmdlogin->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error : Invaid Password,Please enter the password correctly");
}

TEST_F(Login, MatchingHashFillsTheRecordAndClosesTheWindow) {
  add_employee(password::hash("Secret 1"));
  LoginForm* f = shown_form();
  QPointer<LoginForm> window = f;
  f->txtuserid->setFocus();
  // The user id is typed with surrounding spaces and in capitals, yet it matches "asha". The
  // record keeps the trimmed typed form, "ASHA".
  type(f->txtuserid, "  ASHA ");
  f->txtpass->setFocus();
  type(f->txtpass, "Secret 1");
  // The password box shows one mask character per typed character.
  EXPECT_EQ(f->txtpass->displayText(), "********");
  QTest::keyClick(f->txtpass, Qt::Key_Return);  // the default button
  // Flushing deferred deletes lets the window's deleteLater take effect, so the QPointer becomes
  // null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(window);
  // The record outlives the window; reading it again loads a fresh hidden window.
  const CurrentUser& r = LoginForm::record();
  EXPECT_EQ(r.username, "Asha Rao");
  EXPECT_EQ(r.status, "A");
  EXPECT_EQ(r.empid, 7);
  EXPECT_EQ(r.userid, "ASHA");
  EXPECT_EQ(r.empgroup, "Project Leader");
  // After the old window is deleted, instance() gives a new hidden window with an empty user box.
  EXPECT_FALSE(LoginForm::instance()->isVisible());
  EXPECT_EQ(LoginForm::instance()->txtuserid->text(), "");
}

TEST_F(Login, CancelEndsTheProgram) {
  LoginForm* f = shown_form();
  f->cmdcancel->click();
  EXPECT_TRUE(program_ended());
}

TEST_F(Login, ButtonsAreFlatAndRelabelled) {
  // Two rows: the one with "&" relabels the button, the one without relabels the window title.
  sql("insert into kvs_labels (kvs_old_label, kvs_new_label) values ('&Login', '&Sign in'), ('Login', 'Sign in')");
  LoginForm* f = LoginForm::instance();
  EXPECT_EQ(f->cmdlogin->text(), "&Sign in");
  EXPECT_EQ(f->windowTitle(), "Sign in");
  EXPECT_TRUE(f->cmdlogin->isFlat());
  EXPECT_TRUE(f->cmdcancel->isFlat());
}

TEST_F(Login, PasswordToolStoresAHashTheLoginAccepts) {
  SQLITE_ONLY();  // the program folder's own files
  add_employee(QVariant());
  const QString tool = QStringLiteral(ZELQUA_PASSWD_TOOL);
  // Runs the password tool with ZELQUA_HOME set to the test folder and writes the input to its
  // standard input. Closing the write channel gives the tool end of input. The helper waits up to
  // 60 seconds, optionally captures standard error, and returns the exit code.
  auto run = [&](const QStringList& args, const QByteArray& input, QByteArray* err = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZELQUA_HOME", folder());
    p.setProcessEnvironment(env);
    p.start(tool, args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    if (err) *err = p.readAllStandardError();
    return p.exitCode();
  };
  QByteArray err;
  // An unknown user and a blank password each fail with exit code 1. "ASHA" then succeeds against
  // the row stored as "asha".
  EXPECT_EQ(run({"nobody"}, "pw\n", &err), 1);
  EXPECT_TRUE(err.contains("no employee")) << err.toStdString();
  EXPECT_EQ(run({"asha"}, "  \n"), 1);
  EXPECT_EQ(run({"ASHA"}, "Secret 1\n"), 0);

  const QString stored = value("select Password from emptable where userid = 'asha'").toString();
  // The stored value is an argon2id hash string without the clear text, and the login form accepts
  // it.
  EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
  EXPECT_FALSE(stored.contains("Secret"));
  LoginForm* f = shown_form();
  fill(f, "asha", "Secret 1");
  f->cmdlogin->click();
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(LoginForm::record().empgroup, "Project Leader");
}

}  // namespace
