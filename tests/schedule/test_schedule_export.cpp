// The schedule export: a copy of the template workbook with the activities appended, read back
// by an independent reader (openpyxl).
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <quazip.h>
#include <quazipfile.h>

#include "guitest.h"
#include "schedule/Schedule.h"
#include "schedule/schedule_export.h"

namespace {

// The first sheet's rows as JSON: one array of cell values per row, up to column F.
const char* kReader = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[c.value for c in row] for row in ws.iter_rows(max_col=6)], default=str))
)";

// Tries the absolute python3 first, then the one on PATH. A run that times out after 60 seconds or
// crashes is skipped quietly. A non-zero exit records a failure with its standard error and moves
// to the next candidate. The first clean run's JSON is returned, one array of six cells per row.
QJsonArray read_back(const QString& file) {
  for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(kReader), file});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) continue;
    if (p.exitCode() != 0) {
      ADD_FAILURE() << python.toStdString() << ": " << p.readAllStandardError().toStdString();
      continue;
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
  }
  ADD_FAILURE() << "no python3 with openpyxl (scripts/install-deps installs python3-openpyxl)";
  return {};
}

// Builds an expected row in the same shape read_back returns.
QJsonArray cells(std::initializer_list<QJsonValue> values) { return QJsonArray(values); }

// Writes a new archive with the parts in the given order. The ASSERTs return early from this void
// function if the archive cannot be written.
void write_zip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts) {
  QuaZip zip(path);
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto& [name, data] : parts) {
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    f.write(data);
    f.close();
  }
  zip.close();
}

// Returns one entry's raw bytes, or empty if the archive or entry is missing, so parts can be
// compared byte for byte.
QByteArray part_of(const QString& path, const QString& name) {
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name)) return {};
  QuaZipFile f(&zip);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// A workbook as a spreadsheet program saves it: shared strings, styles, namespace prefixes
// that mc:Ignorable names, and `rows` rows numbered from `first_row`.
void excel_style_template(const QString& path, int first_row = 1) {
  // Only rows first_row and first_row + 2 exist, so the row between them is absent. The dimension
  // stays A1:B3 whatever first_row is. The sheet's relationship id is rId7, so a reader must
  // follow workbook.xml.rels to find the sheet.
  const QByteArray sheet =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x14ac" xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac"><dimension ref="A1:B3"/><sheetViews><sheetView workbookViewId="0"/></sheetViews><sheetFormatPr defaultRowHeight="15" x14ac:dyDescent="0.25"/><cols><col min="1" max="1" width="40" customWidth="1"/></cols><sheetData><row r="%1" x14ac:dyDescent="0.25"><c r="A%1" s="1" t="s"><v>0</v></c></row><row r="%2"><c r="A%2" t="s"><v>1</v></c><c r="B%2"><v>7.5</v></c></row></sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)";
  // %1 and %2 become first_row and first_row + 2. With the default of 1, that gives rows 1 and 3.
  write_zip(path,
            {{"[Content_Types].xml",
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)"},
             {"_rels/.rels",
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
             {"xl/workbook.xml",
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Plan" sheetId="1" r:id="rId7"/></sheets></workbook>)"},
             {"xl/_rels/workbook.xml.rels",
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
             {"xl/sharedStrings.xml",
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>Title &amp; more</t></si><si><t>Heading</t></si></sst>)"},
             {"xl/styles.xml",
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="14"/><name val="Calibri"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs></styleSheet>)"},
             {"xl/worksheets/sheet1.xml",
              QString::fromUtf8(sheet).arg(first_row).arg(first_row + 2).toUtf8()}});
}

TEST(ScheduleExport, AppendsAfterTheTemplatesRowsKeepingItsParts) {
  QTemporaryDir dir;
  const QString tpl = dir.filePath("template.xlsx");
  const QString out = dir.filePath("out.xlsx");
  excel_style_template(tpl);
  const std::vector<sched::xlsx::Row> rows = {
      {QStringLiteral("Kick off <&> \"quoted\" ünïcode"), 3, QStringLiteral("1/5/24"), QStringLiteral("1/9/24"), QVariant(), QString()},
      {QStringLiteral("  Next  "), 0, QStringLiteral("1/10/24"), QStringLiteral("1/9/24"), QStringLiteral("50, 53"), QStringLiteral("Analysts -2")}};
  // Template rows 1 and 3 come first, and the two activities follow as rows 4 and 5.
  sched::xlsx::append_to_copy(tpl, out, rows);

  const QJsonArray back = read_back(out);
  // Five rows: the template's three and the two appended.
  ASSERT_EQ(back.size(), 5);
  EXPECT_EQ(back[0].toArray()[0], "Title & more");
  // Row 2 is absent from the template, so the reader fills it with six nulls.
  EXPECT_EQ(back[1].toArray(), cells({QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue()}));  // empty in the template
  EXPECT_EQ(back[2].toArray()[0], "Heading");
  EXPECT_EQ(back[2].toArray()[1].toDouble(), 7.5);
  // Markup characters, quotes and non-ASCII text arrive intact. A null QVariant and an empty
  // QString both leave the cell empty.
  EXPECT_EQ(back[3].toArray(), cells({"Kick off <&> \"quoted\" ünïcode", 3, "1/5/24", "1/9/24", QJsonValue(), QJsonValue()}));
  // Leading and trailing spaces are kept. "50, 53" stays text.
  EXPECT_EQ(back[4].toArray(), cells({"  Next  ", 0, "1/10/24", "1/9/24", "50, 53", "Analysts -2"}));

  const QByteArray sheet = part_of(out, "xl/worksheets/sheet1.xml");
  // The x14ac prefix must stay declared, because mc:Ignorable still names it.
  EXPECT_TRUE(sheet.contains("mc:Ignorable=\"x14ac\"")) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains("xmlns:x14ac=")) << sheet.toStdString();
  // The dimension now spans all six columns and the new last row.
  EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:F5\"/>")) << sheet.toStdString();
  // Appended text does not touch sharedStrings.xml or styles.xml. Both come out byte for byte as
  // in the template.
  EXPECT_EQ(part_of(out, "xl/sharedStrings.xml"), part_of(tpl, "xl/sharedStrings.xml"));
  EXPECT_EQ(part_of(out, "xl/styles.xml"), part_of(tpl, "xl/styles.xml"));
}

