/*
 * Draws the phase plan given to set_plan as a chart scaled by day. paintEvent sizes a label column
 * to the widest phase label, then maps each day from the plan's first to last day onto the
 * remaining width. It shades weekends and holidays, draws a tick axis with date labels, draws one
 * bar or milestone diamond per phase and marks today. Until set_plan is called only the phase
 * labels are painted. Row and header heights follow the font, so the size hints grow with it, and
 * save_png stores the widget as it currently renders.
 */
#include "schedule/GanttChart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "common/program_folder.h"

namespace {

// Gap in pixels around the chart edges and on both sides of the label column.
constexpr int kMargin = 6;

// Bar colour by the phase's divisor: two divisors get their own colour and every other divisor
// shares the default one.
QColor bar_color(sched::Divisor d) {
  switch (d) {
    case sched::Divisor::Analysts: return QColor(0x3b, 0x7d, 0xd8);
    case sched::Divisor::Programmers: return QColor(0x2e, 0x9e, 0x5b);
    default: return QColor(0x8a, 0x8f, 0x98);
  }
}

// One-based number, two spaces, then the phase name; index 0 gives "1  " followed by the first
// table name, so kPhaseTable needs at least kPhases entries.
QString phase_label(int i) {
  return QStringLiteral("%1  %2").arg(i + 1).arg(QLatin1String(sched::kPhaseTable[i].name));
}

}  // namespace

GanttChart::GanttChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("gantt"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setAccessibleName(QStringLiteral("Gantt chart of the phases"));
}

// Stores copies and sets has_plan_, which is what lets paintEvent draw past the labels; update()
// only queues the repaint.
void GanttChart::set_plan(const sched::PhasePlan& plan, const sched::Holidays& holidays, const QDate& today) {
  plan_ = plan;
  holidays_ = holidays;
  today_ = today;
  has_plan_ = true;
  update();
}

// grab() renders the widget at its current size, so the image matches what is on screen.
bool GanttChart::save_png(const QString& path) { return grab().save(path, "PNG"); }

// A bar starts 4 px below the row top and is rh - 8 tall, which leaves 4 px below it and makes the
// bar font height + 2.
int GanttChart::row_height() const { return fontMetrics().height() + 10; }
// Two text lines: the day total on top and the date labels under it.
int GanttChart::header_height() const { return 2 * fontMetrics().height() + 8; }

// Height fits the header, one row per phase and both margins; only the width differs from
// minimumSizeHint.
QSize GanttChart::sizeHint() const {
  return {520, header_height() + sched::kPhases * row_height() + 2 * kMargin};
}

QSize GanttChart::minimumSizeHint() const {
  return {260, header_height() + sched::kPhases * row_height() + 2 * kMargin};
}

void GanttChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPalette& pal = palette();
  const QFontMetrics fm = fontMetrics();
  const int rh = row_height();
  const int hh = header_height();

  int label_w = 0;
  for (int i = 0; i < sched::kPhases; ++i) label_w = std::max(label_w, fm.horizontalAdvance(phase_label(i)));
  label_w += 2 * kMargin;
  // The plot area sits to the right of the labels and under the header, one row per phase.
  const QRect area(label_w, kMargin + hh, width() - label_w - kMargin, sched::kPhases * rh);

  p.setPen(pal.color(QPalette::Text));
  for (int i = 0; i < sched::kPhases; ++i)
    p.drawText(QRect(kMargin, area.top() + i * rh, label_w - kMargin, rh), Qt::AlignVCenter | Qt::AlignLeft,
               phase_label(i));

  const QDate first = plan_.first_day();
  const QDate last = plan_.last_day();
  // Nothing past the labels is drawn without a plan, without valid dates, or when the window is
  // too narrow to leave a plot width.
  if (!has_plan_ || !first.isValid() || !last.isValid() || area.width() <= 0) return;
  // Inclusive day count, e.g. a Monday to Friday plan gives 5; the floor of 1 keeps the division
  // below positive when last is before first.
  const qint64 days = std::max<qint64>(1, first.daysTo(last) + 1);
  // Pixels per day, e.g. a 500 px area over 5 days gives 100.
  const double dw = double(area.width()) / double(days);
  // Left edge of a day's column, rounded, so a day spans x_of(d) to x_of(d + 1).
  const auto x_of = [&](const QDate& d) { return area.left() + int(std::lround(first.daysTo(d) * dw)); };

  // Weekends and holidays.
  if (dw >= 2) {
    // Shading is drawn only when a day is at least 2 px wide, so narrow scales are not covered in
    // stripes.
    const QColor weekend = pal.color(QPalette::AlternateBase).darker(106);
    const QColor holiday(0xf4, 0xc4, 0x6a, 150);
    for (QDate d = first; d <= last; d = d.addDays(1)) {
      const bool hol = holidays_.contains(d);
      if (!hol && !sched::is_weekend(d)) continue;
      // At least 1 px wide, so rounding never makes a shaded day vanish.
      p.fillRect(QRect(x_of(d), area.top(), std::max(1, x_of(d.addDays(1)) - x_of(d)), area.height()),
                 hol ? holiday : weekend);
    }
  }

  // Day axis: a date label on the first day and at steps that leave room for the labels.
  p.setPen(pal.color(QPalette::Mid));
  p.drawLine(area.left(), area.top() - 1, area.right(), area.top() - 1);
  // A sample date measures how wide one axis label is; the 12 px is spacing between labels.
  const int label_px = fm.horizontalAdvance(dates::to_short(QDate(2000, 12, 28))) + 12;
  // Takes the first step whose spacing fits a label. With dw = 3 and label_px = 60: 1, 7 and 14
  // give 3, 21 and 42 px, and 28 gives 84, so the step is 28. When nothing fits, the last value
  // stays, because step is assigned before each test.
  int step = 1;
  for (int s : {1, 7, 14, 28, 91, 182, 364, 728, 1820, 3640, 7280, 18200, 36400})
    if ((step = s) * dw >= label_px) break;
  QDate tick = first;
  // For weekly or wider steps, ticks start on the first Monday on or after first: a Wednesday (3)
  // gives (8 - 3) % 7 = 5 days, and a Monday gives 0.
  if (step >= 7) tick = first.addDays((8 - first.dayOfWeek()) % 7);  // Mondays
  p.setPen(pal.color(QPalette::Text));
  // The day total sits right-aligned in the label column on the header's first line.
  p.drawText(QRect(area.left() - label_w, kMargin, label_w, fm.height()), Qt::AlignRight,
             QStringLiteral("Days: %1 ").arg(days));
  for (; tick <= last; tick = tick.addDays(step)) {
    const int x = x_of(tick);
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(x, area.top() - 4, x, area.bottom());
    p.setPen(pal.color(QPalette::Text));
    p.drawText(QRect(x + 2, kMargin + fm.height(), label_px, fm.height() + 4), Qt::AlignLeft | Qt::AlignBottom,
               dates::to_short(tick));
  }

  // Bars.
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int i = 0; i < sched::kPhases; ++i) {
    const sched::Phase& ph = plan_.phases[i];
    const int top = area.top() + i * rh + 4;
    const QColor c = bar_color(sched::kPhaseTable[i].divisor);
    // A phase whose end is before its start is drawn as a diamond at its start day.
    if (ph.end < ph.start) {  // no duration: a milestone
      const int x = x_of(ph.start);
      QPainterPath diamond;
      // Half the bar height, so the diamond is as tall as a bar.
      const int h = (rh - 8) / 2;
      diamond.moveTo(x, top);
      diamond.lineTo(x + h, top + h);
      diamond.lineTo(x, top + 2 * h);
      diamond.lineTo(x - h, top + h);
      diamond.closeSubpath();
      p.fillPath(diamond, c);
      continue;
    }
    // The right edge is the left edge of the day after end, so the end day is included; the width
    // is at least 2 px.
    const QRect bar(x_of(ph.start), top, std::max(2, x_of(ph.end.addDays(1)) - x_of(ph.start)), rh - 8);
    p.setPen(c.darker(130));
    p.setBrush(c);
    p.drawRoundedRect(bar, 3, 3);
    const QString days_text = QStringLiteral("%1 d").arg(ph.duration);
    // The day count is written only when it fits inside the bar with 6 px to spare.
    if (fm.horizontalAdvance(days_text) + 6 < bar.width()) {
      p.setPen(Qt::white);
      p.drawText(bar, Qt::AlignCenter, days_text);
    }
  }

  // Today.
  if (today_.isValid() && today_ >= first && today_ <= last) {
    // Centred in today's day column, at least 1 px in from its left edge.
    const int x = x_of(today_) + std::max(1, int(dw / 2));
    p.setPen(QPen(QColor(0xd0, 0x30, 0x30), 2));
    p.drawLine(x, area.top() - 6, x, area.bottom());
  }
}
