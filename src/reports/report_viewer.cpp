/*
 * A widget that shows a rendered report as a column of pages and offers printing, saving as PDF
 * and zoom. The program hands it a Report with set_source and calls view_report, which renders
 * that report into a Pages object; refresh then updates the toolbar and the page count and has the
 * inner PageView lay itself out again. PageView reads the pages and the zoom back from the viewer
 * and paints each visible page, scaled from layout units to screen pixels. The zoom buttons, the
 * zoom list, the shortcuts and Ctrl+wheel all end in set_zoom, while printing and PDF output go
 * through the Pages object.
 */
#include "reports/report_viewer.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <array>
#include <cmath>

#include "gui/ui.h"

namespace {
// Kept in ascending order because zoom_step searches it forwards and backwards; the zoom list
// shows these entries in the same order, followed by "Page width".
constexpr std::array<double, 7> kZooms = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
// Pixels left around the pages and between them.
constexpr int kGap = 16;
}  // namespace

// The pages one under the other, centred, at the viewer's zoom.
class ReportViewer::PageView : public QWidget {
 public:
  explicit PageView(ReportViewer* viewer) : QWidget(viewer), viewer_(viewer) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    setPalette(pal);
  }

  // Layout units are 1/96 inch, so the size is scaled by zoom times screen dpi / 96: an A4 width
  // of about 794 units at zoom 1.5 on a 96 dpi screen is about 1191 px.
  QSizeF page_px() const {
    const auto* p = viewer_->pages();
    return p ? p->page_size() * viewer_->zoom() * (logicalDpiX() / reports::Pages::kUnitsPerInch) : QSizeF();
  }

  // The scroll area resizes this widget, so the minimum size set here is what drives its scroll
  // bars: for 3 pages 1123 px high, the height is 3 * (1123 + 16) + 16 = 3433.
  void relayout() {
    const auto* p = viewer_->pages();
    const QSizeF page = page_px();
    const QSize need = p ? QSize(qCeil(page.width()) + 2 * kGap,
                                 p->count() * (qCeil(page.height()) + kGap) + kGap)
                         : QSize(0, 0);
    setMinimumSize(need);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    const auto* p = viewer_->pages();
    if (!p) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF page = page_px();
    // Centres the pages, but keeps them at least kGap from the left edge when the viewport is
    // narrower than a page.
    const double x = std::max<double>(kGap, (width() - page.width()) / 2.0);
    // Equal to zoom * dpi / 96, and it maps the page's layout units onto pixels.
    const double scale = page.width() / p->page_size().width();
    for (int i = 0; i < p->count(); ++i) {
      // Uses the same rounded page height as relayout, so the last page fits inside the minimum
      // height.
      const double y = kGap + i * (qCeil(page.height()) + kGap);
      const QRectF r(x, y, page.width(), page.height());
      // Skips pages outside the repainted area; the 4 px margin also takes in the 3 px shadow.
      if (!r.adjusted(-4, -4, 4, 4).intersects(e->rect())) continue;
      // The shadow is drawn first, so the page painted afterwards covers all of it except the
      // offset edge.
      painter.fillRect(r.translated(3, 3), QColor(0, 0, 0, 60));
      painter.save();
      painter.translate(r.topLeft());
      painter.scale(scale, scale);
      p->paint(&painter, i);
      painter.restore();
    }
  }

 private:
  ReportViewer* viewer_;
};

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
  auto tool = [this](const QString& name, const QString& text, const QString& tip, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setIcon(style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
  };
  cmd_print = tool(QStringLiteral("cmd_print"), tr("&Print..."), tr("Print the report (Ctrl+P)"),
                   QStyle::SP_FileDialogDetailedView);
  cmd_pdf = tool(QStringLiteral("cmd_pdf"), tr("Save as P&DF..."), tr("Save the report as a PDF file (Ctrl+S)"),
                 QStyle::SP_DialogSaveButton);
  cmd_zoom_out = tool(QStringLiteral("cmd_zoom_out"), QStringLiteral("\u2212"), tr("Zoom out (Ctrl+-)"),
                      QStyle::SP_ArrowDown);
  cmd_zoom_in = tool(QStringLiteral("cmd_zoom_in"), QStringLiteral("+"), tr("Zoom in (Ctrl++)"), QStyle::SP_ArrowUp);
  cmd_zoom_out->setToolButtonStyle(Qt::ToolButtonTextOnly);
  cmd_zoom_in->setToolButtonStyle(Qt::ToolButtonTextOnly);
  cmb_zoom = new QComboBox(this);
  cmb_zoom->setObjectName(QStringLiteral("cmb_zoom"));
  cmb_zoom->setToolTip(tr("Zoom"));
  // Each entry carries its zoom factor as item data; "Page width" carries 0, which the activated
  // handler reads as the fitted choice.
  for (double z : kZooms) cmb_zoom->addItem(QStringLiteral("%1%").arg(qRound(z * 100)), z);
  cmb_zoom->addItem(tr("Page width"), 0.0);
  lbl_pages = new QLabel(this);
  lbl_pages->setObjectName(QStringLiteral("lbl_pages"));

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  bar->addWidget(cmd_print);
  bar->addWidget(cmd_pdf);
  bar->addSpacing(16);
  bar->addWidget(cmd_zoom_out);
  bar->addWidget(cmb_zoom);
  bar->addWidget(cmd_zoom_in);
  bar->addStretch(1);
  bar->addWidget(lbl_pages);

  view_ = new PageView(this);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("pages"));
  scroll_->setWidget(view_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Ctrl+wheel on the viewport is caught in eventFilter and zooms instead of scrolling.
  scroll_->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(scroll_, 1);

  connect(cmd_print, &QToolButton::clicked, this, &ReportViewer::print_report);
  connect(cmd_pdf, &QToolButton::clicked, this, &ReportViewer::save_pdf_as);
  connect(cmd_zoom_in, &QToolButton::clicked, this, [this] { zoom_step(+1); });
  connect(cmd_zoom_out, &QToolButton::clicked, this, [this] { zoom_step(-1); });
  // activated fires only on a choice made by the user, not on the setCurrentIndex call in
  // set_zoom, so the two cannot call each other in a loop.
  connect(cmb_zoom, &QComboBox::activated, this, [this](int i) {
    const double z = cmb_zoom->itemData(i).toDouble();
    if (z > 0) {
      set_zoom(z);
    } else if (pages_) {  // page width
      // Fits one page between the two gaps: a 1000 px viewport and an A4 page of about 794 px give
      // (1000 - 32) / 794, about 1.22. With no pages, nothing happens.
      const double page = pages_->page_size().width() * logicalDpiX() / reports::Pages::kUnitsPerInch;
      set_zoom((scroll_->viewport()->width() - 2 * kGap) / page);
    }
  });
  auto shortcut = [this](const QKeySequence& k, auto f) {
    // The shortcuts work only while focus is inside the viewer.
    auto* s = new QShortcut(k, this, f);
    s->setContext(Qt::WidgetWithChildrenShortcut);
  };
  shortcut(QKeySequence::Print, [this] { print_report(); });
  shortcut(QKeySequence::Save, [this] { save_pdf_as(); });
  shortcut(QKeySequence::ZoomIn, [this] { zoom_step(+1); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoom_step(+1); });
  shortcut(QKeySequence::ZoomOut, [this] { zoom_step(-1); });
  // Called last, because set_zoom lays out view_, which must already exist.
  set_zoom(1.0);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::set_source(reports::Report* report) {
  // A new source forgets the last error, so that the first failure of the new report is reported
  // again.
  if (report != source_) last_error_.clear();
  source_ = report;
}

bool ReportViewer::view_report() {
  // Dropped first, so a failed render leaves no stale pages on screen.
  pages_.reset();
  if (source_) {
    QString html, error;
    if (source_->render(&html, &error)) {
      pages_ = std::make_unique<reports::Pages>(html, source_->title(), source_->orientation());
      last_error_.clear();
    } else if (error != last_error_) {
      last_error_ = error;
      ui::message(this, error, ui::kAppTitle, QMessageBox::Warning);
    }
  }
  refresh();
  return pages_ != nullptr;
}

void ReportViewer::clear() {
  source_ = nullptr;
  pages_.reset();
  last_error_.clear();
  refresh();
}

void ReportViewer::refresh() {
  const bool any = pages_ != nullptr;
  cmd_print->setEnabled(any);
  cmd_pdf->setEnabled(any);
  lbl_pages->setText(any ? (pages_->count() == 1 ? tr("1 page") : tr("%1 pages").arg(pages_->count()))
                         : QString());
  view_->relayout();
}

void ReportViewer::set_zoom(double z) {
  // A zoom that matches no preset, such as a fitted 1.22, shows as "Page width".
  zoom_ = std::clamp(z, 0.25, 4.0);
  int entry = cmb_zoom->count() - 1;  // a fitted zoom shows as "Page width"
  for (int i = 0; i < cmb_zoom->count() - 1; ++i)
    if (std::abs(cmb_zoom->itemData(i).toDouble() - zoom_) < 1e-9) entry = i;
  cmb_zoom->setCurrentIndex(entry);
  view_->relayout();
}

void ReportViewer::zoom_step(int direction) {
  if (direction > 0) {
    // Moves to the next preset strictly above or below, with a small tolerance; from 1.22 the next
    // step up is 1.25. Past either end nothing changes.
    for (double z : kZooms)
      if (z > zoom_ + 1e-9) return set_zoom(z);
  } else {
    for (auto it = kZooms.rbegin(); it != kZooms.rend(); ++it)
      if (*it < zoom_ - 1e-9) return set_zoom(*it);
  }
}

bool ReportViewer::eventFilter(QObject* o, QEvent* e) {
  if (o == scroll_->viewport() && e->type() == QEvent::Wheel) {
    auto* w = static_cast<QWheelEvent*>(e);
    if (w->modifiers() & Qt::ControlModifier) {
      // A positive vertical angle delta zooms in, anything else zooms out.
      zoom_step(w->angleDelta().y() > 0 ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

bool ReportViewer::save_pdf(const QString& path) {
  if (!pages_) return false;
  QString error;
  if (pages_->write_pdf(path, &error)) return true;
  ui::message(this, error, ui::kAppTitle, QMessageBox::Warning);
  return false;
}

void ReportViewer::save_pdf_as() {
  if (!pages_) return;
  QString name = pages_->title().isEmpty() ? QStringLiteral("report") : pages_->title();
  // Characters that file names cannot hold become underscores.
  name.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("_"));
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString path = QFileDialog::getSaveFileName(this, tr("Save Report as PDF"),
                                              QDir(folder).filePath(name + QStringLiteral(".pdf")),
                                              tr("PDF files (*.pdf)"));
  if (path.isEmpty()) return;
  // Adds the extension when the name chosen in the dialog lacks it.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  save_pdf(path);
}

void ReportViewer::print_report() {
  if (!pages_) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(pages_->orientation());
  printer.setDocName(pages_->title());
  QPrintDialog dialog(&printer, this);
  // Page numbers in the dialog's range run from 1 to the number of laid-out pages.
  dialog.setMinMax(1, pages_->count());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  if (dialog.exec() != QDialog::Accepted) return;
  print_on(&printer);
}

bool ReportViewer::print_on(QPrinter* printer) {
  if (!pages_) return false;
  // Any failure reported by Pages::print shows a single general warning.
  if (pages_->print(printer)) return true;
  ui::message(this, tr("The report could not be printed."), ui::kAppTitle, QMessageBox::Warning);
  return false;
}
