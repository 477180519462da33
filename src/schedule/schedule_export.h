#pragma once
// The schedule as a spreadsheet: a copy of the template workbook (xlsx) with the activities
// appended to its first sheet after the rows already there. The workbook is a zip of XML
// parts; every part but the first sheet is copied as it is, so the template's formatting,
// shared strings and styles stay. Numbers are written as numbers, texts as inline strings.
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

#include "schedule/detailed_plan.h"

namespace sched::xlsx {

// Rows and columns the appended rows must stay within (A1:F2100).
inline constexpr int kLastRow = 2100;
inline constexpr int kColumns = 6;

// Cells of one row from column A: a number (int or double) is written as a number, a text as
// text, an empty or null value leaves its cell out.
using Row = std::vector<QVariant>;

class ExportError : public std::runtime_error {
 public:
  explicit ExportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The export's file name: the trimmed project name, with characters a file name cannot hold
// ("/" and NUL) replaced by "_", and ".xlsx".
QString file_name(const QString& project_name);

// The six cells of each activity: name, duration, start and end date as short-date text,
// predecessor (a number when it names one activity), resources.
std::vector<Row> activity_rows(const std::vector<Activity>& activities);

// Writes `target` as a copy of `template_path` with `rows` appended to its first sheet,
// replacing a file of that name. The target is written whole or not at all.
// Throws ExportError with a description of the failure.
void append_to_copy(const QString& template_path, const QString& target, const std::vector<Row>& rows);

}  // namespace sched::xlsx
