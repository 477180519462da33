/*
 * The login dialog is kept as a single window in a guarded pointer and is created on first use by
 * instance(). record() also calls instance(), so reading the current user creates the window if it
 * does not exist. A login checks, in order, that the user exists, that the stored id matches the
 * typed one ignoring case, and the password through password::verify. Only when all three pass
 * does it fill the shared CurrentUser record, close the dialog and show the MDI frame. Each window
 * opens its own named connection in Form_Load and closes it when the window closes.
 */
#include "shell/LoginForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/ui.h"
#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "shell/Dravikmod.h"
#include "shell/MDI_TimeSheet.h"
#include "shell/password.h"
#include "shell/setlbls.h"

namespace {

const QString kEnterUserId = QStringLiteral("Enter User ID");
const QString kEnterPassword = QStringLiteral("Enter Password");
const QString kNoSuchUser =
    QStringLiteral("Error : Entered user does not exist ,Please enter another User Id");
const QString kInvalidUser = QStringLiteral("Error : Invaid user id ,Please enter the password correctly");
const QString kInvalidPassword =
    QStringLiteral("Error : Invaid Password,Please enter the password correctly");

// A function-local static, so the record outlives the dialog, which deletes itself on close.
// reset_record empties it.
CurrentUser& stored_record() {
  static CurrentUser r;
  return r;
}

// QPointer becomes null once the dialog deletes itself, so the next instance() call builds a new
// window rather than returning a dangling pointer.
QPointer<LoginForm>& the_window() {
  static QPointer<LoginForm> w;
  return w;
}

}  // namespace

LoginForm* LoginForm::instance() {
  if (!the_window()) {
    the_window() = new LoginForm;
    // Form_Load, which creates conn, runs once for each new window made here.
    the_window()->Form_Load();
  }
  return the_window();
}

const CurrentUser& LoginForm::record() {
  instance();
  return stored_record();
}

void LoginForm::reset_record() { stored_record() = CurrentUser{}; }

LoginForm::LoginForm() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("LoginForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Login"));

  txtuserid = new QLineEdit(this);
  txtuserid->setObjectName(QStringLiteral("txtuserid"));
  txtpass = new QLineEdit(this);
  txtpass->setObjectName(QStringLiteral("txtpass"));
  txtpass->setEchoMode(QLineEdit::Password);
  txtpass->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // '*'
  txtpass->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  auto* Label1 = new QLabel(QStringLiteral("User ID"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setBuddy(txtuserid);
  auto* Label2 = new QLabel(QStringLiteral("Password"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setBuddy(txtpass);
  cmdlogin = new QPushButton(QStringLiteral("&Login"), this);
  cmdlogin->setObjectName(QStringLiteral("cmdlogin"));
  cmdlogin->setDefault(true);
  cmdcancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdcancel->setObjectName(QStringLiteral("cmdcancel"));

  auto* form = new QFormLayout;
  form->addRow(Label1, txtuserid);
  form->addRow(Label2, txtpass);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdlogin);
  buttons->addWidget(cmdcancel);
  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  txtuserid->setMinimumWidth(200);

  // With the filter installed, eventFilter selects the whole text whenever either box takes focus.
  for (QLineEdit* e : {txtuserid, txtpass}) e->installEventFilter(this);
  connect(cmdlogin, &QPushButton::clicked, this, &LoginForm::cmdlogin_Click);
  connect(cmdcancel, &QPushButton::clicked, this, &LoginForm::cmdcancel_Click);
}

LoginForm::~LoginForm() { delete conn; }

void LoginForm::Form_Load() {
  conn = new Timeconnectionclass(QStringLiteral("LoginForm"));
  conn->open_if_closed();
  txtuserid->clear();
  txtpass->clear();
  flatten_buttons(this);
  relabel_screen(this, QStringLiteral("loginform"));
}

void LoginForm::refuse(const QString& text, QLineEdit* focus_to, bool beep) {
  if (beep) QApplication::beep();
  ui::info(this, text);
  focus_to->setFocus(Qt::OtherFocusReason);
}

void LoginForm::cmdlogin_Click() {
  const QString user = txtuserid->text().trimmed();
  // Both fields are trimmed only for this emptiness check, and the password is verified as typed.
  // For example, "  " is refused, while " pw" is checked with its leading space.
  if (user.isEmpty()) return refuse(kEnterUserId, txtuserid, true);
  if (txtpass->text().trimmed().isEmpty()) return refuse(kEnterPassword, txtpass, true);
  try {
    conn->open_if_closed();
    QSqlQuery rs = db::run(conn->cn(),
                           QStringLiteral("select userid, Password, ename, status, empid, empgroup "
                                          "from emptable where userid = ?"),
                           {user});
    if (!rs.next()) {
      refuse(kNoSuchUser, txtuserid, true);
      txtuserid->clear();
      txtpass->clear();
      return;
    }
    // The stored id must equal the typed one ignoring case. When it does not, only the id box is
    // cleared, and no beep sounds, unlike an unknown user.
    if (db::text(rs, 0).toUpper() != user.toUpper()) {
      refuse(kInvalidUser, txtuserid, false);
      txtuserid->clear();
      return;
    }
    if (!password::verify(db::text(rs, 1), txtpass->text())) {
      refuse(kInvalidPassword, txtpass, false);
      txtpass->clear();
      return;
    }
    CurrentUser& r = stored_record();
    r.username = db::text(rs, 2);
    r.status = db::text(rs, 3);
    // toInt gives 0 for a null or non-numeric empid.
    r.empid = static_cast<qint16>(rs.value(4).toInt());
    r.userid = user;
    r.empgroup = db::text(rs, 5);
    txtpass->clear();
    // Closing runs closeEvent, which closes conn. WA_DeleteOnClose then deletes the window, while
    // the filled record stays in its static for the frame that is shown next.
    close();
    if (MDI_TimeSheet* frame = MDI_TimeSheet::instance()) frame->show();
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

void LoginForm::cmdcancel_Click() {
  close();
  // The window is closed first, then the program is ended through ui::end_program.
  ui::end_program()(0);
}

void LoginForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void LoginForm::changeEvent(QEvent* e) {
  // Each time the window becomes active, focus goes to the user id box, so returning to the window
  // always starts there.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) txtuserid->setFocus(Qt::ActiveWindowFocusReason);
  QDialog::changeEvent(e);
}

bool LoginForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    // Select after the click that gave the focus has placed the cursor.
    if (auto* box = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(o, e);
}

void LoginForm::closeEvent(QCloseEvent* e) {
  // The connection is closed as soon as the window closes, before the delete-on-close destroys it;
  // the destructor then deletes the object.
  if (conn) conn->close();
  QDialog::closeEvent(e);
}
