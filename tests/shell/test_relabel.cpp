// Captions, tooltips, tab captions and titles replaced from kvs_labels.
#include "guitest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/screens.h"
#include "shell/setlbls.h"

namespace {

// A screen with one control of every kind, captioned as the administration screen is.
struct Screen : QWidget {
  // Members are built in declaration order with the screen as parent. "&Save" appears on a push
  // button, a check box and, through the constructor, a button on a tab page, so the tests can
  // tell which kinds of control get relabelled.
  QLabel* label = new QLabel("Project Name", this);
  QLabel* empty_label = new QLabel(this);
  QPushButton* save = new QPushButton("&Save", this);
  QCheckBox* check = new QCheckBox("&Save", this);
  QGroupBox* group = new QGroupBox("Projects", this);
  QLabel* inner = new QLabel("A", group);
  QLineEdit* edit = new QLineEdit(this);
  QLineEdit* tipped = new QLineEdit(this);
  QComboBox* combo = new QComboBox(this);
  QTreeWidget* tree = new QTreeWidget(this);
  QListWidget* list = new QListWidget(this);
  QPlainTextEdit* text = new QPlainTextEdit(this);
  QDateEdit* date = new QDateEdit(this);
  QTabWidget* tabs = new QTabWidget(this);
  QPushButton* on_page = nullptr;

  Screen() {
    setWindowTitle("Administration Screen");
    tipped->setToolTip("Project Id");
    combo->setEditable(true);
    combo->addItems({"Projects", "&Save"});
    tree->setHeaderLabels({"Projects", "&Save"});
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"Projects"}));
    list->addItems({"Projects", "&Save"});
    auto* page = new QWidget;
    on_page = new QPushButton("&Save", page);
    tabs->addTab(page, "Projects");
    tabs->addTab(new QWidget, "Lock");
    // The second tab is hidden, so relabelling has to reach hidden tabs too.
    tabs->setTabVisible(1, false);
    auto* layout = new QVBoxLayout(this);
    // Only direct children go into the layout; "inner" stays inside its group box.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) layout->addWidget(w);
  }
  // The combo box has this inner line edit only because it was made editable.
  QString combo_editor_tip() const { return combo->lineEdit()->toolTip(); }
  // The line edit found inside the date edit.
  QString date_editor_tip() const { return date->findChild<QLineEdit*>()->toolTip(); }
};

using Relabel = testkit::GuiTest;

// With no label rows, every designed text and tooltip stays as it was, and no error box appears.
TEST_F(Relabel, NoRowsKeepsDesignedTexts) {
  Screen s;
  relabel_screen(&s, "admin");
  EXPECT_EQ(s.windowTitle(), "Administration Screen");
  EXPECT_EQ(s.label->text(), "Project Name");
  EXPECT_EQ(s.save->text(), "&Save");
  EXPECT_EQ(s.group->title(), "Projects");
  EXPECT_EQ(s.tabs->tabText(0), "Projects");
  EXPECT_EQ(s.edit->toolTip(), "");
  EXPECT_EQ(s.tipped->toolTip(), "Project Id");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Relabel, RowsReplaceCaptionsTooltipsTabsAndTitle) {
  const QVariantList rows[] = {
      {"Administration Screen", "Projects Desk"},
      {"projects", "Registered Projects"},  // the database ignores letter case
      {"&Save", "&Store"},
      {"&Save", "&Keep"},  // the first row wins
      {"", "Type here"},   // empty designed texts
      {"Lock", "Locked"},
      {"A", "B"},
      {"B", "C"},  // one lookup per text: no chains
      {"Project Id", "Project Code"},
  };
  for (const auto& r : rows) sql("insert into kvs_labels (kvs_old_label, kvs_new_label) values (?, ?)", r);
  Screen s;
  relabel_screen(&s, "admin");

  EXPECT_EQ(s.windowTitle(), "Projects Desk");
  EXPECT_EQ(s.group->title(), "Registered Projects");
  EXPECT_EQ(s.tabs->tabText(0), "Registered Projects");
  EXPECT_EQ(s.tabs->tabText(1), "Locked");  // hidden tab
  EXPECT_EQ(s.save->text(), "&Store");
  EXPECT_EQ(s.on_page->text(), "&Store");
  EXPECT_EQ(s.inner->text(), "B");
  // No row matches "Project Name", so it keeps its text.
  EXPECT_EQ(s.label->text(), "Project Name");
  // The empty label matches the row keyed by the empty string.
  EXPECT_EQ(s.empty_label->text(), "Type here");
  // Tooltips of text boxes, combo boxes and list views; others have none looked up.
  EXPECT_EQ(s.edit->toolTip(), "Type here");
  EXPECT_EQ(s.tipped->toolTip(), "Project Code");
  EXPECT_EQ(s.combo->toolTip(), "Type here");
  EXPECT_EQ(s.tree->toolTip(), "Type here");
  // The empty-key row fills the tooltip of the empty line edit, the combo box and the tree. The
  // list widget, plain text edit, date edit and the inner editors get none.
  EXPECT_EQ(s.list->toolTip(), "");
  EXPECT_EQ(s.text->toolTip(), "");
  EXPECT_EQ(s.date->toolTip(), "");
  EXPECT_EQ(s.combo_editor_tip(), "");
  EXPECT_EQ(s.date_editor_tip(), "");
  // Check boxes are not relabelled, even though push buttons with the same caption are.
  EXPECT_EQ(s.check->text(), "&Save");
  // Columns and entries of lists are never relabelled.
  EXPECT_EQ(s.tree->headerItem()->text(0), "Projects");
  EXPECT_EQ(s.tree->topLevelItem(0)->text(0), "Projects");
  EXPECT_EQ(s.combo->itemText(0), "Projects");
  EXPECT_EQ(s.list->item(1)->text(), "&Save");

  // A list box standing in for a list view gets its tooltip looked up.
  QWidget other;
  auto* lv = new QListWidget(&other);
  // With this property set, the list widget is treated like a list view, so its empty tooltip is
  // looked up.
  lv->setProperty(setlbls::kListView, true);
  relabel_screen(&other, "est dialog");
  EXPECT_EQ(lv->toolTip(), "Type here");
  // The untitled widget's empty title is also looked up through the empty-key row.
  EXPECT_EQ(other.windowTitle(), "Type here");
}

TEST_F(Relabel, RealScreensUseTheirKeys) {
  // Real screens: "Company Details" relabels both the details window's title and its group box,
  // and "&Save" relabels the save button.
  sql("insert into kvs_labels (kvs_old_label, kvs_new_label) values ('Company Details', 'Our Company'), ('&Save', '&Store'), "
      "('Administration Screen', 'Projects Desk')");
  MDI_TimeSheet* f = start();
  QWidget* details = open("mnu_companydetails", "Frm_CompanyDetails");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->windowTitle(), "Our Company");
  EXPECT_EQ(details->findChild<QGroupBox*>("Frame1")->title(), "Our Company");
  EXPECT_EQ(details->findChild<QPushButton*>("cmd_csave")->text(), "&Store");
  // The administration screen is checked only if it is open, and then none of its buttons may
  // still read "&Save".
  if (QWidget* admin = screens::find("MainForm")) {
    EXPECT_EQ(admin->windowTitle(), "Projects Desk");
    for (QPushButton* b : admin->findChildren<QPushButton*>()) EXPECT_NE(b->text(), "&Save");
  }
  // No row matches the frame's own title, so it keeps its default.
  EXPECT_TRUE(f->windowTitle().startsWith("Deruvode Revu Vaver"));
}

}  // namespace
