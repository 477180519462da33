#pragma once
// The login window and the current-user record. Nobody signs in at start-up: the record stays
// empty for the run, and every rule that depends on the user's group acts on the empty group.
#include <QDialog>
#include <QString>
#include <QtGlobal>

class QLineEdit;
class QPushButton;
class Timeconnectionclass;

struct CurrentUser {
  QString username;  // emptable.ename
  QString status;    // emptable.status
  qint16 empid = 0;  // emptable.empid
  QString userid;    // as typed, without surrounding blanks
  QString empgroup;  // emptable.empgroup
};

class LoginForm : public QDialog {
  Q_OBJECT
 public:
  // The login window; the first reference creates it hidden and runs its load.
  static LoginForm* instance();
  // The current-user record. Reading it refers to the login window.
  static const CurrentUser& record();
  // Empties the record, as at the start of a run.
  static void reset_record();

  ~LoginForm() override;

  QLineEdit *txtuserid, *txtpass;
  QPushButton *cmdlogin, *cmdcancel;

  // The login check; a success fills the record, closes the window and shows the main frame.
  void cmdlogin_Click();
  void cmdcancel_Click();

 protected:
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  LoginForm();
  void Form_Load();
  void refuse(const QString& text, QLineEdit* focus_to, bool beep);

  Timeconnectionclass* conn = nullptr;
};
