#pragma once
// The report engine: report templates (rpt_*.rpt beside the program) filled from SQLite files
// and laid out in pages: A4 on screen and in a PDF, the chosen paper when printed.
//
// A template is a text file of sections; a section starts with a line in square brackets.
//
//   [report]                       the report itself ('#' lines are comments here)
//   title = Function Point Estimate
//   orientation = portrait         or landscape
//   parameter 1 = company          numbered parameters, and the names the body knows them by
//   parameter 2 = project_id
//
//   [table 1 fp]                   table 1, called "fp" in the body: one SELECT over one
//   select * from Report_FP        database file; ?1, ?2 ... stand for the parameters and are
//   where projectid = ?2           bound as values, never joined into the SQL text
//
//   [table 2 project @ kelvash.db] a table may name the file it reads (relative to the
//   select ...                     template's folder) until the program points it elsewhere
//
//   [body]                         HTML with Mustache tags, to the next section or the end
//   <h1>{{title}}</h1>{{company}} {{#fp}}<td>{{T_AdjFP}}</td>{{/fp}} {{{subreport.summary}}}
//
//   [subreport summary]            a named sub-report: its own parameter lines; the [table]
//   parameter 1 = project_id       and [body] sections after it are its own
//
// The body sees: `title`, `today` (the short date), each parameter by name, each table by name
// as a list of rows (a row gives its columns by name), and `subreport.<name>`, the sub-report's
// finished HTML (use triple braces). Values show as stored, numbers in their shortest form;
// {{x}} escapes HTML. A null or empty value counts as false in {{#x}} and {{^x}} sections.
//
// The program drives a report as the viewer does: open the template, discard saved data, open
// a sub-report by name, point table n at a database file, switch prompting off, clear and set
// parameter n, hand it to a viewer (ReportViewer) and display it. Tables are read through
// read-only connections when a report is displayed; what was read is kept as the report's
// saved data until it is discarded or a location or parameter changes. The engine never asks
// for values: prompting is a setting only, and a parameter without a value reads as null.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;

namespace reports {

class Report {
 public:
  // Opens and checks the template at `path`. Returns nullptr with `error` set to a message
  // naming the file when it is missing, unreadable or malformed.
  static std::unique_ptr<Report> open(const QString& path, QString* error);
  ~Report();

  const QString& path() const { return path_; }
  QString file_name() const;
  // The sub-report's name; empty for a report.
  const QString& name() const { return name_; }
  const QString& title() const { return title_; }
  QPageLayout::Orientation orientation() const { return orientation_; }

  // The engine's operations.
  void discard_saved_data();
  // The named sub-report (names compare exactly), or nullptr when the template has none.
  Report* open_subreport(const QString& name);
  // Points table n at a database file; false when the template has no table n.
  bool set_table_location(int n, const QString& file);
  void set_prompting(bool on) { prompting_ = on; }
  void clear_parameter(int n);
  void set_parameter(int n, const QVariant& value);

  // Reads the tables (unless saved data is kept) and the sub-reports, and renders the body.
  // Returns false with `error` set to a message naming the template and the table.
  bool render(QString* html, QString* error);

  // For inspection.
  std::vector<int> table_numbers() const;
  QString table_name(int n) const;
  // The file the program pointed table n at; empty when it has not.
  QString table_location(int n) const;
  bool is_parameter_set(int n) const { return params_.count(n) > 0; }
  QVariant parameter(int n) const;
  bool prompting() const { return prompting_; }
  bool has_saved_data() const { return saved_.has_value(); }
  QStringList subreport_names() const;
  const Report* subreport(const QString& name) const;

 private:
  struct Table {
    int number = 0;
    QString name;
    QString sql;           // with ?n turned into ?, values bound in `binds` order
    std::vector<int> binds;
    QString default_file;  // as written after '@'
    QString location;      // set by the program
    int line = 0;
  };
  QString body_name(const QString& column) const;
  struct Rows {
    QStringList columns;
    std::vector<QVariantList> values;
  };
  class Parser;

  Report() = default;
  const Table* table(int n) const;
  bool read_tables(QString* error);
  QString read_from(const Table& t) const;

  QString path_, name_, title_;
  QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
  std::vector<Table> tables_;
  std::map<int, QString> param_names_;
  std::map<int, QVariant> params_;
  QString body_;
  bool prompting_ = true;
  std::optional<std::map<QString, Rows>> saved_;
  std::vector<std::unique_ptr<Report>> subs_;
};

// A report laid out in pages (A4 unless a paper is given) with page numbers in the footer. Page
// coordinates are layout units of 1/96 inch; paint() draws one page on a painter that uses
// those units.
class Pages {
 public:
  Pages(const QString& html, const QString& title, QPageLayout::Orientation orientation,
        const QPageSize& paper = QPageSize(QPageSize::A4));
  ~Pages();

  int count() const;
  QSizeF page_size() const { return size_; }
  QPageLayout::Orientation orientation() const { return orientation_; }
  const QString& title() const { return title_; }
  void paint(QPainter* p, int page) const;
  // The text of the laid-out report (without footers).
  QString text() const;

  bool write_pdf(const QString& path, QString* error) const;
  // Prints on the printer's paper and orientation, laid out anew for them where they differ
  // from these pages, in the printer's page range (all when none is chosen).
  bool print(QPrinter* printer) const;

  static constexpr double kUnitsPerInch = 96.0;

 private:
  bool print_pages(QPrinter* printer) const;

  std::unique_ptr<QTextDocument> doc_;
  QString html_, title_;
  QPageLayout::Orientation orientation_;
  QSizeF size_;
  QMarginsF margins_;
};

}  // namespace reports
