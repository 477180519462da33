#pragma once
// The project cost estimation screen: a project's effort priced per person day plus up to ten
// other cost lines, saved with the project and printed as the cost report in the screen's own
// viewer.
#include <memory>

#include "cost/cost_rules.h"
#include "gui/screen.h"
#include "reports/report_engine.h"

class QComboBox;

namespace gui {
class SqlListModel;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class ReportViewer;

class frm_cost_estimation : public gui::Screen {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Project Cost Estimation");

  explicit frm_cost_estimation(QWidget* parent = nullptr);
  ~frm_cost_estimation() override;

  // Handlers, named after control and event.
  void cmb_proj_name_Click();
  void txt_costitem_Click();
  void savematl_Click();
  void Command2_Click();
  void Command1_Click();
  void cmd_prntcost_Click();
  void Cmdrepexit_Click();
  void txt_cost_pd_LostFocus();

  // Routines of the screen.
  void fill_costitems();
  void load_costing();
  void recalc_effort_cost();
  void show_cost_lines();

  // The ten lines as the list shows them.
  cost::Lines lines() const;
  // The report shown in RptView; nullptr on the costing face.
  reports::Report* report() const { return report_.get(); }

  QGroupBox* Frame1;
  QComboBox *cmb_proj_name, *txt_costitem;
  QLineEdit *txt_pd, *txt_cost_pd, *txt_cost_eff, *txt_amt, *txt_qty, *txt_utrt;
  QPushButton *Command1, *cmd_prntcost, *savematl, *Command2, *Cmdrepexit;
  QTreeWidget* lvw_cost;
  ReportViewer* RptView;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  gui::SqlListModel* project_names_;  // cmb_proj_name: each project name once
  void build();
  void choose_first(QComboBox* list);
  void put_lines(const cost::Lines& lines, const std::array<QString, cost::kLines>& amounts);
  bool has_project() const;

  QString shown_project_;  // the project whose costing the screen shows
  std::unique_ptr<reports::Report> report_;
};
