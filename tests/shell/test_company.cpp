// Company details screen and about box.
#include "guitest.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/Frm_About.h"
#include "shell/LoginForm.h"
#include "shell/password.h"
#include "shell/screens.h"

namespace {

class Company : public testkit::GuiTest {
 protected:
  QWidget* details() { return open("mnu_companydetails", "Frm_CompanyDetails"); }
  // Each company row is read as name|address joined in SQL, so one list both compares the fields
  // and counts the rows.
  QStringList rows() {
    QStringList out;
    QSqlQuery q = sql("select fqv_ep_companyname || '|' || fqv_ep_address from Tqvep_companydetails");
    while (q.next()) out << q.value(0).toString();
    return out;
  }
};

TEST_F(Company, SaveReplacesTheOneRow) {
  start();
  QWidget* s = details();
  auto* name = child<QLineEdit>(s, "txt_companyname");
  auto* address = child<QPlainTextEdit>(s, "RTB_Address");
  auto* save = child<QPushButton>(s, "cmd_csave");
  // An empty table leaves both fields blank.
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(address->toPlainText(), "");

  name->setText("Acme Testing");
  address->setPlainText("1 Main Street\nSpringfield");
  save->click();
  EXPECT_EQ(rows(), QStringList({"Acme Testing|1 Main Street\nSpringfield"}));
  name->setText("   ");  // blanks are a name
  save->click();
  // The second save overwrites the row instead of adding one.
  EXPECT_EQ(rows(), QStringList({"   |1 Main Street\nSpringfield"}));
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(screens::find("Frm_CompanyDetails"));  // stays open
}

TEST_F(Company, EmptyNameIsRefused) {
  sql("insert into Tqvep_companydetails (fqv_ep_companyname, fqv_ep_address) values ('Acme', 'Old Road')");
  start();
  QWidget* s = details();
  auto* name = child<QLineEdit>(s, "txt_companyname");
  EXPECT_EQ(name->text(), "Acme");
  EXPECT_EQ(child<QPlainTextEdit>(s, "RTB_Address")->toPlainText(), "Old Road");
  name->clear();
  child<QPushButton>(s, "cmd_csave")->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Company Name Can not be blank");
  EXPECT_EQ(boxes()[0].title, "Information");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
  // After the refusal, focus returns to the name box and the stored row is unchanged.
  EXPECT_EQ(s->focusWidget(), name);
  EXPECT_EQ(rows(), QStringList({"Acme|Old Road"}));
}

TEST_F(Company, OpensOnceAndCloses) {
  start();
  QWidget* s = details();
  child<QLineEdit>(s, "txt_companyname")->setText("typed, not saved");
  // Opening again returns the same window with its unsaved text, not a new one.
  EXPECT_EQ(details(), s);
  EXPECT_EQ(child<QLineEdit>(s, "txt_companyname")->text(), "typed, not saved");
  // The QPointer turns null once the window is deleted.
  QPointer<QWidget> gone = s;
  child<QPushButton>(s, "cmd_ccancel")->click();
  // Flushes pending deferred deletions so that a window removed with deleteLater is gone before
  // the check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(gone);
  EXPECT_EQ(screens::find("Frm_CompanyDetails"), nullptr);
  EXPECT_EQ(rows(), QStringList());
}

TEST_F(Company, UserGroupLimitsEditing) {
  struct Case {
    const char* group;
    bool save, fields;
  };
  // A Team Member may edit the fields but not save, a Project Leader may save but not edit, and an
  // Administrator may do both.
  const Case cases[] = {{"Team Member", false, true}, {"Project Leader", true, false}, {"Administrator", true, true}};
  for (const Case& c : cases) {
    // The login record is reset and the user table emptied, so each group logs in as the only
    // user.
    LoginForm::reset_record();
    sql("delete from emptable");
    sql("insert into emptable (empid, userid, Password, empgroup) values (1, 'u', ?, ?)",
        {password::hash("pw"), c.group});
    LoginForm* login = LoginForm::instance();
    login->txtuserid->setText("u");
    login->txtpass->setText("pw");
    login->cmdlogin->click();
    ASSERT_EQ(LoginForm::record().empgroup, c.group);
    // A fresh window is created for each group and deleted at the end of the pass.
    auto* s = screens::create("Frm_CompanyDetails");
    EXPECT_EQ(s->findChild<QPushButton*>("cmd_csave")->isEnabled(), c.save) << c.group;
    EXPECT_EQ(s->findChild<QLineEdit*>("txt_companyname")->isEnabled(), c.fields) << c.group;
    EXPECT_EQ(s->findChild<QPlainTextEdit*>("RTB_Address")->isEnabled(), c.fields) << c.group;
    delete s;
  }
  LoginForm::reset_record();
}

// Collects the URLs handed to its open slot, so following a link is recorded instead of launched.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& u) { opened << u; }
};

