/*
 * Loads text report templates into a Report tree, reads their tables from databases and renders
 * them through Mustache into HTML, which Pages lays out for PDF or a printer. A template has a
 * [report] header of settings, numbered [table] sections each holding one SELECT with ?n
 * parameters, a Mustache [body], and named [subreport] sections built the same way. The program
 * points tables at database files and sets numbered parameters; each such change drops the rows
 * saved by the last read, so render reads the tables again only when needed. Pages measures text
 * at a fixed layout resolution so that screen, paper and PDF break alike.
 */
#include "reports/report_engine.h"

#include <QAbstractTextDocumentLayout>
#include <QAtomicInt>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextDocument>
#include <QTextFrame>
#include <kainjow/mustache.hpp>
#include <cmath>
#include <set>

#include "common/numbers.h"
#include "common/program_folder.h"
#include "data/connection.h"
#include "data/server.h"

namespace reports {

namespace mu = kainjow::mustache;

// Paths in messages use the platform's separators.
static QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Reading a template ------------------------------------------------------------------------

namespace {
// Thrown by Parser::fail and caught only in Report::open, which turns it into an error text with
// its line.
struct ParseError {
  int line;
  QString what;
};
}  // namespace

// Reads a template line by line: section_ says what the next line means, current_ is the report
// (main or latest sub-report) that receives settings, tables and body, and content_ gathers a
// table's or body's lines until the next header or the end closes them.
class Report::Parser {
 public:
  explicit Parser(const QString& path) : root_(new Report) {
    root_->path_ = path;
    current_ = root_.get();
  }

  std::unique_ptr<Report> parse(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression header(
        QStringLiteral(R"(^\[\s*(report|table|body|subreport)\b\s*(.*?)\s*\]$)"));
    for (int i = 0; i < lines.size(); ++i) {
      line_ = i + 1;
      QString line = lines[i];
      // Files with CRLF line ends lose the trailing carriage return.
      if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
      const QString t = line.trimmed();
      const auto m = header.match(t);
      // Any line that, trimmed, looks like a header ends the section in progress, so a body or
      // query cannot contain such a line.
      if (m.hasMatch()) {
        close_section();
        open_section(m.captured(1), m.captured(2));
      } else if (section_ == Section::Table || section_ == Section::Body) {
        // Table and body lines are kept untrimmed, and there blank or # lines are content too.
        content_ << line;
      } else if (!t.isEmpty() && !t.startsWith(QLatin1Char('#'))) {
        if (section_ == Section::None) fail(QStringLiteral("text before the first section"));
        setting(t);
      }
    }
    // Errors found after the last line, such as a missing body, report the file's last line
    // number.
    line_ = int(lines.size());
    close_section();
    // Every report must have a body and declare each parameter its tables bind; both are checked
    // once the whole file is read.
    check_parameters(root_.get());
    for (const auto& s : root_->subs_) check_parameters(s.get());
    return std::move(root_);
  }

 private:
  enum class Section { None, Header, Table, Body };

  [[noreturn]] void fail(const QString& what, int line = 0) { throw ParseError{line ? line : line_, what}; }

