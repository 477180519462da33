// The cost items screen, driven through the frame as a user would.
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "cost/matls.h"
#include "guitest.h"
#include "shell/LoginForm.h"
#include "shell/password.h"

namespace {

using Row = std::tuple<QString, QString, QString>;

// Fixture that seeds cost items, opens the screen, reads its list and works its widgets. Each test
// ends with the signed-in record cleared.
class CostItems : public testkit::GuiTest {
 protected:
  // Writes straight to the table and skips the screen's checks, so a test can set up rows the
  // screen would not make itself, such as two descriptions that differ only in letter case.
  void item(const QString& desc, const QVariant& rate) {
    sql("insert into tqvep_cost_items (fqv_ep_cst_itm_desc, fqv_ep_cst_itm_utrt) values (?, ?)", {desc, rate});
  }
  // Message boxes raised while the frame starts are discarded, so later box checks see only the
  // screen's own. The result is null if the opened window is not a matls.
  matls* open_screen() {
    start();
    clear_boxes();
    return qobject_cast<matls*>(open("msnucostitems", "matls"));
  }
  // Reads the first three column texts of every top-level row in display order, so a test can
  // compare the whole list in one check.
  std::vector<Row> rows(matls* s) {
    std::vector<Row> out;
    for (int i = 0; i < s->matlist1->topLevelItemCount(); ++i) {
      auto* it = s->matlist1->topLevelItem(i);
      out.emplace_back(it->text(0), it->text(1), it->text(2));
    }
    return out;
  }
  // processEvents lets queued work from the click finish before the test reads the list or the
  // fields.
  void save(matls* s, const QString& desc, const QString& rate) {
    s->cmb_matdesc->setText(desc);
    s->matrate->setText(rate);
    s->savematl->click();
    QApplication::processEvents();
  }
  // The single click selects the row and the double click on the same point loads it into the
  // fields. Both go to the viewport because that is the widget that receives the tree's mouse
  // events.
  void double_click(matls* s, int index) {
    QTreeWidgetItem* it = s->matlist1->topLevelItem(index);
    const QPoint p = s->matlist1->visualItemRect(it).center();
    QTest::mouseClick(s->matlist1->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(s->matlist1->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
  }
  // Creates employee 1 with a hashed password in the given group and logs in through the form's
  // own widgets. The assertion stops the test if the group recorded after login differs.
  void sign_in(const QString& group) {
    LoginForm::reset_record();
    sql("insert into emptable (empid, userid, Password, empgroup) values (1, 'u', ?, ?)", {password::hash("pw"), group});
    LoginForm* login = LoginForm::instance();
    login->txtuserid->setText("u");
    login->txtpass->setText("pw");
    login->cmdlogin->click();
    ASSERT_EQ(LoginForm::record().empgroup, group);
  }
  // Without this, a group signed in by one test could enable deleting in the next.
  void TearDown() override {
    LoginForm::reset_record();
    testkit::GuiTest::TearDown();
  }
};

// PRINTER is seeded at 1500. Saving "Printer" at 12.5 matches it regardless of case and replaces
// the rate, so the table keeps one row and the stored description keeps its capitals.
TEST_F(CostItems, SavesNewItemsAndChangesAStoredOneFoundWithoutLetterCase) {
  item("PRINTER", 1500);
  matls* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), "Maintain Cost Items");
  EXPECT_EQ(s->Frame1->title(), "Maintain Cost Items");
  EXPECT_EQ(s->matlist1->headerItem()->text(2), "Unit Cost ");
  EXPECT_FALSE(s->matlcancel->isEnabled());
  EXPECT_EQ(rows(s), std::vector<Row>({{"1", "PRINTER", "1500"}}));

  save(s, "Printer", "12.5");
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(rows(s), std::vector<Row>({{"1", "PRINTER", "12.5"}}));
  EXPECT_EQ(count("tqvep_cost_items"), 1);
  EXPECT_TRUE(s->cmb_matdesc->text().isEmpty());
  EXPECT_TRUE(s->matrate->text().isEmpty());
  EXPECT_EQ(s->focusWidget(), s->cmb_matdesc);

  // Quotes and letters beyond ASCII are stored and found exactly as typed.
  const QString odd = QStringLiteral("Café's \"best\" paper; --");
  // The first save adds row 2 at 99999. The second finds that same description and sets it to 7,
  // so one row remains.
  save(s, odd, "99999");
  save(s, odd, "7");
  EXPECT_EQ(rows(s), std::vector<Row>({{"1", "PRINTER", "12.5"}, {"2", odd, "7"}}));

  // Enter saves from the fields.
  s->cmb_matdesc->setText("Ink");
  // Return in the rate field saves just as the button does.
  focus(s->matrate);
  type(s->matrate, "3");
  QTest::keyClick(s->matrate, Qt::Key_Return);
  EXPECT_EQ(rows(s).back(), Row("3", "Ink", "3"));

