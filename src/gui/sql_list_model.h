#pragma once
// A list read from the database a page at a time, as views scroll to its rows.
//
// The statement is a complete select with its own order; the model runs it with limit and
// offset and keeps only the rows read so far, so a list of 100,000 projects costs what the
// screen shows. Each page is its own short statement: no read stays open between pages.
// Entries given as `leading` (such as "Add New") come before the rows, in the first column.
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace gui {

class SqlListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Query {
    QString sql;            // select ... order by ...; no limit
    QVariantList params;    // its bound values
    QList<int> positions;   // the result columns kept, in order; empty: the first only
    QStringList leading;    // entries before the rows
    int user_column = -1;   // the kept column Qt::UserRole gives; -1: the index's own
  };
  // What a view shows of a stored value; by default its text, null as empty.
  using Display = std::function<QVariant(int column, const QVariant& stored)>;

  SqlListModel(QSqlDatabase& cn, QObject* parent);

  // Runs `query` anew and reads its first page. Throws db::Error; the model is then empty.
  void set_query(Query query);
  // The same statement read anew (after a save). Throws db::Error.
  void refresh();
  void set_display(Display display) { display_ = std::move(display); }
  void set_headers(QStringList headers) { headers_ = std::move(headers); }

  // The stored value of a row (leading entries hold their text in the first column).
  QVariant stored(int row, int column = 0) const;
  // The first row at or after `from` whose first column reads `text` (letter case as
  // `cs`), reading pages until it is found; -1 when there is none.
  int find(const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive, int from = 0);
  QSqlDatabase* connection() const { return &cn_; }
  // Rows read from the database so far (leading entries not counted).
  int rows_read() const { return static_cast<int>(rows_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  // Text searches on the shown text also look at rows not read yet (combo boxes and views
  // find entries through it); other searches see the rows read.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                        Qt::MatchFlags flags) const override;

 signals:
  // A page could not be read while a view scrolled; the list stops growing.
  void read_failed(const QString& message);

 private:
  int leading() const { return static_cast<int>(query_.leading.size()); }
  QString text_at(int row) const;
  // The next `size` rows after those read; fewer at the end. Throws db::Error.
  std::vector<QVariantList> read_page(int size);
  // Whether rows not read yet may hold a first-column text as `flags` asks.
  bool unread_may_hold(const QString& text, Qt::MatchFlags flags) const;

  QSqlDatabase& cn_;
  Query query_;
  QString first_column_;  // the name of the first kept column, for searches
  int columns_ = 1;
  std::vector<QVariantList> rows_;
  bool at_end_ = true;
  Display display_;
  QStringList headers_;
};

}  // namespace gui
