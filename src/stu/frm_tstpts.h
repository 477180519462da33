#pragma once
// The STU estimation screen: one project's testing estimate at a time.
#include "gui/screen.h"
#include "stu/stu_model.h"
#include "stu/stu_store.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace gui {
class SqlListModel;
}

class frm_tstpts : public gui::Screen {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Deruvode Revu Vaver Estimation");

  explicit frm_tstpts(QWidget* parent = nullptr);
  ~frm_tstpts() override;

  // Chooses `project_name` in the project list as a user would; a name that is not in the
  // list changes nothing.
  Q_INVOKABLE void select_project(const QString& project_name);

  // The working estimate as the controls show it, and the current project id.
  stu::Estimate working() const;
  const QString& current_project_id() const { return project_id_; }
  // True when the inputs on the screen differ from the estimate as loaded or last saved.
  bool has_unsaved_changes() const;

  // Handlers, named after control and event.
  void cmb_prjname_Click();
  void cmb_app_Click();
  void cmb_lang_Click();
  void chk_tools_Click();
  void tstlist_Click();
  void tstlist_DblClick();
  void cmd_tstsave_Click();
  void cmd_deltest_Click();
  void cmd_save_Click();
  void cmd_rpttstpts_Click();
  void cmd_close_Click();
  void calc_stu();
  void calc_effort();

  // Controls.
  QComboBox *cmb_prjname, *cmb_app, *cmb_lang;
  QLineEdit *txt_tech, *txt_size, *txt_apwt, *txt_langwt, *txt_toolswt, *txt_test, *txt_wt;
  QLineEdit *txt_vaf, *txt_techwt, *txt_utp, *txt_tpsize, *txt_productivity, *txt_effort;
  QCheckBox* chk_tools;
  QPushButton *cmd_tstsave, *cmd_deltest, *cmd_save, *cmd_close, *cmd_rpttstpts;
  QTreeWidget* tstlist;
  QLabel* Label3;
  QGroupBox *fra_weights, *fra_summary;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void build();
  void fill_lists();
  void fill_project_names();  // throws db::Error
  int find_project(const QString& name);  // reads the list up to it
  void show_project_on_screen();  // throws db::Error
  void load_estimate();
  void show_tests(const QList<stu::TestRow>& rows);
  void show_inputs(const stu::Estimate& e);
  void show_results(const stu::Estimate& e);
  void show_weight(stu::Weight which, const QComboBox* list, QLineEdit* box);
  void lost_focus(QLineEdit* box);
  bool filter_key(QLineEdit* box, QKeyEvent* e);
  QTreeWidgetItem* row_of_serial(int serial) const;

  Timeconnectionclass& conn_;
  gui::SqlListModel* names_;  // cmb_prjname: every project name, sorted ignoring case
  AccessClass& reports_;
  QString project_id_;
  int edited_row_ = 0;
  stu::Estimate clean_;      // the inputs as loaded or last saved
  QString remembered_size_;  // the size as it was when the box was entered; No puts it back
  bool closing_ = false;
};