  void open_section(const QString& kind, const QString& rest) {
    if (kind == QLatin1String("report")) {
      if (!rest.isEmpty()) fail(QStringLiteral("write [report] alone on its line"));
      // [report] is accepted once, and not after a sub-report, because current_ then points at the
      // sub-report.
      if (seen_report_ || current_ != root_.get()) fail(QStringLiteral("[report] comes once, before any [subreport]"));
      seen_report_ = true;
      section_ = Section::Header;
    } else if (kind == QLatin1String("subreport")) {
      if (rest.isEmpty()) fail(QStringLiteral("a [subreport] needs a name"));
      if (root_->subreport(rest)) fail(QStringLiteral("sub-report \"%1\" is declared twice").arg(rest));
      root_->subs_.push_back(std::unique_ptr<Report>(new Report));
      current_ = root_->subs_.back().get();
      // A sub-report shares the main template's path, so its relative @ files resolve from the
      // same folder.
      current_->path_ = root_->path_;
      current_->name_ = rest;
      section_ = Section::Header;
    } else if (kind == QLatin1String("table")) {
      static const QRegularExpression decl(
          QStringLiteral(R"(^(\d{1,2})\s+([A-Za-z_][A-Za-z0-9_]*)(?:\s*@\s*(\S.*))?$)"));
      // For example "7 rows @ data.db" gives table 7 named rows with default file data.db; a
      // number of more than two digits does not match.
      const auto d = decl.match(rest);
      if (!d.hasMatch())
        fail(QStringLiteral("write a table as [table <number> <name>] or [table <number> <name> @ <file>]"));
      Table tb;
      tb.number = d.captured(1).toInt();
      tb.name = d.captured(2);
      tb.default_file = d.captured(3).trimmed();
      tb.line = line_;
      // The pattern admits 0 and 00, which are refused here.
      if (tb.number < 1) fail(QStringLiteral("tables are numbered from 1"));
      if (current_->table(tb.number)) fail(QStringLiteral("table %1 is declared twice").arg(tb.number));
      claim_name(tb.name);
      current_->tables_.push_back(tb);
      section_ = Section::Table;
    } else {
      if (!rest.isEmpty()) fail(QStringLiteral("write [body] alone on its line"));
      if (with_body_.count(current_)) fail(QStringLiteral("the body is declared twice"));
      with_body_.insert(current_);
      section_ = Section::Body;
    }
    // Kept so that a body's Mustache errors point at its [body] line rather than where the body
    // ended.
    section_line_ = line_;
  }

  void close_section() {
    if (section_ == Section::Table) {
      // The table being closed is the last one pushed, since a table section starts by pushing it.
      translate_sql(current_->tables_.back(), content_.join(QLatin1Char('\n')).trimmed());
    } else if (section_ == Section::Body) {
      current_->body_ = content_.join(QLatin1Char('\n'));
      // The body is compiled as it closes, so a bad template fails at load rather than at render.
      const mu::mustache check{current_->body_.toStdString()};
      if (!check.is_valid())
        fail(QStringLiteral("the body is not a valid Mustache template (%1)")
                 .arg(QString::fromStdString(check.error_message())), section_line_);
    }
    content_.clear();
  }

  void require_body() {
    if (!with_body_.count(current_))
      fail(current_ == root_.get() ? QStringLiteral("the report has no [body]")
                                   : QStringLiteral("sub-report \"%1\" has no [body]").arg(current_->name_));
  }

