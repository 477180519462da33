#pragma once
// The phase plan as a Gantt chart: one bar per phase on a day axis, weekends and holidays
// shaded, today marked.
#include <QDate>
#include <QWidget>

#include "schedule/calendar.h"
#include "schedule/phase_plan.h"

class GanttChart : public QWidget {
  Q_OBJECT
 public:
  explicit GanttChart(QWidget* parent = nullptr);

  void set_plan(const sched::PhasePlan& plan, const sched::Holidays& holidays,
                const QDate& today = QDate::currentDate());
  const sched::PhasePlan& plan() const { return plan_; }

  // The chart as it is shown, as a PNG file; false when it cannot be written.
  bool save_png(const QString& path);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int row_height() const;
  int header_height() const;

  sched::PhasePlan plan_;
  sched::Holidays holidays_;
  QDate today_;
  bool has_plan_ = false;
};
