#pragma once
// The estimation reports screen: the summary of all estimates or the estimate report of one
// project, shown by the report viewer screen.
#include <QString>

#include "gui/screen.h"

class QComboBox;

namespace gui {
class SqlListModel;
}
class QLabel;
class QPushButton;

class frm_estimation_reps : public gui::Screen {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Estimation Reports");
  static inline const QString kSummary = QStringLiteral("Summary of all Estimates");
  static inline const QString kProjectReport = QStringLiteral("Estimate Report for a Project");

  explicit frm_estimation_reps(QWidget* parent = nullptr);
  ~frm_estimation_reps() override;

  // The project chosen for a per-project report; empty for the summary.
  QString prjname;

  QLabel *Label1, *Label2;
  QComboBox *typeofreport, *cmb_project;
  QPushButton* cmd_generate;

  void typeofreport_Click();
  void cmd_generate_Click();

 private:
  gui::SqlListModel* project_names_;  // cmb_project: every project name, read as it scrolls
};