TEST_F(Company, AboutBoxShowsVersionAndCompanyName) {
  sql("insert into Tqvep_companydetails (fqv_ep_companyname, fqv_ep_address) values ('Acme', 'Old Road')");
  QFile ini(folder() + "/zelqua.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The web address shown in the about box is read from this file in the test folder.
  ini.write("[about]\nweb_address=https://maker.test/zelqua\n");
  ini.close();
  MDI_TimeSheet* f = start();
  trigger("mnuHelpAbout");
  auto* about = qobject_cast<Frm_About*>(screens::create("Frm_About"));  // the open one
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(about->isWindow());
  EXPECT_EQ(about->parentWidget(), nullptr);
  EXPECT_FALSE(about->isModal());
  EXPECT_FALSE(f->isAncestorOf(about));
  EXPECT_EQ(about->windowTitle(), "About Zelqua");
  EXPECT_EQ(about->lblProductName->text(), "Zelqua");
  EXPECT_EQ(about->lbl_about->text(), "Version 1.0.0");
  // The company name label appends a space to the stored name.
  EXPECT_EQ(about->Label4->text(), "Acme ");
  EXPECT_TRUE(about->Command1->isDefault());

  UrlCatcher catcher;
  // QDesktopServices calls the catcher's open slot for https links, and the handler is unset
  // before the checks so no later test keeps it.
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  emit about->lblWeb->linkActivated(about->lblWeb->text());
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(catcher.opened, QList<QUrl>({QUrl("https://maker.test/zelqua")}));

  QPointer<Frm_About> gone = about;
  about->Command1->click();
  // Flushes deferred deletions so that the closed box is gone before the check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(gone);
}

// A long company name, or one that looks like markup, neither widens the box past the screen
// nor changes how the name reads.
TEST_F(Company, AboutBoxKeepsItsWidthForAnyCompanyName) {
  sql("insert into Tqvep_companydetails (fqv_ep_companyname, fqv_ep_address) values ('Acme', '')");
  // The width with a short name is the reference that the odd name must match.
  const int usual = Frm_About().sizeHint().width();
  const QString odd = "<h1>Big</h1> & <i>Sons</i> " + QString("Very Long Company Name Limited ").repeated(10);
  sql("update Tqvep_companydetails set fqv_ep_companyname = ?", {odd});
  Frm_About about;
  EXPECT_EQ(about.sizeHint().width(), usual);
  EXPECT_EQ(about.Label4->text(), odd + " ");
  // Plain-text format makes the tags show as typed instead of being rendered.
  EXPECT_EQ(about.Label4->textFormat(), Qt::PlainText);
}

TEST_F(Company, AboutBoxWithoutCompanyRow) {
  Frm_About about;
  // Without a company row the label is empty and no message box is raised.
  EXPECT_EQ(about.Label4->text(), "");
  EXPECT_TRUE(boxes().empty());
  // version_text turns a two-part version into three parts, so 2.5 becomes 2.5.0.
  EXPECT_EQ(Frm_About::version_text("2.5"), "Version 2.5.0");
}

}  // namespace

#include "test_company.moc"
