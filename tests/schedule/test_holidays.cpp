// The holiday calendar screen, driven through the frame as a user would.
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

#include "guitest.h"
#include "schedule/holidays.h"
#include "shell/LoginForm.h"
#include "shell/password.h"

namespace {

// Formats a date in the default locale's short format. The expected rows built with it therefore
// hold whatever the locale is.
QString shown(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }

class Holidays : public testkit::GuiTest {
 protected:
  // Starts the application, clears any recorded message boxes, and opens the screen through the
  // menu. The result is null if the opened window is not a holidays.
  holidays* open_screen() {
    start();
    clear_boxes();
    return qobject_cast<holidays*>(open("mnuhols", "holidays"));
  }
  QStringList rows(holidays* s) {
    QStringList out;
    // Each entry joins column 0, the sequence number, and column 1, the shown date, for example "1
    // " followed by the date.
    for (int i = 0; i < s->matlist1->topLevelItemCount(); ++i)
      out << s->matlist1->topLevelItem(i)->text(0) + u' ' + s->matlist1->topLevelItem(i)->text(1);
    return out;
  }
  void add(holidays* s, const QDate& d) {
    s->dt_hols->setDate(d);
    s->savematl->click();
  }
  // Clicks the centre of the row's rectangle on the viewport, which is where item clicks arrive.
  // This selects the row the way a user's click would.
  void click_row(holidays* s, int index) {
    const QPoint p = s->matlist1->visualItemRect(s->matlist1->topLevelItem(index)).center();
    QTest::mouseClick(s->matlist1->viewport(), Qt::LeftButton, {}, p);
  }
  void sign_in(const QString& group) {
    LoginForm::reset_record();
    // LoginForm's record is reset first, then an employee with user id "u", a hashed "pw" and the
    // given group is inserted. The test signs in through the form itself and checks that the group
    // was taken up.
    sql("insert into emptable (empid, userid, Password, empgroup) values (1, 'u', ?, ?)", {password::hash("pw"), group});
    LoginForm* login = LoginForm::instance();
    login->txtuserid->setText("u");
    login->txtpass->setText("pw");
    login->cmdlogin->click();
    ASSERT_EQ(LoginForm::record().empgroup, group);
  }
  void TearDown() override {
    // Clears the sign-in so the next test starts with nobody signed in.
    LoginForm::reset_record();
    testkit::GuiTest::TearDown();
  }
};

// The list keeps the order rows were stored in, so March comes before January. A stored time of
// day does not stop the date from being recognised.
TEST_F(Holidays, AddsADateOnceInTheDatabaseOrder) {
  sql("insert into tqvep_holidays (fqv_ep_holiday) values ('2024-03-01')");
  sql("insert into tqvep_holidays (fqv_ep_holiday) values ('2024-01-02 09:30:00')");  // a time of day still names the day
  holidays* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), "Maintain Holidays");
  EXPECT_EQ(s->Frame1->title(), "Maintain Holidays");
  EXPECT_EQ(s->savematl->toolTip(), "Add a Holiday");
  EXPECT_EQ(s->matlcancel->toolTip(), "Delete a Holiday");
  EXPECT_FALSE(s->matlcancel->isEnabled());
  EXPECT_EQ(rows(s), QStringList({"1 " + shown(QDate(2024, 3, 1)), "2 " + shown(QDate(2024, 1, 2))}));

  add(s, QDate(2024, 2, 14));
  // A new date is added without any message box.
  EXPECT_TRUE(boxes().empty());
  add(s, QDate(2024, 2, 14));
  add(s, QDate(2024, 1, 2));
  // Both the repeated day and the day stored with a time are refused as duplicates.
  ASSERT_EQ(box_texts(), (std::vector<QString>{"Already a holiday", "Already a holiday"}));
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
  EXPECT_EQ(rows(s).size(), 3);
  EXPECT_EQ(rows(s).last(), "3 " + shown(QDate(2024, 2, 14)));
  // The new row is stored as a plain yyyy-MM-dd date with sequence number 3.
  EXPECT_EQ(value("select fqv_ep_holiday from tqvep_holidays where seq = 3").toString(), "2024-02-14");
}

// Delete is enabled only for an Administrator with a row selected. A question comes first, and
// Cancel keeps the rows.
TEST_F(Holidays, OnlyAnAdministratorDeletesAfterTheQuestion) {
  sql("insert into tqvep_holidays (fqv_ep_holiday) values ('2024-01-02')");
  sql("insert into tqvep_holidays (fqv_ep_holiday) values ('2024-12-25')");
  holidays* s = open_screen();
  click_row(s, 1);
  EXPECT_FALSE(s->matlcancel->isEnabled());  // nobody signed in
  s->close();
  // Lets the close be processed before the screen is opened again after signing in.
  QApplication::processEvents();

  sign_in("Administrator");
  s = qobject_cast<holidays*>(open("mnuhols", "holidays"));
  click_row(s, 1);
  ASSERT_TRUE(s->matlcancel->isEnabled());
  answer(QMessageBox::Cancel);
  s->matlcancel->click();
  ASSERT_EQ(box_texts(), std::vector<QString>{"You are Deleting : " + shown(QDate(2024, 12, 25))});
  EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  // After Cancel, the button is disabled again and both holidays remain.
  EXPECT_FALSE(s->matlcancel->isEnabled());
  EXPECT_EQ(count("tqvep_holidays"), 2);
  EXPECT_EQ(rows(s).size(), 2);

  clear_boxes();
  click_row(s, 1);
  // The date is now stored twice. With no queued answer the question is accepted, and both copies
  // are removed.
  sql("insert into tqvep_holidays (fqv_ep_holiday) values ('2024-12-25')");  // stored twice meanwhile: both go
  s->matlcancel->click();
  EXPECT_EQ(box_texts().size(), 1u);  // the question only
  EXPECT_EQ(count("tqvep_holidays"), 1);
  EXPECT_EQ(value("select fqv_ep_holiday from tqvep_holidays").toString(), "2024-01-02");
  EXPECT_EQ(rows(s), QStringList{"1 " + shown(QDate(2024, 1, 2))});

  clear_boxes();
  click_row(s, 0);
  // The row vanishes between selection and deletion. The question is still asked, then the screen
  // reports the date as missing and clears the list.
  sql("delete from tqvep_holidays");  // gone meanwhile
  s->matlcancel->click();
  EXPECT_EQ(box_texts(), (std::vector<QString>{"You are Deleting : " + shown(QDate(2024, 1, 2)), "Non-existent Holiday!!"}));
  EXPECT_EQ(boxes()[1].icon, QMessageBox::Information);
  EXPECT_TRUE(rows(s).isEmpty());

  clear_boxes();
  // The button is forced on with no row selected, to reach the selection check.
  s->matlcancel->setEnabled(true);  // nothing selected
  s->matlcancel->click();
  EXPECT_EQ(box_texts(), std::vector<QString>{"Not a valid selection !!"});
}

}  // namespace
