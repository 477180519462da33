#pragma once
// The report viewer screen: chooses the template for the requesting screen's project, points
// its tables at a database, passes the company name and the project, and shows it.
#include <QString>
#include <memory>

#include "gui/report_request.h"
#include "gui/screen.h"
#include "reports/report_engine.h"

class ReportViewer;

class frm_est_reps : public gui::Screen, public gui::ReportRequestTaker {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Estimation Reports");

  explicit frm_est_reps(QWidget* parent = nullptr);
  ~frm_est_reps() override;

  // Shows the report the request asks for, in place of the one shown before.
  void show_report(const gui::ReportRequest& request) override;

  ReportViewer* rptview1;

  // What is shown, for inspection: the report kind K, the project value P, the company name,
  // the requesting screen's title T and the opened report (nullptr when none).
  const QString& kind() const { return kind_; }
  const QString& project() const { return project_; }
  const QString& company() const { return companyname_; }
  const QString& requesting_title() const { return title_; }
  reports::Report* report() const { return report_.get(); }

 private:
  void open_template(const QString& file);
  void close_report();

  QString kind_, project_, companyname_, title_;
  std::unique_ptr<reports::Report> report_;
};