  void setting(const QString& t) {
    // Keys are letters in any case, optionally followed by a one- or two-digit number: "Parameter
    // 2 = company" sets param_names_[2] to company, while an unnumbered parameter or a numbered
    // title is an unknown setting.
    static const QRegularExpression kv(QStringLiteral(R"(^([A-Za-z]+)(?:\s+(\d{1,2}))?\s*=\s*(.*)$)"));
    const auto m = kv.match(t);
    if (!m.hasMatch()) fail(QStringLiteral("expected a setting such as \"title = ...\""));
    const QString key = m.captured(1).toLower();
    const bool numbered = !m.captured(2).isEmpty();
    const QString value = m.captured(3).trimmed();
    if (key == QLatin1String("title") && !numbered) {
      current_->title_ = value;
    } else if (key == QLatin1String("orientation") && !numbered && current_ == root_.get()) {
      if (value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
        current_->orientation_ = QPageLayout::Portrait;
      else if (value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
        current_->orientation_ = QPageLayout::Landscape;
      else
        fail(QStringLiteral("orientation is portrait or landscape"));
    } else if (key == QLatin1String("parameter") && numbered) {
      const int n = m.captured(2).toInt();
      static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
      if (n < 1) fail(QStringLiteral("parameters are numbered from 1"));
      if (!ident.match(value).hasMatch()) fail(QStringLiteral("a parameter's name is one word of letters, digits and _"));
      if (current_->param_names_.count(n)) fail(QStringLiteral("parameter %1 is declared twice").arg(n));
      claim_name(value);
      current_->param_names_[n] = value;
    } else {
      fail(QStringLiteral("unknown setting \"%1\"").arg(t));
    }
  }

  // Parameters, tables and the built-in title, today and subreport all become keys of one Mustache
  // context in render, so within one report they must differ; a sub-report has its own context and
  // names.
  void claim_name(const QString& name) {
    static const std::set<QString> builtin = {QStringLiteral("title"), QStringLiteral("today"),
                                              QStringLiteral("subreport")};
    bool taken = builtin.count(name) > 0;
    for (const auto& [n, p] : current_->param_names_) taken = taken || p == name;
    for (const auto& tb : current_->tables_) taken = taken || tb.name == name;
    if (taken) fail(QStringLiteral("the name \"%1\" is already in use").arg(name));
  }

  // One SELECT; ?n becomes ? and n is recorded, so that values are bound in order.
  void translate_sql(Table& t, const QString& sql) {
    // The query may start with spaces and -- comments before select or with.
    static const QRegularExpression lead(QStringLiteral(R"(^(?:\s|--[^\n]*(?:\n|$))*(select|with)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (sql.isEmpty()) fail(QStringLiteral("table %1 has no query").arg(t.number), t.line);
    if (!lead.match(sql).hasMatch()) fail(QStringLiteral("table %1 must be a SELECT query").arg(t.number), t.line);
    QString out;
    for (qsizetype i = 0; i < sql.size(); ++i) {
      const QChar c = sql[i];
      // Quoted text is copied as it stands, up to the matching quote or the end, so ?, -- and ;
      // inside it are untouched; a doubled quote just opens a new quoted run.
      if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
        const qsizetype end = sql.indexOf(c, i + 1);
        const qsizetype stop = end < 0 ? sql.size() : end + 1;
        out += sql.mid(i, stop - i);
        i = stop - 1;
      } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
        // A line comment is dropped up to, but not including, its newline.
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        i = (end < 0 ? sql.size() : end) - 1;
      } else if (c == QLatin1Char('?')) {
        // Example: "where a=?2 and b=?1" becomes "where a=? and b=?" with binds {2, 1}, so
        // parameter 2 is bound first; a number may repeat.
        qsizetype j = i + 1;
        while (j < sql.size() && sql[j].isDigit()) ++j;
        if (j == i + 1) fail(QStringLiteral("table %1: write ?1, ?2 ... for the parameters").arg(t.number), t.line);
        t.binds.push_back(sql.mid(i + 1, j - i - 1).toInt());
        out += QLatin1Char('?');
        i = j - 1;
      } else if (c == QLatin1Char(';')) {
        // A semicolon is dropped, and allowed only when nothing but space follows it.
        if (!sql.mid(i + 1).trimmed().isEmpty())
          fail(QStringLiteral("table %1 must be a single query").arg(t.number), t.line);
      } else {
        out += c;
      }
    }
    t.sql = out;
  }

  void check_parameters(Report* r) {
    // require_body looks at current_, so it is moved to the report being checked.
    current_ = r;
    require_body();
    // Each ?n must name a parameter declared in the same report; the error points at the table's
    // header line.
    for (const Table& t : r->tables_)
      for (int n : t.binds)
        if (!r->param_names_.count(n))
          fail(QStringLiteral("table %1 uses ?%2, but parameter %2 is not declared").arg(t.number).arg(n), t.line);
  }

  std::unique_ptr<Report> root_;
  Report* current_;
  std::set<const Report*> with_body_;
  Section section_ = Section::None;
  QStringList content_;
  bool seen_report_ = false;
  int line_ = 0;
  int section_line_ = 0;
};

// Returns the parsed report, or nullptr with the reason in *error (when error is given) for a
// missing, unreadable or invalid file; the text is read as UTF-8.
std::unique_ptr<Report> Report::open(const QString& path, QString* error) {
  auto failed = [&](const QString& text) -> std::unique_ptr<Report> {
    if (error) *error = text;
    return nullptr;
  };
  if (!QFileInfo(path).isFile())
    return failed(QStringLiteral("The report template %1 was not found.").arg(shown(path)));
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return failed(QStringLiteral("The report template %1 cannot be read: %2.").arg(shown(path), f.errorString()));
  const QString text = QString::fromUtf8(f.readAll());
  try {
    return Parser(path).parse(text);
  } catch (const ParseError& e) {
    return failed(QStringLiteral("The report template %1 is not valid: line %2: %3.")
                      .arg(shown(path)).arg(e.line).arg(e.what));
  }
}

Report::~Report() = default;

QString Report::file_name() const { return QFileInfo(path_).fileName(); }

const Report::Table* Report::table(int n) const {
  for (const Table& t : tables_)
    if (t.number == n) return &t;
  return nullptr;
}

// Operations --------------------------------------------------------------------------------

void Report::discard_saved_data() { saved_.reset(); }

// Returns nullptr for a name no [subreport] declares.
Report* Report::open_subreport(const QString& name) {
  for (auto& s : subs_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

// Returns false when no table has that number; otherwise the location overrides the declaration's
// @ file and the saved rows are dropped, so the next render reads again.
bool Report::set_table_location(int n, const QString& file) {
  for (Table& t : tables_) {
    if (t.number != n) continue;
    t.location = file;
    saved_.reset();
    return true;
  }
  return false;
}

// Parameters are kept by number, unchecked against the declared ones; clearing or setting one
// drops the saved rows, since tables bind them.
void Report::clear_parameter(int n) {
  params_.erase(n);
  saved_.reset();
}

void Report::set_parameter(int n, const QVariant& value) {
  params_[n] = value;
  saved_.reset();
}

// Inspection --------------------------------------------------------------------------------

std::vector<int> Report::table_numbers() const {
  std::vector<int> out;
  for (const Table& t : tables_) out.push_back(t.number);
  return out;
}

QString Report::table_name(int n) const {
  const Table* t = table(n);
  return t ? t->name : QString();
}

QString Report::table_location(int n) const {
  const Table* t = table(n);
  return t ? t->location : QString();
}

QVariant Report::parameter(int n) const {
  const auto it = params_.find(n);
  return it == params_.end() ? QVariant() : it->second;
}

QStringList Report::subreport_names() const {
  QStringList out;
  for (const auto& s : subs_) out << s->name_;
  return out;
}

const Report* Report::subreport(const QString& name) const {
  for (const auto& s : subs_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

// Reading the tables ------------------------------------------------------------------------

// The file a table reads: where the program pointed it, else the file its declaration names.
QString Report::read_from(const Table& t) const {
  // The program's location comes first; a relative @ file resolves against the template's folder,
  // and with neither the result is empty, which read_tables reports.
  if (!t.location.isEmpty()) return t.location;
  if (t.default_file.isEmpty()) return {};
  return QFileInfo(t.default_file).isAbsolute()
             ? t.default_file
             : QFileInfo(path_).absoluteDir().filePath(t.default_file);
}

// The server names columns in lower case; the body's tags keep the case they were written in.
QString Report::body_name(const QString& column) const {
  // Matches the name at the start of {{x}}, {{{x}}} and {{#x}}, {{^x}}, {{/x}}, {{&x}}; the first
  // tag anywhere in the body equal to the column ignoring case gives the spelling, so column
  // effort becomes Effort when the body has {{Effort}}.
  static const QRegularExpression tag(QStringLiteral(R"(\{\{\{?[#^/&]?\s*([A-Za-z_][A-Za-z0-9_]*))"));
  for (auto it = tag.globalMatch(body_); it.hasNext();) {
    const QString name = it.next().captured(1);
    if (name.compare(column, Qt::CaseInsensitive) == 0) return name;
  }
  return column;
}

// The server database that stands for `file` when it is one of the program's own and
// servername.cfg names a server.
static std::optional<std::pair<db::ServerSettings, QString>> on_server(const QString& file) {
  // Only a file resolving to the same absolute path as the program's main or reports database
  // qualifies, and only when program_server() gives settings; the pair holds those settings and
  // that server database's name.
  const QString canonical = QFileInfo(file).absoluteFilePath();
  for (const auto& [name, database] : {std::pair{db::kMainDatabase, db::server_databases().main},
                                       std::pair{db::kReportsDatabase, db::server_databases().reports}})
    if (canonical == QFileInfo(app::program_file(name)).absoluteFilePath())
      if (auto s = db::program_server()) return std::pair{*s, database};
  return std::nullopt;
}

// The two SQLite functions that templates use and the server spells otherwise: char(n, ...)
// with numbers becomes a Unicode text literal, instr(text, part) the server's strpos.
static QString for_server(QString sql) {
  static const QRegularExpression chars(QStringLiteral(R"(\bchar\(\s*(\d+(?:\s*,\s*\d+)*)\s*\))"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression instr(QStringLiteral(R"(\binstr\s*\()"), QRegularExpression::CaseInsensitiveOption);
  QString out;
  qsizetype from = 0;
  for (auto it = chars.globalMatch(sql); it.hasNext();) {
    const auto m = it.next();
    QString literal = QStringLiteral("U&'");
    // Example: char(65, 66) becomes U&'\+000041\+000042', each number written as six hex digits;
    // the pattern also matches inside quoted text.
    for (const QString& n : m.captured(1).split(u',')) literal += QStringLiteral("\\+%1").arg(n.trimmed().toUInt(), 6, 16, QChar(u'0'));
    out += sql.mid(from, m.capturedStart() - from) + literal + u'\'';
    from = m.capturedEnd();
  }
  out += sql.mid(from);
  // instr( becomes strpos( with its arguments in the same order.
  return out.replace(instr, QStringLiteral("strpos("));
}

// Reads every table into a local map and stores it as saved_ only when all succeed, so a failure
// leaves saved_ as it was; error must not be null, which render ensures.
bool Report::read_tables(QString* error) {
  // Numbers each connection so its name is unique across calls.
  static QAtomicInt counter;
  std::map<QString, Rows> rows;
  auto where = [this](const Table& t) {
    return QStringLiteral("The report %1%2 could not read table %3 (%4)")
        .arg(file_name(), name_.isEmpty() ? QString() : QStringLiteral(", sub-report \"%1\",").arg(name_))
        .arg(t.number).arg(t.name);
  };
  for (const Table& t : tables_) {
    const QString file = read_from(t);
    if (file.isEmpty()) {
      *error = where(t) + QStringLiteral(": it is not pointed at a database file.");
      return false;
    }
    // The program's own databases are read on the team server when servername.cfg names one.
    const auto server = on_server(file);
    if (!server && !QFileInfo(file).isFile()) {
      *error = where(t) + QStringLiteral(": the database file %1 was not found.").arg(shown(file));
      return false;
    }
    const QString cname = QStringLiteral("report#%1").arg(counter.fetchAndAddRelaxed(1));
    QString failure;
    {
      QSqlDatabase cn;
      if (server) {
        db::open_server(cn, cname, server->first, server->second, &failure);
      } else {
        cn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), cname);
        // SQLite files are opened read-only through a file: URI, waiting up to 5000 ms on a locked
        // database.
        cn.setDatabaseName(QStringLiteral("file:") + QFileInfo(file).absoluteFilePath() + QStringLiteral("?mode=ro"));
        cn.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
      }
      // A failure from open_server skips opening and reading.
      if (!failure.isEmpty()) {
      } else if (!cn.open()) {
        failure = cn.lastError().text();
      } else {
        QSqlQuery q(cn);
        q.setForwardOnly(true);
        bool ok = q.prepare(server ? for_server(t.sql) : t.sql);
        // Values are bound in the order of the ?n marks, one per mark.
        for (int n : t.binds) q.addBindValue(parameter(n));
        ok = ok && q.exec();
        if (!ok) {
          // The database's own message is preferred when it has one.
          failure = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
        } else {
          // Rows are kept under the table's name, the key the body uses for its list.
          Rows& r = rows[t.name];
          const QSqlRecord rec = q.record();
          // Column names take the body's spelling so that rows match its tags.
          for (int c = 0; c < rec.count(); ++c) r.columns << body_name(rec.fieldName(c));
          while (q.next()) {
            QVariantList values;
            for (int c = 0; c < rec.count(); ++c) values << q.value(c);
            r.values.push_back(std::move(values));
          }
        }
        q.finish();
      }
      cn.close();
    }
    QSqlDatabase::removeDatabase(cname);
    if (!failure.isEmpty()) {
      *error = where(t) + QStringLiteral(" from %1: %2.").arg(shown(file), failure);
      return false;
    }
  }
  saved_ = std::move(rows);
  return true;
}

// Rendering ---------------------------------------------------------------------------------

// Text as stored, numbers in their shortest form; null and empty values are false.
static mu::data value_data(const QVariant& v) {
  // Null and empty values give false, so a section tag on them is skipped; doubles and floats go
  // through numbers::text.
  if (v.isNull()) return mu::data(false);
  QString s;
  switch (v.typeId()) {
    case QMetaType::Double: s = numbers::text(v.toDouble()); break;
    case QMetaType::Float: s = numbers::text(v.toFloat()); break;
    default: s = v.toString(); break;
  }
  if (s.isEmpty()) return mu::data(false);
  return mu::data(s.toStdString());
}

bool Report::render(QString* html, QString* error) {
  QString dummy;
  if (!error) error = &dummy;
  // Tables are read only when no rows are saved from an earlier read.
  if (!saved_ && !read_tables(error)) return false;

  mu::data ctx{mu::data::type::object};
  ctx.set("title", title_.toStdString());
  ctx.set("today", QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
  // Only declared parameters reach the body, under their declared names; unset ones are false.
  for (const auto& [n, name] : param_names_) ctx.set(name.toStdString(), value_data(parameter(n)));
  // Each table becomes a list of row objects keyed by column name, so a section on the table's
  // name repeats once per row.
  for (const auto& [name, r] : *saved_) {
    mu::data list{mu::data::type::list};
    for (const QVariantList& values : r.values) {
      mu::data row{mu::data::type::object};
      for (int c = 0; c < r.columns.size(); ++c) row.set(r.columns[c].toStdString(), value_data(values[c]));
      list.push_back(row);
    }
    ctx.set(name.toStdString(), list);
  }
  mu::data subs{mu::data::type::object};
  // Sub-reports render first, each with its own tables and parameters; their HTML goes under
  // subreport.<name>, and any failure ends this render with the sub-report's error.
  for (auto& s : subs_) {
    QString sub_html;
    if (!s->render(&sub_html, error)) return false;
    subs.set(s->name_.toStdString(), sub_html.toStdString());
  }
  ctx.set("subreport", subs);

  mu::mustache tmpl{body_.toStdString()};
  const std::string out = tmpl.render(ctx);
  // Errors found only while rendering are reported here.
  if (!tmpl.is_valid()) {
    *error = QStringLiteral("The report %1 could not be rendered: %2.")
                 .arg(file_name(), QString::fromStdString(tmpl.error_message()));
    return false;
  }
  if (html) *html = QString::fromStdString(out);
  return true;
}

// Pages -------------------------------------------------------------------------------------

static double mm(double v) { return v / 25.4 * Pages::kUnitsPerInch; }

// Text is measured at the layout's own resolution, whatever the screen, so that the pages on
// screen, on paper and in a PDF break at the same places.
static QPaintDevice* layout_device() {
  static QImage device = [] {
    QImage img(1, 1, QImage::Format_RGB32);
    // Dots per metre equal to kUnitsPerInch per inch, so one layout unit is one device pixel.
    const int dpm = qRound(Pages::kUnitsPerInch / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
  }();
  return &device;
}

// The page size in layout units: the paper's short side across in portrait.
static QSizeF page_size_of(const QPageSize& paper, QPageLayout::Orientation orientation) {
  const QSizeF s = paper.size(QPageSize::Millimeter);
  // Example: A4, 210 by 297 mm, is 210 mm across and 297 mm down in portrait and swapped in
  // landscape, however the paper's size is stored.
  QSizeF size(mm(std::min(s.width(), s.height())), mm(std::max(s.width(), s.height())));
  if (orientation == QPageLayout::Landscape) size.transpose();
  return size;
}

// Margins are 15 mm left, top and right and 20 mm at the bottom, leaving room for the footer that
// paint draws; html_ is kept so print can lay the report out again for other paper.
Pages::Pages(const QString& html, const QString& title, QPageLayout::Orientation orientation,
             const QPageSize& paper)
    : doc_(std::make_unique<QTextDocument>()), html_(html), title_(title), orientation_(orientation),
      margins_(mm(15), mm(15), mm(15), mm(20)) {
  size_ = page_size_of(paper, orientation);
  // Set before the HTML so that text is measured at the layout resolution from the start.
  doc_->documentLayout()->setPaintDevice(layout_device());
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  // No ligatures: "Effort" stays six letters in a PDF, so that it can be found and copied.
  font.setStyleStrategy(QFont::PreferNoShaping);
  doc_->setDefaultFont(font);
  doc_->setHtml(html);
  QTextFrameFormat fmt = doc_->rootFrame()->frameFormat();
  fmt.setLeftMargin(margins_.left());
  fmt.setRightMargin(margins_.right());
  fmt.setTopMargin(margins_.top());
  fmt.setBottomMargin(margins_.bottom());
  fmt.setPadding(0);
  fmt.setBorder(0);
  // The margins sit on the root frame, and setting the page size last makes the document paginate
  // into pages of size_.
  doc_->rootFrame()->setFrameFormat(fmt);
  doc_->setPageSize(size_);
}

Pages::~Pages() = default;

// At least one page, so an empty report still prints a page with its footer.
int Pages::count() const { return std::max(1, doc_->pageCount()); }

QString Pages::text() const { return doc_->toPlainText(); }

void Pages::paint(QPainter* p, int page) const {
  const QRectF rect(QPointF(0, 0), size_);
  p->save();
  p->fillRect(rect, Qt::white);
  p->setClipRect(rect);
  // page counts from 0: the painter moves up by that many page heights and drawing is clipped to
  // that page's slice of the document.
  p->translate(0, -page * size_.height());
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = QRectF(0, page * size_.height(), size_.width(), size_.height());
  ctx.palette.setColor(QPalette::Text, Qt::black);
  doc_->documentLayout()->draw(p, ctx);
  p->restore();

  // Footer: the title on the left, the page number on the right.
  p->save();
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(qRound(8.0 / 72.0 * kUnitsPerInch));
  p->setFont(font);
  p->setPen(QPen(QColor(0x55, 0x55, 0x55), 0.75));
  // The footer lies 6 mm into the 20 mm bottom margin, its rule as wide as the text.
  const double top = size_.height() - margins_.bottom() + mm(6);
  const QRectF footer(margins_.left(), top, size_.width() - margins_.left() - margins_.right(), mm(6));
  p->drawLine(footer.topLeft(), footer.topRight());
  const QRectF text = footer.adjusted(0, mm(1), 0, 0);
  p->drawText(text, Qt::AlignLeft | Qt::AlignTop, title_);
  p->drawText(text, Qt::AlignRight | Qt::AlignTop,
              QStringLiteral("Page %1 of %2").arg(page + 1).arg(count()));
  p->restore();
}

static QPageLayout a4(QPageLayout::Orientation o) {
  return QPageLayout(QPageSize(QPageSize::A4), o, QMarginsF(0, 0, 0, 0));
}

bool Pages::write_pdf(const QString& path, QString* error) const {
  QPdfWriter writer(path);
  // A PDF is always A4 in the report's orientation.
  writer.setPageLayout(a4(orientation_));
  writer.setTitle(title_);
  writer.setCreator(QStringLiteral("Zelqua"));
  QPainter p;
  if (!p.begin(&writer)) {
    if (error) *error = QStringLiteral("The report could not be saved as %1.").arg(shown(path));
    return false;
  }
  // Layout units are scaled to the writer's resolution; a new page precedes every page but the
  // first.
  const double scale = writer.resolution() / kUnitsPerInch;
  for (int i = 0; i < count(); ++i) {
    if (i > 0) writer.newPage();
    p.save();
    p.scale(scale, scale);
    paint(&p, i);
    p.restore();
  }
  return p.end();
}

bool Pages::print(QPrinter* printer) const {
  // The paper and orientation are the printer's (as chosen in the print dialog); only the
  // margins are ours, so that the footer with the page numbers lies on the paper.
  printer->setFullPage(true);
  printer->setDocName(title_);
  const QPageLayout chosen = printer->pageLayout();
  // Without a valid paper from the printer the existing layout is used.
  if (!chosen.pageSize().isValid()) return print_pages(printer);
  const QSizeF diff = page_size_of(chosen.pageSize(), chosen.orientation()) - size_;
  // Paper within half a unit of the current page size reuses this layout; any other is laid out
  // again for the chosen paper and orientation, so that pages break to fit it.
  if (std::abs(diff.width()) < 0.5 && std::abs(diff.height()) < 0.5) return print_pages(printer);
  return Pages(html_, title_, chosen.orientation(), chosen.pageSize()).print_pages(printer);
}

bool Pages::print_pages(QPrinter* printer) const {
  int from = 1, to = count();
  // Printer pages count from 1; a range is clamped to the report, and a to-page of 0 means the
  // last: with 5 pages, 4 to 9 prints pages 4 and 5.
  if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
    from = std::max(1, printer->fromPage());
    to = std::min(count(), printer->toPage() > 0 ? printer->toPage() : count());
  }
  QPainter p;
  if (!p.begin(printer)) return false;
  // x and y are scaled separately, since a printer's two resolutions can differ.
  const double sx = printer->logicalDpiX() / kUnitsPerInch;
  const double sy = printer->logicalDpiY() / kUnitsPerInch;
  for (int i = from; i <= to; ++i) {
    if (i > from) printer->newPage();
    p.save();
    p.scale(sx, sy);
    paint(&p, i - 1);
    p.restore();
  }
  return p.end();
}

}  // namespace reports
