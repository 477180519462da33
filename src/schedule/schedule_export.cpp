/*
 * Exports rows by copying a template workbook. Every zip entry is read into memory, and the first
 * sheet's entry is found through workbook.xml and its relationships. The rows are appended after
 * the sheet's last row as inline cells, the entries are zipped again in memory, and the result is
 * written through QSaveFile. Any failing step throws ExportError with a message.
 */
#include "schedule/schedule_export.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include "common/program_folder.h"

namespace sched::xlsx {

namespace {

// One zip entry. Its timestamp is kept so the rebuilt zip carries the same dates.
struct Part {
  QString name;
  QByteArray data;
  QDateTime modified;
};

QString zip_error(int code) { return QStringLiteral("zip error %1").arg(code); }

std::vector<Part> read_parts(const QString& path) {
  if (!QFileInfo::exists(path))
    throw ExportError(QStringLiteral("The template workbook %1 does not exist.").arg(QDir::toNativeSeparators(path)));
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdUnzip))
    throw ExportError(QStringLiteral("The template workbook %1 cannot be opened as a workbook (%2).")
                          .arg(QDir::toNativeSeparators(path), zip_error(zip.getZipError())));
  std::vector<Part> parts;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFileInfo64 info;
    zip.getCurrentFileInfo(&info);
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
      throw ExportError(QStringLiteral("The template workbook %1 cannot be read (%2).")
                            .arg(QDir::toNativeSeparators(path), zip_error(file.getZipError())));
    // Each entry is read whole. The workbook's size bounds the memory used.
    parts.push_back({info.name, file.readAll(), info.dateTime});
    file.close();
    // A read error that only shows when the entry is closed still fails the export.
    if (file.getZipError() != 0)
      throw ExportError(QStringLiteral("The template workbook %1 is damaged (%2).")
                            .arg(QDir::toNativeSeparators(path), zip_error(file.getZipError())));
  }
  // An error here means the walk over the entries stopped on a failure, not at the last entry.
  if (zip.getZipError() != 0)
    throw ExportError(QStringLiteral("The template workbook %1 cannot be read (%2).")
                          .arg(QDir::toNativeSeparators(path), zip_error(zip.getZipError())));
  return parts;
}

Part* find_part(std::vector<Part>& parts, const QString& name) {
  for (Part& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

const QString kRelNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The part name of the workbook's first sheet.
QString first_sheet(std::vector<Part>& parts) {
  const auto broken = [] { return ExportError(QStringLiteral("The template workbook has no sheet.")); };
  Part* workbook = find_part(parts, QStringLiteral("xl/workbook.xml"));
  Part* rels = find_part(parts, QStringLiteral("xl/_rels/workbook.xml.rels"));
  if (!workbook || !rels) throw broken();

  QString rid;
  // Only the first <sheet> element is used. Its r:id is looked up in the relationships namespace.
  for (QXmlStreamReader r(workbook->data); !r.atEnd() && rid.isEmpty();)
    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"sheet")
      rid = r.attributes().value(kRelNs, QStringLiteral("id")).toString();
  if (rid.isEmpty()) throw broken();

  QString target;
  for (QXmlStreamReader r(rels->data); !r.atEnd() && target.isEmpty();)
    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship" &&
        r.attributes().value(QStringLiteral("Id")) == rid)
      target = r.attributes().value(QStringLiteral("Target")).toString();
  if (target.isEmpty()) throw broken();
  // An absolute target drops its leading slash. A relative one is resolved against xl/, so
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
  return target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(QStringLiteral("xl/") + target);
}

QString column_letters(int column) {  // 1 -> A
  QString s;
  // Base 26 with no zero. For 28: (27 % 26) gives 'B', then 27 / 26 = 1 gives 'A', making "AB". A
  // column of 0 or less gives an empty string.
  for (; column > 0; column = (column - 1) / 26) s.prepend(QChar(u'A' + (column - 1) % 26));
  return s;
}

// Splits a cell reference "AB12" into column (28) and row (12); 0 where absent.
std::pair<int, int> parse_ref(QStringView ref) {
  int column = 0, row = 0, i = 0;
  // "AB" adds up as 1, then 1*26 + 2 = 28.
  for (; i < ref.size() && ref[i].isLetter(); ++i) column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
  for (; i < ref.size() && ref[i].isDigit(); ++i) row = row * 10 + ref[i].digitValue();
  return {column, row};
}

