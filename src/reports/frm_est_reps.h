#pragma once
// The report viewer screen: chooses the template for the requesting screen's project, points
// its tables at a database, passes the company name and the project, and shows it.
#include <QString>
#include <QWidget>
#include <memory>

#include "data/Timeconnectionclass.h"
#include "reports/report_engine.h"

class ReportViewer;

class frm_est_reps : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Estimation Reports");

  explicit frm_est_reps(QWidget* parent = nullptr);
  ~frm_est_reps() override;

  // Opened again while open: shows the report now asked for instead of the earlier one.
  Q_INVOKABLE void reopen();
  void show_report();

  ReportViewer* rptview1;

  // What is shown, for inspection: the report kind K, the project value P, the company name,
  // the requesting screen's title T and the opened report (nullptr when none).
  const QString& kind() const { return kind_; }
  const QString& project() const { return project_; }
  const QString& company() const { return companyname_; }
  const QString& requesting_title() const { return title_; }
  reports::Report* report() const { return report_.get(); }

 private:
  QString requesting_screen_title() const;
  void open_template(const QString& file);
  void close_report();

  Timeconnectionclass main_{QStringLiteral("frm_est_reps")};
  AccessClass reports_{QStringLiteral("frm_est_reps")};
  QString kind_, project_, companyname_, title_;
  std::unique_ptr<reports::Report> report_;
};
