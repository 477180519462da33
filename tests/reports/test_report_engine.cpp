// The report engine on its own: reading templates, binding parameters, rendering.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "reports/report_engine.h"
#include "reports/report_viewer.h"

namespace {

// Fixture giving each test a fresh temporary folder with data.db, a SQLite database opened under
// the connection name "engine-test". The database holds three item rows: two with id P1 and one
// with id P2.
class ReportEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary folder must exist, because the template, the database and every PDF are
    // written inside it and removed with it.
    ASSERT_TRUE(dir_.isValid());
    QSqlDatabase cn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("engine-test"));
    cn.setDatabaseName(file(QStringLiteral("data.db")));
    ASSERT_TRUE(cn.open());
    QSqlQuery q(cn);
    // collate nocase on id lets the first test bind "p1" and still match the rows stored as "P1".
    ASSERT_TRUE(q.exec(QStringLiteral("create table item (id text collate nocase, name text, qty real, note text)")));
    // Each row tests a different part of rendering: markup characters and a NULL note; a whole
    // number and an ampersand; and a row with a different id that must stay out of the P1 output.
    for (const auto& row : {QVariantList{"P1", "Printer <laser>", 2.5, QVariant()},
                            QVariantList{"P1", "Paper", 180.0, "A4 & A3"},
                            QVariantList{"P2", "Toner", 1.0, "x"}}) {
      // Values are bound by position in column order. QVariant() binds SQL NULL, which the
      // template's {{^note}} section treats as false.
      q.prepare(QStringLiteral("insert into item values (?, ?, ?, ?)"));
      for (const auto& v : row) q.addBindValue(v);
      ASSERT_TRUE(q.exec());
    }
  }
  // removeDatabase needs every QSqlDatabase and QSqlQuery on the connection to be gone. SetUp
  // keeps these only as locals, so they have already gone out of scope here.
  void TearDown() override { QSqlDatabase::removeDatabase(QStringLiteral("engine-test")); }

  // Returns an absolute path inside dir_. All of the test's files use it, so nothing outlives the
  // fixture.
  QString file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

  // Writes a template and opens it.
  std::unique_ptr<reports::Report> open(const QString& text, QString* error = nullptr) {
    // Each call overwrites the same rpt_test.rpt with Truncate, so a later open replaces the
    // earlier template. The error messages checked below name this file. EXPECT is used instead of
    // ASSERT because ASSERT cannot appear in a function that returns a value.
    QFile f(file(QStringLiteral("rpt_test.rpt")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    f.close();
    QString e;
    // The template sits in the same folder as data.db. Tables written "@ data.db" are read below
    // without any call to set_table_location.
    auto r = reports::Report::open(f.fileName(), &e);
    // A local string always receives the error, and it is copied out only when the caller asked
    // for it.
    if (error) *error = e;
    return r;
  }

  QString render(reports::Report* r, QString* error = nullptr) {
    QString html, e;
    // The result must be true exactly when no error pointer is passed. Passing &error therefore
    // means the caller expects the render to fail.
    EXPECT_EQ(r->render(&html, &e), error == nullptr) << e.toStdString();
    if (error) *error = e;
    return html;
  }

  // Changes data through the test's own connection, behind a report that has already been
  // rendered.
  void exec(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("engine-test")));
    ASSERT_TRUE(q.exec(sql));
  }

  QTemporaryDir dir_;
};