void write_row(QXmlStreamWriter& w, int row, const Row& cells) {
  w.writeStartElement(QStringLiteral("row"));
  w.writeAttribute(QStringLiteral("r"), QString::number(row));
  // Cells beyond kColumns are dropped.
  for (int c = 0; c < static_cast<int>(cells.size()) && c < kColumns; ++c) {
    const QVariant& v = cells[c];
    // Null values and empty strings write no cell at all, which leaves a gap in the row.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) continue;
    w.writeStartElement(QStringLiteral("c"));
    w.writeAttribute(QStringLiteral("r"), column_letters(c + 1) + QString::number(row));
    if (v.typeId() == QMetaType::QString) {
      // Strings are written inline, so the shared-strings entry of the workbook needs no change.
      w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
      w.writeStartElement(QStringLiteral("is"));
      w.writeStartElement(QStringLiteral("t"));
      w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
      w.writeCharacters(v.toString());
      w.writeEndElement();
      w.writeEndElement();
    } else {
      // Every value that is not a string is written as a number with up to 15 significant digits.
      w.writeTextElement(QStringLiteral("v"), QString::number(v.toDouble(), 'g', 15));
    }
    w.writeEndElement();
  }
  w.writeEndElement();
}

// The last row used in a sheet's data, and the dimension's first cell and last column.
struct SheetUse {
  int last_row = 0;
  QString first_cell = QStringLiteral("A1");
  int last_column = 0;
};

SheetUse sheet_use(const QByteArray& xml) {
  SheetUse use;
  QXmlStreamReader r(xml);
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    if (r.name() == u"row") {
      const auto at = r.attributes().value(QStringLiteral("r"));
      // A row without an `r` attribute counts as the one after the previous row.
      use.last_row = at.isEmpty() ? use.last_row + 1 : std::max(use.last_row, at.toInt());
    } else if (r.name() == u"dimension") {
      const QString ref = r.attributes().value(QStringLiteral("ref")).toString();
      // A dimension of "A1:D20" gives "A1" and column 4. A single-cell ref gives both from that
      // one cell.
      use.first_cell = ref.section(u':', 0, 0);
      use.last_column = parse_ref(ref.section(u':', -1)).first;
    }
  }
  if (r.hasError())
    throw ExportError(QStringLiteral("The template's first sheet cannot be read: %1").arg(r.errorString()));
  return use;
}

// The sheet with `rows` appended after its last row. Names and prefixes are copied as they
// stand, so the namespaces the sheet declares (and mc:Ignorable refers to) stay intact.
QByteArray append_to_sheet(const QByteArray& xml, const std::vector<Row>& rows) {
  const SheetUse use = sheet_use(xml);
  // Example: last_row 5 with 54 rows appends rows 6 to 59.
  const int first = use.last_row + 1;
  const int last = use.last_row + static_cast<int>(rows.size());
  if (last > kLastRow)
    throw ExportError(QStringLiteral("The template's first sheet has rows up to %1; the %2 rows of the "
                                     "schedule do not fit within A1:F%3.")
                          .arg(use.last_row)
                          .arg(rows.size())
                          .arg(kLastRow));

  QByteArray out;
  QXmlStreamReader r(xml);
  // The reader then reports every name as written, with its prefix, and the writer copies those
  // names back unchanged.
  r.setNamespaceProcessing(false);
  QXmlStreamWriter w(&out);
  bool appended = false;
  const auto append = [&] {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) write_row(w, first + i, rows[i]);
    appended = true;
  };
  while (!r.atEnd()) {
    switch (r.readNext()) {
      case QXmlStreamReader::StartDocument:
        if (r.isStandaloneDocument()) w.writeStartDocument(QStringLiteral("1.0"), true);
        else w.writeStartDocument(QStringLiteral("1.0"));
        break;
      case QXmlStreamReader::StartElement: {
        w.writeStartElement(r.qualifiedName().toString());
        for (const QXmlStreamAttribute& a : r.attributes()) {
          QString value = a.value().toString();
          if (r.qualifiedName() == u"dimension" && a.qualifiedName() == u"ref")
            value = use.first_cell + u':' + column_letters(std::max(use.last_column, kColumns)) +
                    QString::number(std::max(last, use.last_row));
          w.writeAttribute(a.qualifiedName().toString(), value);
        }
        break;
      }
      case QXmlStreamReader::EndElement:
        // The new rows go just before </sheetData>, after all existing rows. A self-closed
        // <sheetData/> also reports an EndElement.
        if (r.qualifiedName() == u"sheetData" || r.name() == u"sheetData") append();
        w.writeEndElement();
        break;
      case QXmlStreamReader::Characters:
        // CDATA sections stay CDATA.
        if (r.isCDATA()) w.writeCDATA(r.text().toString());
        else w.writeCharacters(r.text().toString());
        break;
      case QXmlStreamReader::ProcessingInstruction:
        w.writeProcessingInstruction(r.processingInstructionTarget().toString(),
                                     r.processingInstructionData().toString());
        break;
      case QXmlStreamReader::Comment:
        w.writeComment(r.text().toString());
        break;
      case QXmlStreamReader::EndDocument:
        w.writeEndDocument();
        break;
      default:
        break;
    }
  }
  if (r.hasError())
    throw ExportError(QStringLiteral("The template's first sheet cannot be read: %1").arg(r.errorString()));
  // A sheet with no sheetData element gets no rows, so this counts as a failure.
  if (!appended) throw ExportError(QStringLiteral("The template's first sheet has no data area."));
  return out;
}