TEST(ScheduleExport, FailuresLeaveTheTargetAsItWas) {
  QTemporaryDir dir;
  const QString tpl = dir.filePath("template.xlsx");
  const QString out = dir.filePath("out.xlsx");
  // 54 rows, each with text "a", a duration of 1, and the remaining fields left at their defaults.
  const std::vector<sched::xlsx::Row> rows(54, sched::xlsx::Row{QStringLiteral("a"), 1});
  // Expects an ExportError whose text contains the phrase. Returning normally is recorded as a
  // failure.
  const auto fails = [&](const QString& from, const QString& to, const char* says) {
    try {
      sched::xlsx::append_to_copy(from, to, rows);
      ADD_FAILURE() << "no failure for " << says;
    } catch (const sched::xlsx::ExportError& e) {
      EXPECT_TRUE(e.text().contains(QLatin1String(says))) << e.what();
    }
  };
  fails(dir.filePath("missing.xlsx"), out, "does not exist");
  // A template that does not exist produces no output file.
  EXPECT_FALSE(QFile::exists(out));

  QFile junk(tpl);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a zip");
  junk.close();
  fails(tpl, out, "cannot be opened");

  // Template rows end at 2047. 54 more would reach 2101, past the A1:F2100 limit, so the export is
  // refused and nothing is written.
  excel_style_template(tpl, 2045);  // rows up to 2047: 54 more pass row 2100
  fails(tpl, out, "do not fit within A1:F2100");
  EXPECT_FALSE(QFile::exists(out));
  // Rows end at 2046, and 54 more end at exactly 2100, which is allowed.
  excel_style_template(tpl, 2044);
  sched::xlsx::append_to_copy(tpl, out, rows);  // exactly to row 2100
  // The reader returns every row from 1 to the last, gaps included, so it yields 2100 rows.
  EXPECT_EQ(read_back(out).size(), 2100);

  // Keeps the good export's bytes. The two failures that follow, an unwritable path and a template
  // ending at 2092, must leave this file unchanged.
  QFile before(out);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray kept = before.readAll();
  before.close();
  fails(tpl, dir.filePath("no such folder/out.xlsx"), "cannot be written");
  excel_style_template(tpl, 2090);
  fails(tpl, out, "do not fit");
  QFile after(out);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), kept);
}

TEST(ScheduleExport, FileNameFromTheTrimmedProjectName) {
  EXPECT_EQ(sched::xlsx::file_name("  Alpha beta "), "Alpha beta.xlsx");
  // Slashes become underscores, while the dots stay.
  EXPECT_EQ(sched::xlsx::file_name("a/b/../c"), "a_b_.._c.xlsx");
  // A NUL character is also replaced with an underscore.
  EXPECT_EQ(sched::xlsx::file_name(QString("x") + QChar(0) + "y"), "x_y.xlsx");
}

