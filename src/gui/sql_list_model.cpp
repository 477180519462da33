/*
 * A read-only table model that reads a query's rows in pages by appending "limit ? offset ?", with
 * optional fixed leading entries shown before them. set_query resets the model and reads the first
 * page. fetchMore, which views call as they scroll, reads ever larger pages and appends them;
 * at_end_ marks a short or failed read. match and find search the rows already read and keep
 * fetching only while the database shows that unread rows may still match. Paging errors are
 * emitted as read_failed; errors in set_query are rethrown.
 */
#include "gui/sql_list_model.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "data/db.h"
#include "data/server.h"

namespace gui {

namespace {

// Size of the first page and the smallest page fetchMore reads.
constexpr int kPage = 256;

enum class Kind { Exact, StartsWith };

// Exact compares the whole text, StartsWith only the prefix, each under the given case rule.
bool matches(const QString& text, const QString& wanted, Kind kind, Qt::CaseSensitivity cs) {
  return kind == Kind::Exact ? text.compare(wanted, cs) == 0 : text.startsWith(wanted, cs);
}

// A LIKE pattern that takes `text` literally, escaped with '\'.
QString like_prefix(const QString& text) {
  QString p = text;
  p.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
      .replace(QLatin1Char('%'), QLatin1String("\\%"))
      .replace(QLatin1Char('_'), QLatin1String("\\_"));
  return p + QLatin1Char('%');
}

}  // namespace

SqlListModel::SqlListModel(QSqlDatabase& cn, QObject* parent) : QAbstractTableModel(parent), cn_(cn) {}

void SqlListModel::set_query(Query query) {
  beginResetModel();
  query_ = std::move(query);
  // With no positions given, column 0 alone is shown.
  if (query_.positions.isEmpty()) query_.positions = {0};
  columns_ = static_cast<int>(query_.positions.size());
  // Everything is cleared before reading, so read_page starts at offset 0 and reads first_column_
  // again.
  rows_.clear();
  first_column_.clear();
  at_end_ = false;
  try {
    rows_ = read_page(kPage);
  } catch (...) {
    // On failure the model is left empty with at_end_ set, so views do not fetch more;
    // endResetModel runs before the rethrow to pair with beginResetModel.
    rows_.clear();
    at_end_ = true;
    endResetModel();
    throw;
  }
  endResetModel();
}

// Runs the same query again; query_ is passed as a copy because set_query moves from its argument.
void SqlListModel::refresh() { set_query(query_); }

std::vector<QVariantList> SqlListModel::read_page(int size) {
  std::vector<QVariantList> page;
  if (at_end_) return page;
  QVariantList params = query_.params;
  // limit and offset follow the caller's params; the offset counts read rows only, not leading
  // entries. After 256 + 256 rows, a page of 256 uses limit 256 offset 512.
  params << size << static_cast<qlonglong>(rows_.size());
  QSqlQuery q = db::run(cn_, query_.sql + QStringLiteral(" limit ? offset ?"), params);
  // The first shown column's name is taken once per query for unread_may_hold.
  if (first_column_.isEmpty()) first_column_ = q.record().fieldName(query_.positions.first());
  page.reserve(size);
  while (q.next()) {
    QVariantList row;
    row.reserve(columns_);
    for (int p : query_.positions) row << q.value(p);
    page.push_back(std::move(row));
  }
  // A page shorter than asked ends reading; a full page leaves at_end_ false, so one more read may
  // come back empty.
  if (static_cast<int>(page.size()) < size) at_end_ = true;
  return page;
}

QVariant SqlListModel::stored(int row, int column) const {
  if (row < 0 || column < 0 || column >= columns_) return {};
  // Leading entries have a value in column 0 only.
  if (row < leading()) return column == 0 ? QVariant(query_.leading[row]) : QVariant();
  const size_t r = static_cast<size_t>(row - leading());
  return r < rows_.size() ? rows_[r][column] : QVariant();
}

QString SqlListModel::text_at(int row) const {
  const QVariant v = stored(row, 0);
  return v.isNull() ? QString() : v.toString();
}

int SqlListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : leading() + static_cast<int>(rows_.size());
}

int SqlListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant SqlListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // UserRole gives user_column when one is set, otherwise the index's own column.
  if (role == Qt::UserRole)
    return stored(index.row(), query_.user_column >= 0 ? query_.user_column : index.column());
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const QVariant v = stored(index.row(), index.column());
  // display_ formats read rows only; leading entries are always shown as text.
  if (display_ && index.row() >= leading()) return display_(index.column(), v);
  return v.isNull() ? QString() : v.toString();
}

QVariant SqlListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
    return headers_[section];
  return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags SqlListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool SqlListModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !at_end_; }

void SqlListModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || at_end_) return;
  // Pages grow with the list, so that reading far down costs a few statements.
  const int size = std::max(kPage, static_cast<int>(rows_.size()) / 2);
  try {
    std::vector<QVariantList> added = read_page(size);
    // An empty page has already set at_end_ in read_page, so no rows are inserted.
    if (added.empty()) return;
    const int before = rowCount();
    beginInsertRows({}, before, before + static_cast<int>(added.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    endInsertRows();
  } catch (const db::Error& e) {
    // A failed read stops all further fetching.
    at_end_ = true;
    emit read_failed(e.text());
  }
}

bool SqlListModel::unread_may_hold(const QString& text, Qt::MatchFlags flags) const {
  // Nothing is unread, or no page has been read to learn the column name.
  if (at_end_ || first_column_.isEmpty()) return false;
  const Kind kind = (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith ? Kind::StartsWith : Kind::Exact;
  // The query is wrapped as subquery zl and filtered on its first shown column.
  const QString column = QStringLiteral("zl.\"%1\"").arg(first_column_);
  const QString from = QStringLiteral(" from (%1) zl where ").arg(query_.sql);
  // The database compares ignoring letter case; the rows it names are counted exactly here.
  QVariantList params = query_.params;
  int in_db = 0;
  if (kind == Kind::Exact) {
    params << text;
    QSqlQuery q = db::run(cn_, QStringLiteral("select ") + column + from + column + QStringLiteral(" = ?"), params);
    const Qt::CaseSensitivity cs = flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Rows the database returns as equal are checked again here under the wanted case rule.
    while (q.next())
      if (matches(q.value(0).toString(), text, kind, cs)) ++in_db;
  } else {
    params << like_prefix(text);
    // StartsWith counts through the dialect's LIKE keyword with '\' as escape, without checking
    // again here.
    in_db = db::scalar(cn_, QStringLiteral("select count(*)") + from + column + QStringLiteral(" %1 ? escape '\\'").arg(db::dialect(cn_).like),
                       params)
                .toInt();
  }
  const Qt::CaseSensitivity cs =
      kind == Kind::Exact && (flags & Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  int in_read = 0;
  for (const QVariantList& r : rows_)
    if (matches(r[0].isNull() ? QString() : r[0].toString(), text, kind, cs)) ++in_read;
  // More matches in the database than among the read rows means some match is still unread: 3
  // against 2 gives true. Leading entries are not counted.
  return in_db > in_read;
}

int SqlListModel::find(const QString& text, Qt::CaseSensitivity cs, int from) {
  // The search starts at `from`, clamped to 0, and gives -1 when nothing matches.
  const Qt::MatchFlags flags = Qt::MatchFixedString | (cs == Qt::CaseSensitive ? Qt::MatchCaseSensitive : Qt::MatchFlags());
  const QModelIndexList hit = match(index(std::max(0, from), 0), Qt::DisplayRole, text, 1, flags);
  return hit.isEmpty() ? -1 : hit.first().row();
}

QModelIndexList SqlListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                    Qt::MatchFlags flags) const {
  const Qt::MatchFlags type = flags & Qt::MatchTypeMask;
  const bool text_search = type == Qt::MatchExactly || type == Qt::MatchFixedString || type == Qt::MatchStartsWith;
  // Other match types, roles, columns or a child start use the base search.
  if (!text_search || start.column() != 0 || (role != Qt::DisplayRole && role != Qt::EditRole) ||
      start.parent().isValid())
    return QAbstractTableModel::match(start, role, value, hits, flags);

  const QString wanted = value.toString();
  const Kind kind = type == Qt::MatchStartsWith ? Kind::StartsWith : Kind::Exact;
  // Exact matching is letter-case exact; the others follow the flag.
  const Qt::CaseSensitivity cs =
      type == Qt::MatchExactly || (flags & Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Fetching more rows changes the model, so the const search casts away const.
  auto* self = const_cast<SqlListModel*>(this);
  QModelIndexList out;
  const auto want_more = [&] { return hits < 0 || out.size() < hits; };
  const int first = std::max(0, start.row());
  int row = first;
  bool checked_unread = false;
  while (want_more()) {
    // Past the last read row, the unread rows are checked once; after that, pages are fetched
    // until one adds no rows.
    if (row >= rowCount()) {
      if (!checked_unread) {
        checked_unread = true;
        try {
          // MatchExactly asks with case sensitivity so the unread check agrees with the search.
          if (!unread_may_hold(wanted, type == Qt::MatchExactly ? (flags | Qt::MatchCaseSensitive) : flags)) break;
        } catch (const db::Error& e) {
          emit self->read_failed(e.text());
          break;
        }
      }
      const int before = rowCount();
      self->fetchMore({});
      if (rowCount() == before) break;
      continue;
    }
    if (matches(text_at(row), wanted, kind, cs)) out << index(row, 0);
    ++row;
  }
  // Wrapping scans the rows before the start, which are already read, so it fetches nothing.
  if (flags & Qt::MatchWrap)
    for (row = 0; row < first && want_more(); ++row)
      if (matches(text_at(row), wanted, kind, cs)) out << index(row, 0);
  return out;
}

}  // namespace gui
