#pragma once
// Scheduling a project: its effort spread over eight phases placed on working days (with a
// Gantt chart), the 54-activity detailed schedule, and its export to a workbook.
#include <vector>

#include "gui/screen.h"
#include "schedule/calendar.h"
#include "schedule/detailed_plan.h"
#include "schedule/phase_plan.h"

class GanttChart;
class QComboBox;

namespace gui {
class SqlListModel;
}
class QDateEdit;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeView;
class QTreeWidget;

class Schedule : public gui::Screen {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Schedule a Project");

  explicit Schedule(QWidget* parent = nullptr);

  // Routines.
  void default_plan();
  void store_phase_efforts();
  void compute_plan();
  void detailed_plan();

  // Handlers, named after control and event.
  void cmb_proj_name_Click();
  void lvw_sched_DblClick();
  void cmd_sch_edt_Click();
  void cmd_resch_Click();
  void cmd_save_sch_Click();
  void Schedule_Click();  // the tab control
  void cmd_exp_sch_Click();
  void Drive1_Change();
  void Dir1_Change();
  void cmd_exp_go_Click();
  void cmd_save_gantt_Click();

  // The folder the export writes to, as Dir1 shows it.
  QString export_folder() const { return export_folder_; }
  // Points Drive1 and Dir1 at `folder` as a user's choice would.
  void choose_export_folder(const QString& folder);

  const sched::PhasePlan& plan() const { return plan_; }
  const std::vector<sched::Activity>& activities() const { return activities_; }

  // Controls. The tab control's objectName is "Schedule".
  QGroupBox *fra_schedule, *fra_project, *fra_resources, *fra_phase;
  QTabWidget* tab_schedule;
  QComboBox* cmb_proj_name;
  QLineEdit *txt_pd, *txt_analysts, *txt_pgmrs, *txt_phase, *txt_ph_pd, *txt_tot_sch_pd, *txt_prjname;
  QDateEdit* dt_prj_stdt;
  QPushButton *cmd_sch_edt, *cmd_resch, *cmd_save_sch, *cmd_exp_sch, *cmd_exp_go, *cmd_save_gantt;
  QTreeWidget *lvw_sched, *lvw_det_sch;
  GanttChart* gantt;
  QComboBox* Drive1;
  QTreeView* Dir1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  gui::SqlListModel* project_names_;  // cmb_proj_name: each project name once
  QWidget* build_high_level();
  QWidget* build_detailed();
  void show_plan();
  void show_activities();
  void fill_drives();
  void show_folder_choice(bool shown);
  bool load_holidays();

  QString project_id_;
  sched::Efforts efforts_{};
  sched::PhasePlan plan_;
  sched::Holidays holidays_;
  std::vector<sched::Activity> activities_;
  QString template_problem_;
  QFileSystemModel* folders_ = nullptr;
  QString export_folder_;
};