// The ?9 in the SQL comment and the '?1 in quotes' literal check that placeholders inside comments
// and strings are not counted as uses. An undeclared ?2 in real SQL is refused, as a malformed
// case shows. Triple braces insert the sub-report's HTML without escaping. The sub-report declares
// its own parameter 1, and its table has no "@ file".
const QString kItems = QStringLiteral(R"(
# items of one id
[report]
title = Items
parameter 1 = company
parameter 2 = id

[table 1 items @ data.db]
select name, qty, note from item where id = ?2 -- a comment with ?9 in it
order by rowid

[body]
<h1>{{title}}: {{company}}</h1>
{{#items}}<p>{{name}}|{{qty}}|{{#note}}{{note}}{{/note}}{{^note}}none{{/note}}</p>{{/items}}
{{^items}}<p>nothing</p>{{/items}}
{{{subreport.count of items}}}

[subreport count of items]
parameter 1 = id

[table 1 total]
select count(*) as n, '?1 in quotes' as q from item where id = ?1

[body]
<p>{{#total}}{{n}} items, {{q}}{{/total}}</p>
)");

TEST_F(ReportEngine, RendersTablesParametersAndSubReport) {
  auto r = open(kItems);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->title(), QStringLiteral("Items"));
  EXPECT_EQ(r->subreport_names(), QStringList{QStringLiteral("count of items")});
  // The sub-report's table has no file, so the test needs a handle on the sub-report to point that
  // table at one.
  reports::Report* sub = r->open_subreport(QStringLiteral("count of items"));
  ASSERT_TRUE(sub);
  EXPECT_EQ(r->open_subreport(QStringLiteral("Count Of Items")), nullptr);  // names compare exactly
  // The main report declares only table 1, so asking for table 2 is refused.
  EXPECT_FALSE(r->set_table_location(2, file(QStringLiteral("data.db"))));
  sub->set_table_location(1, file(QStringLiteral("data.db")));
  r->set_parameter(1, QStringLiteral("Acme"));
  // Lower-case "p1" matches the stored "P1" only because of collate nocase.
  r->set_parameter(2, QStringLiteral("p1"));
  // The sub-report's parameter is set separately from the main report's. With "P1" its count
  // covers the two P1 rows.
  sub->set_parameter(1, QStringLiteral("P1"));

  const QString html = render(r.get());
  EXPECT_TRUE(html.contains(QStringLiteral("<h1>Items: Acme</h1>")));
  // Escaped text, numbers in their shortest form, a null value is false.
  EXPECT_TRUE(html.contains(QStringLiteral("<p>Printer &lt;laser&gt;|2.5|none</p>")));
  // The value 180.0 prints as "180", and "&" in the note is escaped to "&amp;".
  EXPECT_TRUE(html.contains(QStringLiteral("<p>Paper|180|A4 &amp; A3</p>")));
  // Toner has id P2, so the P1 filter leaves it out.
  EXPECT_FALSE(html.contains(QStringLiteral("Toner")));
  // The count is 2. The quoted ?1 comes through unchanged, which shows only the real placeholder
  // was bound.
  EXPECT_TRUE(html.contains(QStringLiteral("<p>2 items, ?1 in quotes</p>")));
}

// If this text were spliced into the SQL, the WHERE clause would hold for every row. Bound as a
// value, it matches no id, so {{^items}} prints "nothing". The sub-report's parameter is left
// unset here, and the render still succeeds.
TEST_F(ReportEngine, ParametersAreValuesNeverSql) {
  auto r = open(kItems);
  ASSERT_TRUE(r);
  r->open_subreport(QStringLiteral("count of items"))->set_table_location(1, file(QStringLiteral("data.db")));
  r->set_parameter(2, QStringLiteral("x' or '1'='1"));
  const QString html = render(r.get());
  EXPECT_TRUE(html.contains(QStringLiteral("nothing")));
  EXPECT_FALSE(html.contains(QStringLiteral("Paper")));
}

TEST_F(ReportEngine, KeepsSavedDataUntilDiscarded) {
  auto r = open(kItems);
  ASSERT_TRUE(r);
  r->open_subreport(QStringLiteral("count of items"))->set_table_location(1, file(QStringLiteral("data.db")));
  r->set_parameter(2, QStringLiteral("P2"));
  // The first render runs the queries and keeps their results, as has_saved_data confirms.
  EXPECT_TRUE(render(r.get()).contains(QStringLiteral("Toner")));
  EXPECT_TRUE(r->has_saved_data());
  exec(QStringLiteral("update item set name = 'Drum' where id = 'P2'"));
  // The database now says Drum, but the kept result still shows Toner.
  EXPECT_TRUE(render(r.get()).contains(QStringLiteral("Toner")));
  // After discarding, the next render runs the queries again and sees the update.
  r->discard_saved_data();
  EXPECT_TRUE(render(r.get()).contains(QStringLiteral("Drum")));
}

// A failure names the template file, the sub-report, and the table's number and name, then gives
// the cause.
TEST_F(ReportEngine, ReadingFailuresNameTheReportAndTable) {
  auto r = open(kItems);
  ASSERT_TRUE(r);
  QString error;
  // The main table can be read, but the sub-report's table was never given a file.
  render(r.get(), &error);  // the sub-report's table has no file
  EXPECT_TRUE(error.contains(QStringLiteral("rpt_test.rpt, sub-report \"count of items\", could not read table 1 (total)")))
      << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("not pointed at a database file")));

  // The main report's table is sent to a file that does not exist. The next render's error must
  // name that file.
  r->set_table_location(1, file(QStringLiteral("missing.db")));
  render(r.get(), &error);
  EXPECT_TRUE(error.contains(QStringLiteral("missing.db was not found"))) << error.toStdString();

  // A template with only a table and a body is accepted. The bad column passes open() and only
  // fails when the query runs. The database's message, which names the column, is carried into the
  // error.
  auto bad = open(QStringLiteral("[table 1 t @ data.db]\nselect nosuchcolumn from item\n[body]\nx\n"));
  ASSERT_TRUE(bad);
  render(bad.get(), &error);
  EXPECT_TRUE(error.contains(QStringLiteral("table 1 (t)"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("nosuchcolumn"))) << error.toStdString();
}

// A query that starts with WITH is accepted when it ends in SELECT. The WITH ... DELETE form also
// passes open() but must fail at render. The row count then proves no row was deleted.
TEST_F(ReportEngine, TablesAreReadOnly) {
  auto r = open(QStringLiteral("[table 1 t @ data.db]\nwith x as (select 1) select * from x\n[body]\nok\n"));
  ASSERT_TRUE(r);
  render(r.get());
  auto w = open(QStringLiteral("[table 1 t @ data.db]\nwith x as (select 1) delete from item\n[body]\nx\n"));
  ASSERT_TRUE(w);
  QString error;
  render(w.get(), &error);
  EXPECT_FALSE(error.isEmpty());
  // Reads through the test's connection to confirm all three rows are still there.
  QSqlQuery q(QStringLiteral("select count(*) from item"), QSqlDatabase::database(QStringLiteral("engine-test")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 3);
}

TEST_F(ReportEngine, MalformedTemplatesAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"hello\n[body]\nx\n", "line 1: text before the first section"},
      {"[report]\ntitel = x\n[body]\nx\n", "line 2: unknown setting"},
      {"[report]\nparameter 1 = company\nparameter 1 = other\n[body]\nx\n", "line 3: parameter 1 is declared twice"},
      {"[table 1 t]\nselect 1\n[table 1 u]\nselect 2\n[body]\nx\n", "line 3: table 1 is declared twice"},
      {"[table 1 t]\nselect * from item where id = ?2\n[body]\nx\n", "line 1: table 1 uses ?2, but parameter 2 is not declared"},
      {"[table 1 t]\nselect * from item where id = ?\n[body]\nx\n", "write ?1, ?2"},
      {"[table 1 t]\ndelete from item\n[body]\nx\n", "table 1 must be a SELECT query"},
      {"[table 1 t]\nselect 1; delete from item\n[body]\nx\n", "table 1 must be a single query"},
      {"[table 1 t]\n\n[body]\nx\n", "table 1 has no query"},
      {"[table one]\nselect 1\n[body]\nx\n", "line 1: write a table as"},
      {"[body]\n{{#open}}never closed\n", "line 1: the body is not a valid Mustache template"},
      {"[report]\ntitle = x\n", "the report has no [body]"},
      {"[body]\nx\n[subreport s]\n[table 1 t]\nselect 1\n", "sub-report \"s\" has no [body]"},
      {"[body]\nx\n[subreport s]\n[body]\ny\n[report]\n", "line 6: [report] comes once, before any [subreport]"},
      {"[report]\nparameter 1 = today\n[body]\nx\n", "the name \"today\" is already in use"},
  };
  for (const Case& c : cases) {
    QString error;
    // open() writes every case to rpt_test.rpt, which is why the expected prefix names that path.
    EXPECT_FALSE(open(QString::fromUtf8(c.text), &error)) << c.text;
    EXPECT_TRUE(error.startsWith(QStringLiteral("The report template ") + file(QStringLiteral("rpt_test.rpt")) +
                                 QStringLiteral(" is not valid")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.text << " gave " << error.toStdString();
  }
  QString error;
  // A missing template gets its own complete message, without the "is not valid" wording.
  EXPECT_FALSE(reports::Report::open(file(QStringLiteral("rpt_none.rpt")), &error));
  EXPECT_EQ(error, QStringLiteral("The report template %1 was not found.").arg(file(QStringLiteral("rpt_none.rpt"))));
}

TEST_F(ReportEngine, LaysOutPagesWithNumbersAndWritesPdf) {
  QString html = QStringLiteral("<h1>Long</h1><table>");
  for (int i = 0; i < 200; ++i) html += QStringLiteral("<tr><td>row %1</td></tr>").arg(i);
  html += QStringLiteral("</table>");
  // No page size is passed, and the width check below expects A4. The 200 rows overflow a single
  // page.
  reports::Pages pages(html, QStringLiteral("Long report"), QPageLayout::Portrait);
  EXPECT_GT(pages.count(), 1);
  // Layout units divided by kUnitsPerInch give inches, and multiplying by 25.4 gives millimetres.
  // About 8.27 in comes out at about 210 mm, the A4 width.
  EXPECT_NEAR(pages.page_size().width() / reports::Pages::kUnitsPerInch * 25.4, 210.0, 0.1);
  const QString pdf = file(QStringLiteral("long.pdf"));
  QString error;
  ASSERT_TRUE(pages.write_pdf(pdf, &error)) << error.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5) == "%PDF-");
  // Printing honours the page range chosen in the print dialog.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file(QStringLiteral("printed.pdf")));
  printer.setPrintRange(QPrinter::PageRange);
  // With PageRange set, setFromTo(2, 2) selects only the second page.
  printer.setFromTo(2, 2);
  ASSERT_TRUE(pages.print(&printer));
  QFile printed(printer.outputFileName());
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  // Each page object contains "/Type /Page" followed by a newline. Because of that newline, a
  // "/Type /Pages" entry does not match, so the count equals the number of printed pages.
  EXPECT_EQ(printed.readAll().count("/Type /Page\n"), 1);

  // The parent folder does not exist, so the write must fail and explain why.
  EXPECT_FALSE(pages.write_pdf(file(QStringLiteral("no/such/folder/x.pdf")), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("could not be saved"))) << error.toStdString();
}

// What a poppler tool says about a file; empty when the tool is missing.
QString poppler(const QString& tool, const QStringList& args) {
  // findExecutable searches PATH. When the tool is not found, callers get empty text instead of a
  // failure.
  const QString exe = QStandardPaths::findExecutable(tool);
  if (exe.isEmpty()) return {};
  QProcess p;
  p.start(exe, args);
  // Waits up to 20 seconds. Only standard output is returned, and standard error is ignored.
  EXPECT_TRUE(p.waitForFinished(20000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The viewer prints on the paper and in the orientation set up in the print dialog, laid out
// anew for them, with every page number on its page.
TEST_F(ReportEngine, PrintsOnThePaperChosen) {
  // Skips instead of failing, because the checks below depend on reading the PDF back with both
  // tools.
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "poppler-utils is not installed";
  // A recursive CTE produces i from 1 to 150, enough rows to fill several pages. It needs data.db
  // only as a database to run in and does not read the item table.
  auto r = open(QStringLiteral(R"(
[report]
title = Rows

[table 1 rows @ data.db]
with recursive n(i) as (select 1 union all select i + 1 from n where i < 150) select i from n

[body]
<table>{{#rows}}<tr><td>row {{i}}</td></tr>{{/rows}}</table>
)"));
  ASSERT_TRUE(r);
  ReportViewer viewer;
  viewer.set_source(r.get());
  ASSERT_TRUE(viewer.view_report());
  // The page count from the viewer's own layout is the baseline. The A4 portrait case must
  // reproduce it.
  const int a4_pages = viewer.pages()->count();

  struct Case {
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    const char* size;  // as pdfinfo gives it, in points
  };
  // Letter landscape and A5 portrait are both shorter than A4's 842 pt. They must therefore
  // produce more pages than the baseline.
  const Case cases[] = {
      {QPageSize::Letter, QPageLayout::Landscape, "792 x 612 pts (letter)"},
      {QPageSize::A5, QPageLayout::Portrait, "420 x 595 pts (A5)"},
      {QPageSize::A4, QPageLayout::Portrait, "595 x 842 pts (A4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // A new printer for each case writes to the same printed.pdf, replacing the previous case's
    // output.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file(QStringLiteral("printed.pdf")));
    printer.setPageSize(QPageSize(c.paper));
    printer.setPageOrientation(c.orientation);
    // print_on lays the report out again for this printer's paper and orientation.
    ASSERT_TRUE(viewer.print_on(&printer));

    const QString info = poppler(QStringLiteral("pdfinfo"), {printer.outputFileName()});
    EXPECT_TRUE(info.contains(QString::fromUtf8(c.size))) << info.toStdString();
    // If pdfinfo gives no "Pages:" line, the capture is empty and toInt gives 0. The text loop
    // then runs zero times, and the row checks fail.
    const int pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info).captured(1).toInt();
    // A Pages with no content, built only to learn this paper's size in layout units.
    const reports::Pages on_paper(QString(), {}, c.orientation, QPageSize(c.paper));
    if (c.paper == QPageSize::A4) EXPECT_EQ(pages, a4_pages);
    else EXPECT_GT(pages, a4_pages);
    // Each page's text, read within the paper only.
    const QSizeF pt = on_paper.page_size() * 72.0 / reports::Pages::kUnitsPerInch;
    QString all;
    for (int page = 1; page <= pages; ++page) {
      const QString text = poppler(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                    QString::number(page), QStringLiteral("-x"), QStringLiteral("0"),
                                    QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"),
                                    QString::number(qFloor(pt.width())), QStringLiteral("-H"),
                                    QString::number(qFloor(pt.height())), printer.outputFileName(),
                                    QStringLiteral("-")});
      // Every page must carry its own "Page n of N" footer within the paper.
      EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << text.toStdString();
      all += text;
    }
    // The trailing newline keeps "row 1" from matching "row 10" to "row 150". Finding both ends
    // shows no rows were lost.
    EXPECT_TRUE(all.contains(QStringLiteral("row 1\n")));
    EXPECT_TRUE(all.contains(QStringLiteral("row 150\n"))) << all.toStdString();
  }
}

}  // namespace
