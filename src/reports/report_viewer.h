#pragma once
// The report viewer control: shows a report's pages, prints them and saves them as PDF.
#include <QWidget>
#include <memory>

#include "reports/report_engine.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

class ReportViewer : public QWidget {
  Q_OBJECT
 public:
  explicit ReportViewer(QWidget* parent = nullptr);
  ~ReportViewer() override;

  // Hands the viewer a report; the caller keeps it alive while it is the source.
  void set_source(reports::Report* report);
  reports::Report* source() const { return source_; }
  // Renders the source and shows its pages. A failure shows its message (once for the same
  // source) and leaves the viewer empty.
  bool view_report();
  // Shows nothing and lets go of the source.
  void clear();

  // The pages shown; nullptr when none.
  const reports::Pages* pages() const { return pages_.get(); }

  // Writes the pages to `path`; a failure shows its message.
  bool save_pdf(const QString& path);
  // Asks for a file and saves the pages there.
  void save_pdf_as();
  // Asks for a printer and prints the pages.
  void print_report();
  // Prints the pages on `printer` as it is set up: its paper, orientation and page range.
  // A failure shows its message.
  bool print_on(QPrinter* printer);

  double zoom() const { return zoom_; }
  void set_zoom(double z);

  QToolButton *cmd_print, *cmd_pdf, *cmd_zoom_out, *cmd_zoom_in;
  QComboBox* cmb_zoom;
  QLabel* lbl_pages;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  class PageView;
  void refresh();
  void zoom_step(int direction);

  reports::Report* source_ = nullptr;
  std::unique_ptr<reports::Pages> pages_;
  QString last_error_;
  double zoom_ = 1.0;
  QScrollArea* scroll_;
  PageView* view_;
};