QByteArray zip_parts(const std::vector<Part>& parts) {
  QBuffer buffer;
  // The zip is built in memory, so the target file is touched only after every entry is written.
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdCreate))
    throw ExportError(QStringLiteral("The workbook cannot be assembled (%1).").arg(zip_error(zip.getZipError())));
  for (const Part& p : parts) {
    QuaZipFile file(&zip);
    QuaZipNewInfo info(p.name);
    // Entries without a valid timestamp get QuaZipNewInfo's default date.
    if (p.modified.isValid()) info.dateTime = p.modified;
    // A short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly, info) || file.write(p.data) != p.data.size()) {
      throw ExportError(QStringLiteral("The workbook cannot be assembled (%1).").arg(zip_error(file.getZipError())));
    }
    file.close();
    if (file.getZipError() != 0)
      throw ExportError(QStringLiteral("The workbook cannot be assembled (%1).").arg(zip_error(file.getZipError())));
  }
  zip.close();
  if (zip.getZipError() != 0)
    throw ExportError(QStringLiteral("The workbook cannot be assembled (%1).").arg(zip_error(zip.getZipError())));
  return buffer.data();
}

}  // namespace

QString file_name(const QString& project_name) {
  QString name = project_name.trimmed();
  // Slashes and NUL characters become underscores, so " A/B " becomes "A_B.xlsx". Other characters
  // stay as they are.
  name.replace(u'/', u'_');
  name.replace(QChar(u'\0'), u'_');
  return name + QStringLiteral(".xlsx");
}

std::vector<Row> activity_rows(const std::vector<Activity>& activities) {
  std::vector<Row> rows;
  rows.reserve(activities.size());
  for (const Activity& a : activities) {
    bool single = false;
    // A single number such as "46" is written as a numeric cell. "50, 53" fails toInt and stays
    // text. An empty predecessor becomes an empty string, which write_row skips.
    const int pred = a.predecessor.toInt(&single);
    rows.push_back({a.name, a.duration, dates::to_short(a.start), dates::to_short(a.end),
                    single ? QVariant(pred) : QVariant(a.predecessor), a.resources});
  }
  return rows;
}

void append_to_copy(const QString& template_path, const QString& target, const std::vector<Row>& rows) {
  std::vector<Part> parts = read_parts(template_path);
  // first_sheet throws when the sheet cannot be resolved. find_part returns null when the target
  // names no entry in the zip.
  Part* sheet = find_part(parts, first_sheet(parts));
  if (!sheet) throw ExportError(QStringLiteral("The template workbook has no sheet."));
  sheet->data = append_to_sheet(sheet->data, rows);
  const QByteArray bytes = zip_parts(parts);

  // QSaveFile replaces `target` only on a successful commit, so a failed write leaves any existing
  // file as it was.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly))
    throw ExportError(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(target), out.errorString()));
  if (out.write(bytes) != bytes.size() || !out.commit())
    throw ExportError(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(target), out.errorString()));
}

}  // namespace sched::xlsx