class ScheduleExportScreen : public testkit::GuiTest {};

TEST_F(ScheduleExportScreen, ExportsTheShownActivitiesIntoTheChosenFolderReplacingTheFile) {
  // The screen's export reads its template workbook from folder(), so the copy from the source
  // resources is placed there.
  ASSERT_TRUE(QFile::copy(ZELQUA_SOURCE_DIR "/resources/Export.xlsx", folder() + "/Export.xlsx"));
  // The project name has spaces at both ends and a slash, so the expected file name is "Q_A
  // plan.xlsx".
  sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_ep_estime) values ('P1', ' Q/A plan ', 100)");
  start();
  auto* s = qobject_cast<Schedule*>(open("msnusch", "Schedule"));
  ASSERT_NE(s, nullptr);
  s->tab_schedule->setCurrentIndex(1);
  // The test relies on 54 activities being shown on the second tab.
  ASSERT_EQ(s->lvw_det_sch->topLevelItemCount(), 54);
  EXPECT_TRUE(s->cmd_exp_sch->isVisible());
  EXPECT_FALSE(s->cmd_exp_go->isVisible());
  EXPECT_FALSE(s->Drive1->isVisible());
  EXPECT_FALSE(s->Dir1->isVisible());

  QTemporaryDir target;
  // The first click shows the folder chooser and the Go button in place of the export button.
  s->cmd_exp_sch->click();
  EXPECT_FALSE(s->cmd_exp_sch->isVisible());
  EXPECT_TRUE(s->cmd_exp_go->isVisible());
  EXPECT_TRUE(s->Dir1->isVisible());
  s->choose_export_folder(target.path());
  EXPECT_EQ(s->export_folder(), QDir(target.path()).absolutePath());
  const QString file = QDir(target.path()).absoluteFilePath("Q_A plan.xlsx");
  // Two exports go to the same file. The second must replace the first rather than add to it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    clear_boxes();
    s->cmd_exp_sch->click();
    s->cmd_exp_go->click();
    // The path in the message uses the platform's native separators.
    ASSERT_EQ(box_texts(), std::vector<QString>{"Excel file is created at - " + QDir::toNativeSeparators(file)});
    EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes()[0].title, "Zelqua");
    EXPECT_FALSE(s->cmd_exp_go->isVisible());
    EXPECT_TRUE(s->cmd_exp_sch->isVisible());

    const QJsonArray back = read_back(file);
    ASSERT_EQ(back.size(), 2 + 54);  // replaced, not appended to the first export
    // The template supplies the title row and the header row. The activities start at row 3.
    EXPECT_EQ(back[0].toArray()[0], "Project Schedule");
    EXPECT_EQ(back[1].toArray(), cells({"Activity", "Duration", "Start Date", "End Date", "Predecessor", "Resources"}));
    for (int i = 0; i < 54; ++i) {
      SCOPED_TRACE(i + 1);
      const QTreeWidgetItem* shown = s->lvw_det_sch->topLevelItem(i);
      const QJsonArray r = back[2 + i].toArray();
      EXPECT_EQ(r[0].toString(), shown->text(1));
      EXPECT_EQ(r[1].toDouble(), shown->text(2).toDouble());
      // Duration must be stored as a number, not as text.
      EXPECT_TRUE(r[1].isDouble());
      EXPECT_EQ(r[2].toString(), shown->text(3));
      EXPECT_EQ(r[3].toString(), shown->text(4));
      // The predecessor cell may come back as a number, so it is compared through its variant's
      // string. A null cell counts as empty text.
      EXPECT_EQ(r[4].isNull() ? QString() : r[4].toVariant().toString(), shown->text(5));
      EXPECT_EQ(r[5].isNull() ? QString() : r[5].toString(), shown->text(6));
    }
  }

  // A missing template: its description, OK and no icon; the folder choice stays.
  ASSERT_TRUE(QFile::remove(folder() + "/Export.xlsx"));
  // The exported file is also removed, so the final check can prove no new file was written.
  ASSERT_TRUE(QFile::remove(file));
  clear_boxes();
  s->cmd_exp_sch->click();
  s->cmd_exp_go->click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(boxes()[0].text.contains("does not exist")) << boxes()[0].text.toStdString();
  EXPECT_EQ(boxes()[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(boxes()[0].buttons, QMessageBox::Ok);
  // After the failure, Go stays visible, so the folder choice can be used again.
  EXPECT_TRUE(s->cmd_exp_go->isVisible());
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
