/*
 * Builds a fixed-size dialog with a single-selection list of every project name, filled through a
 * SQL-backed model, and reports the model's read failures in error boxes. OK passes the selected
 * name to the STU estimation screen, first asking whether to drop that screen's unsaved changes;
 * Cancel only closes. On its first show inside an MDI subwindow, the subwindow gets a fixed twip
 * position and size.
 */
#include "copy/Frm_estimationdialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/ui.h"
#include "gui/lists.h"
#include "data/project_lists.h"
#include "data/db.h"
#include "shell/Dravikmod.h"
#include "shell/screens.h"
#include "shell/setlbls.h"
#include "stu/frm_tstpts.h"

namespace {

const QString kNoProject = QStringLiteral("Please Select/Create a Project");
const QString kNoProjectTitle = QStringLiteral("Project");
const QString kDiscard =
    QStringLiteral("The estimate on the screen has changes that are not saved. Discard them?");

// Window place and size in twips.
constexpr int kLeft = 500, kTop = 500, kWidth = 5430, kHeight = 5325;

}  // namespace

Frm_estimationdialog::Frm_estimationdialog(QWidget* parent)
    : gui::Screen(QStringLiteral("Frm_estimationdialog"), MainDatabase, parent) {
  setWindowTitle(kTitle);
  setProperty(screens::kFixedSize, true);

  Frame2 = new QGroupBox(QStringLiteral("Existing Estimates"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  List1 = new QListView(Frame2);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List1->setUniformItemSizes(true);
  // Parented to the dialog, so Qt deletes the model with it.
  names_ = new gui::SqlListModel(main_db().cn(), this);
  List1->setModel(names_);
  lists::end_reads_all(List1);
  // Any failed read of the name model is reported in an error box over this dialog.
  connect(names_, &gui::SqlListModel::read_failed, this,
          [this](const QString& message) { ui::show_error(this, db::Error(message)); });
  auto* frame_layout = new QVBoxLayout(Frame2);
  frame_layout->addWidget(List1);

  cmdok = new QPushButton(QStringLiteral("&OK"), this);
  cmdok->setObjectName(QStringLiteral("cmdok"));
  cmdok->setDefault(true);
  cmdcancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdcancel->setObjectName(QStringLiteral("cmdcancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdok);
  buttons->addWidget(cmdcancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame2, 1);
  layout->addLayout(buttons);

  setTabOrder(List1, cmdok);
  setTabOrder(cmdok, cmdcancel);

  connect(cmdok, &QPushButton::clicked, this, &Frm_estimationdialog::cmdok_Click);
  connect(cmdcancel, &QPushButton::clicked, this, &Frm_estimationdialog::cmdcancel_Click);
  // Enter presses OK wherever the focus is, unless it is on another button.
  set_default_button(cmdok);

  // Load.
  flatten_buttons(this);
  lists::fill(this, names_, {project_lists::names(), {}, {}, {}});
  // Sized before it is shown, so the first layout already uses the 5430 by 5325 twip size.
  resize(ui::twips(this, kWidth), ui::twips(this, kHeight));
  relabel_screen(this, QStringLiteral("est dialog"));
}

Frm_estimationdialog::~Frm_estimationdialog() = default;

void Frm_estimationdialog::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Only the first show inside an MDI subwindow places it, and later shows keep the window where
  // it is. A show without a subwindow parent leaves placed_ false, so a later show inside one
  // still places it.
  if (placed_ || !sub) return;
  placed_ = true;
  // The window is placed at 500, 500 twips with its outer size; its border is fixed.
  sub->setFixedSize(ui::twips(this, kWidth), ui::twips(this, kHeight));
  sub->move(ui::twips(this, kLeft), ui::twips(this, kTop));
  setProperty(screens::kPlaced, true);
}

void Frm_estimationdialog::cmdok_Click() {
  // An item counts only when it is both current and selected. A current item whose selection was
  // cleared gives an empty name, and so does a name of only spaces, and both get the prompt.
  const QModelIndex item = List1->currentIndex();
  const QString name =
      item.isValid() && List1->selectionModel()->isSelected(item) ? item.data().toString() : QString();
  if (name.trimmed().isEmpty()) {
    ui::info(this, kNoProject, kNoProjectTitle);
    List1->setFocus();
    return;
  }
  // Unsaved changes on an open STU screen are replaced only when the user says so.
  auto* stu = qobject_cast<frm_tstpts*>(screens::find(QStringLiteral("frm_tstpts")));
  // Asked before this dialog closes. The result is true when no STU screen is open, it has no
  // unsaved changes, or the user answers yes. A "no" still closes the dialog and brings the STU
  // screen forward, but leaves its project as it was.
  const bool discard = !stu || !stu->has_unsaved_changes() || ui::ask_yes_no(this, kDiscard);
  close_screen();
  // The STU screen comes to the front on the chosen project, also when it is already open.
  if (auto* w = qobject_cast<frm_tstpts*>(screens::open(QStringLiteral("frm_tstpts"))); w && discard)
    w->select_project(name);
}

// Closes without opening anything and without any prompt.
void Frm_estimationdialog::cmdcancel_Click() { close_screen(); }

