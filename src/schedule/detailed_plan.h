#pragma once
// The detailed schedule: the high-level plan broken into the 54 activities of the template.
//   1        the kick-off, as phase 1
//   2 - 28   analyst activities one after another, from the start of phase 2
//   29 - 50  programmer activities one after another, from the start of phase 3
//   51 - 53  analyst activities side by side, from the day after activity 50
//   54       the close-out, lasting as phase 8
// Activities 2 to 53 last their template percentage of phase 2's duration.
#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

#include "schedule/calendar.h"
#include "schedule/phase_plan.h"

namespace sched {

inline constexpr int kActivities = 54;

struct TemplateRow {
  QString task;
  double percentage = 0;
};

struct Activity {
  QString name;
  int duration = 0;
  QDate start, end;
  QString predecessor;  // list numbers, empty when none
  QString resources;    // empty when none
};

// The template does not hold exactly 54 rows.
class TemplateError : public std::runtime_error {
 public:
  explicit TemplateError(const QString& text)
      : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// `analysts` and `programmers` are the resource texts as typed (trimmed here).
// Throws TemplateError when the template has other than 54 rows.
std::vector<Activity> detailed_plan(const PhasePlan& plan, const std::vector<TemplateRow>& rows,
                                    const QString& analysts, const QString& programmers,
                                    const Holidays& holidays);

}  // namespace sched
