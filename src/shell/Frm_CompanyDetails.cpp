/*
 * Edits the company row of Tqvep_companydetails on the shared connection returned by main_db.
 * Form_Load fills the two fields from the first row returned, then limits editing by the signed-in
 * user's group and relabels the screen. Save deletes the first stored row and inserts the typed
 * one inside one transaction.
 */
#include "shell/Frm_CompanyDetails.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/ui.h"
#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "shell/LoginForm.h"
#include "shell/screens.h"
#include "shell/setlbls.h"

namespace {
const QString kNameBlank = QStringLiteral("Company Name Can not be blank");
}

Frm_CompanyDetails::Frm_CompanyDetails(QWidget* parent)
    : gui::Screen(QStringLiteral("Frm_CompanyDetails"), None, parent), conn(&main_db()) {
  setWindowTitle(QStringLiteral("Company Details"));
  setProperty(screens::kFixedSize, true);

  Frame1 = new QGroupBox(QStringLiteral("Company Details"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Label1 = new QLabel(QStringLiteral("CompanyName"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  txt_companyname = new QLineEdit(Frame1);
  txt_companyname->setObjectName(QStringLiteral("txt_companyname"));
  Label1->setBuddy(txt_companyname);
  Label2 = new QLabel(QStringLiteral("Address"), Frame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  RTB_Address = new QPlainTextEdit(Frame1);
  RTB_Address->setObjectName(QStringLiteral("RTB_Address"));
  RTB_Address->setTabChangesFocus(true);
  Label2->setBuddy(RTB_Address);
  cmd_csave = new QPushButton(QStringLiteral("&Save"), this);
  cmd_csave->setObjectName(QStringLiteral("cmd_csave"));
  cmd_ccancel = new QPushButton(QStringLiteral("&Close"), this);
  cmd_ccancel->setObjectName(QStringLiteral("cmd_ccancel"));

  txt_companyname->setMinimumWidth(320);
  // The height is five text lines plus 12 pixels; for example, a line spacing of 16 pixels gives
  // 92 pixels.
  RTB_Address->setFixedHeight(RTB_Address->fontMetrics().lineSpacing() * 5 + 12);
  auto* grid = new QGridLayout(Frame1);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(txt_companyname, 0, 1);
  grid->addWidget(Label2, 1, 0, Qt::AlignTop);
  grid->addWidget(RTB_Address, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmd_csave);
  buttons->addWidget(cmd_ccancel);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Frame1);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmd_csave, &QPushButton::clicked, this, &Frm_CompanyDetails::cmd_csave_Click);
  connect(cmd_ccancel, &QPushButton::clicked, this, &Frm_CompanyDetails::cmd_ccancel_Click);
  Form_Load();
}

Frm_CompanyDetails::~Frm_CompanyDetails() = default;

void Frm_CompanyDetails::Form_Load() {
  conn->open_if_closed();
  try {
    QSqlQuery rs = db::run(conn->cn(), QStringLiteral("select fqv_ep_companyname, fqv_ep_address "
                                                      "from Tqvep_companydetails"));
    if (rs.next()) {
      txt_companyname->setText(db::text(rs, 0));
      RTB_Address->setPlainText(db::text(rs, 1));
    }
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
  // record() goes through LoginForm::instance, which creates the login window if none exists.
  // "Team Member" cannot save at all. "Project Leader" can press Save, but with both fields
  // disabled it writes back the loaded values. Every other group edits freely.
  const QString group = LoginForm::record().empgroup;
  if (group == QLatin1String("Team Member")) cmd_csave->setEnabled(false);
  if (group == QLatin1String("Project Leader")) {
    txt_companyname->setEnabled(false);
    RTB_Address->setEnabled(false);
  }
  relabel_screen(this, QStringLiteral("setup"));
}

// The one row is replaced: the first stored row goes, the typed one comes, in one unit of work.
void Frm_CompanyDetails::cmd_csave_Click() {
  // Only an empty name is refused; a name made only of spaces passes and is stored as typed.
  if (txt_companyname->text().isEmpty()) {
    ui::info(this, kNameBlank);
    txt_companyname->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    conn->open_if_closed();
    db::Transaction work(conn->cn());
    // limit 1 has no order here, so the delete targets whichever row the database returns first.
    // On an empty table the null result skips the delete and the insert adds the first row. If any
    // step throws, commit is not reached and the error is shown.
    const QVariant first = db::scalar(conn->cn(), QStringLiteral("select seq from Tqvep_companydetails limit 1"));
    if (!first.isNull())
      db::run(conn->cn(), QStringLiteral("delete from Tqvep_companydetails where seq = ?"), {first});
    db::run(conn->cn(),
            QStringLiteral("insert into Tqvep_companydetails (fqv_ep_companyname, fqv_ep_address) values (?, ?)"),
            {txt_companyname->text(), RTB_Address->toPlainText()});
    work.commit();
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

// The Close button only closes the screen; nothing typed is saved.
void Frm_CompanyDetails::cmd_ccancel_Click() { close_screen(); }
