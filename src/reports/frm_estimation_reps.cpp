/*
 * Lets the user pick either the summary of all estimates or one project's estimate report, and
 * hands the choice to the report viewer through screens::show_report. The constructor lays out the
 * two lists and the button, fills the project list from project_lists::names() and starts on the
 * summary, which hides the project list. A project report first fills the STU report data for that
 * project's id; the summary goes straight to the viewer.
 */
#include "reports/frm_estimation_reps.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/ui.h"
#include "gui/lists.h"
#include "data/db.h"
#include "data/project_lists.h"
#include "shell/screens.h"
#include "shell/setlbls.h"
#include "stu/stu_report.h"

frm_estimation_reps::frm_estimation_reps(QWidget* parent)
    : gui::Screen(QStringLiteral("frm_estimation_reps"), MainDatabase, parent) {
  setWindowTitle(kTitle);

  Label1 = new QLabel(QStringLiteral("Select Type of Report"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  typeofreport = new QComboBox(this);
  typeofreport->setObjectName(QStringLiteral("typeofreport"));
  // Item 0 is the summary, so the constructor's default choice is the summary.
  typeofreport->addItems({kSummary, kProjectReport});
  Label2 = new QLabel(QStringLiteral("Select Project"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  cmb_project = new QComboBox(this);
  cmb_project->setObjectName(QStringLiteral("cmb_project"));
  cmd_generate = new QPushButton(QStringLiteral("Generate"), this);
  cmd_generate->setObjectName(QStringLiteral("cmd_generate"));
  Label1->setBuddy(typeofreport);
  Label2->setBuddy(cmb_project);
  for (QComboBox* c : {typeofreport, cmb_project}) {
    c->setMinimumWidth(320);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  }
  project_names_ = new gui::SqlListModel(main_db().cn(), this);
  lists::use_model(cmb_project, project_names_);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(typeofreport, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(cmb_project, 1, 1);
  grid->addWidget(cmd_generate, 2, 1, Qt::AlignRight);
  grid->setColumnStretch(2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addLayout(grid);
  layout->addStretch(1);

  connect(typeofreport, &QComboBox::activated, this, [this] { typeofreport_Click(); });
  connect(cmd_generate, &QPushButton::clicked, this, &frm_estimation_reps::cmd_generate_Click);

  set_default_button(cmd_generate);

  // Load.
  prjname.clear();
  lists::fill(this, project_names_, {project_lists::names(), {}, {}, {}});
  if (cmb_project->count() > 0) cmb_project->setCurrentIndex(0);
  typeofreport->setCurrentIndex(0);
  // Setting the index from code does not emit activated, so the handler is called directly to set
  // the project list's visibility.
  typeofreport_Click();
  relabel_screen(this, QStringLiteral("estimation reps"));
}

frm_estimation_reps::~frm_estimation_reps() = default;

void frm_estimation_reps::typeofreport_Click() {
  // Only the two known texts change visibility; choosing the summary also forgets the chosen
  // project.
  if (typeofreport->currentText() == kSummary) {
    Label2->setVisible(false);
    cmb_project->setVisible(false);
    prjname.clear();
  } else if (typeofreport->currentText() == kProjectReport) {
    Label2->setVisible(true);
    cmb_project->setVisible(true);
  }
}

void frm_estimation_reps::cmd_generate_Click() {
  const bool summary = typeofreport->currentText() == kSummary;
  if (!summary) {
    // Without a project there is no estimate to report on.
    if (cmb_project->count() == 0) {
      ui::info(this, QStringLiteral("There is no project to report on. Register a project first."));
      return;
    }
    // The reports database is closed and opened again before it is filled; if it cannot be opened,
    // the click ends there.
    reports_db().close();
    if (!reports_db().Conopen()) return;
    try {
      main_db().open_if_closed();
      // The id is looked up by the shown name; with no match the STU fill gets an empty id.
      const QVariant id = db::scalar(
          main_db().cn(), QStringLiteral("select fqv_ep_project_id from project where fqv_ep_project_name=?"),
          {cmb_project->currentText()});
      // A false result from the fill ends the click without showing a report.
      if (!fill_stu_report(this, main_db(), reports_db(), id.isNull() ? QString() : id.toString())) return;
    } catch (const db::Error& e) {
      ui::show_error(this, e);
      return;
    }
  }
  prjname = summary ? QString() : cmb_project->currentText();
  // The request carries this screen's title, the chosen kind text and the current project name,
  // which is passed even for the summary.
  screens::show_report({kTitle, typeofreport->currentText(), cmb_project->currentText(), {}});
}
