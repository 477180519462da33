#pragma once
// The administration screen: its projects page registers projects and changes their names,
// dates and estimated hours.
#include <QString>

#include "gui/screen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QModelIndex;
class QTreeView;

namespace gui {
class SqlListModel;
}

class MainForm : public gui::Screen {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Administration Screen");
  static inline const QString kScreenKey = QStringLiteral("admin");

  explicit MainForm(QWidget* parent = nullptr);
  ~MainForm() override;

  // Refills lstprj from project, sorted by name; rows are read as the list scrolls. Throws
  // db::Error.
  void fill_project_list();
  // True while an existing id chosen from the Project Id list is being edited.
  bool edit_mode() const { return edit_mode_; }

  QTabWidget* SSTab1;
  QLabel *Label31, *Label61;
  QTreeView* lstprj;
  QGroupBox* Frame3;
  QComboBox* txtprjid;
  QLineEdit* txtprjname;
  QDateEdit *DTPicker6, *DTPicker7;
  QLineEdit* txtest;
  QPushButton* cmdprjsave;
  // Hidden fields of the entry frame; their values take part in saving.
  QComboBox *cmbprjtype, *cmb_tech, *cmbprjin, *cmb_PM, *cmb_GL;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void Form_Load();
  void SSTab1_Click();  // initialises the projects page
  void refill_project_ids();
  void fill_hidden_lists();
  void txtprjid_GotFocus();
  void txtprjid_Click(int index);
  void choose_add_new();
  void choose_project(const QString& id);
  void txtprjid_LostFocus();
  void txtprjname_LostFocus();
  void txtest_GotFocus();
  void lstprj_Click(const QModelIndex& index);
  void cmdprjsave_Click();
  // The 50-character rule of the id and name boxes; false (after the message) when too long.
  bool check_length(const QString& text, const QString& title);

  Timeconnectionclass* conn;
  gui::SqlListModel* projects_;  // lstprj
  gui::SqlListModel* ids_;       // txtprjid
  bool edit_mode_ = false;
};