  // The form shows the rate with two decimals (12.50), while the list shows 12.5.
  double_click(s, 0);
  EXPECT_EQ(s->cmb_matdesc->text(), "PRINTER");
  EXPECT_EQ(s->matrate->text(), "12.50");
  EXPECT_FALSE(s->matlcancel->isEnabled());  // nobody has signed in
}

// Checks run in a fixed order: description blank (spaces count as blank), rate blank, rate not
// numeric, rate too large. With "   " and an empty rate, only the description message appears.
TEST_F(CostItems, SaveChecksStopAtTheFirstFailure) {
  matls* s = open_screen();
  const struct {
    const char *desc, *rate, *message, *focus;
  } cases[] = {
      {"", "5", "Cost item Description is blank", "cmb_matdesc"},
      {"   ", "", "Cost item Description is blank", "cmb_matdesc"},
      {"Paper", " ", "Unit Rate is blank", "matrate"},
      {"Paper", ".", "Unit Rate should be numeric only", "matrate"},
      {"Paper", "99999.5", "Unit Rate should be less than 99,999", "matrate"},
  };
  for (const auto& c : cases) {
    clear_boxes();
    // Focus is reset each round, so the focus check shows where the screen itself moved it.
    s->cmb_matdesc->setFocus();
    save(s, c.desc, c.rate);
    ASSERT_EQ(boxes().size(), 1u) << c.message;
    EXPECT_EQ(boxes()[0].text, c.message);
    EXPECT_EQ(boxes()[0].title, "Zelqua");
    EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(s->focusWidget()->objectName(), c.focus) << c.message;
  }
  EXPECT_EQ(count("tqvep_cost_items"), 0);
}

// Letters, minus signs, a second point and spaces are refused key by key, so "1a2.-5.3 e" leaves
// "12.53".
TEST_F(CostItems, UnitCostTakesDigitsAndOnePointOnly) {
  matls* s = open_screen();
  focus(s->matrate);
  type(s->matrate, "1a2.-5.3 e");
  EXPECT_EQ(s->matrate->text(), "12.53");
  QTest::keyClick(s->matrate, Qt::Key_Backspace);
  EXPECT_EQ(s->matrate->text(), "12.5");

  // Paste trace from an empty field: "7.5" is taken; "abc" is refused whole; "2.5" would add a
  // second point and is refused; "25" at the end gives 7.525; "-1" is refused.
  s->matrate->clear();
  const struct {
    const char *clip, *after;
  } pastes[] = {{"7.5", "7.5"}, {"abc", "7.5"}, {"2.5", "7.5"}, {"25", "7.525"}, {"-1", "7.525"}};
  for (const auto& p : pastes) {
    QApplication::clipboard()->setText(p.clip);
    s->matrate->end(false);
    QTest::keySequence(s->matrate, QKeySequence::Paste);
    EXPECT_EQ(s->matrate->text(), p.after) << p.clip;
  }
}

// Paper and paper share one description when letter case is ignored. Deleting removes only the
// first of them.
TEST_F(CostItems, AdministratorDeletesTheSelectedItemOnlyItsFirstRow) {
  item("Paper", 5);
  item("Ink", 3);
  item("paper", 6);  // written elsewhere: two rows of one description
  sign_in("Administrator");
  matls* s = open_screen();
  EXPECT_FALSE(s->matlcancel->isEnabled());

  double_click(s, 0);
  EXPECT_TRUE(s->matlcancel->isEnabled());
  s->cmb_matdesc->setText("Ink");  // the selected row is deleted, not the typed description
  // The queued Cancel answers the confirmation box that the click raises.
  answer(QMessageBox::Cancel);
  s->matlcancel->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "You are Deleting : Paper");
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
  // A cancelled deletion still reloads the list, clears the fields and disables delete again.
  EXPECT_EQ(count("tqvep_cost_items"), 3);  // cancelled, yet refreshed and cleared
  EXPECT_TRUE(s->cmb_matdesc->text().isEmpty());
  EXPECT_FALSE(s->matlcancel->isEnabled());

  // This time no answer is queued and the deletion goes ahead. Ink then shows as 1, so the first
  // column follows position, not the order rows were stored.
  double_click(s, 0);
  s->matlcancel->click();
  EXPECT_EQ(rows(s), std::vector<Row>({{"1", "Ink", "3"}, {"2", "paper", "6"}}));
  EXPECT_FALSE(s->matlcancel->isEnabled());
}

// The group name must match exactly, so "administrator" does not enable delete.
TEST_F(CostItems, OtherGroupsCannotDelete) {
  item("Paper", 5);
  sign_in("administrator");  // letter case counts
  matls* s = open_screen();
  double_click(s, 0);
  EXPECT_FALSE(s->matlcancel->isEnabled());
}

}  // namespace
