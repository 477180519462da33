/*
 * Tests a paged list model over an in-memory SQLite table of 1,000 names plus three odd rows, with
 * a fixed "Add New" entry shown first. SetUp builds a fresh table and model, and TearDown releases
 * the model before dropping the connection. The tests check lazy reading as views ask for more
 * rows, lookups of rows not read yet, and literal prefix matching from keyboard search.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "data/db.h"
#include "gui/sql_list_model.h"

namespace {

constexpr int kRows = 1000;

// 1,000 names stored in reverse order, one of them twice in another letter case, one missing.
class SqlListModelTest : public ::testing::Test {
 protected:
  // Names are inserted from N0999 down to N0000, so rowid order is the reverse of name order and
  // any sorting has to come from the query. The nocase collation makes `order by name` ignore
  // ASCII case, and `rowid` breaks ties, putting N0900 before the later 'n0900'.
  void SetUp() override {
    cn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("list-model"));
    cn.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(cn.open());
    db::run(cn, QStringLiteral("create table t (name text collate nocase)"));
    db::Transaction tx(cn);
    for (int i = kRows - 1; i >= 0; --i) db::run(cn, QStringLiteral("insert into t values (?)"), {name(i)});
    db::run(cn, QStringLiteral("insert into t values ('n0900')"));
    db::run(cn, QStringLiteral("insert into t values (null)"));
    db::run(cn, QStringLiteral("insert into t values ('a_b%')"));
    tx.commit();
    model = std::make_unique<gui::SqlListModel>(cn, nullptr);
    // "Add New" becomes row 0, ahead of the query's rows.
    model->set_query({QStringLiteral("select name from t order by name, rowid"), {}, {}, {QStringLiteral("Add New")}});
  }
  // The model is released and the handle dropped before removeDatabase, so no object still uses
  // the named connection when it is removed.
  void TearDown() override {
    model.reset();
    cn = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("list-model"));
  }
  // Zero-pads to four digits: name(7) is "N0007".
  static QString name(int i) { return QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')); }

  QSqlDatabase cn;
  std::unique_ptr<gui::SqlListModel> model;
};

TEST_F(SqlListModelTest, ReadsTheFirstPageAndMoreAsViewsAsk) {
  EXPECT_LT(model->rows_read(), kRows / 2);
  EXPECT_TRUE(model->canFetchMore({}));
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Add New"));
  EXPECT_EQ(model->index(1, 0).data().toString(), QString());  // the missing name sorts first
  while (model->canFetchMore({})) model->fetchMore({});
  // Rows: "Add New" at 0, the null name at 1, 'a_b%' at 2, then N0000 at 3. This gives 1 + 1000 +
  // 3 = 1004 rows.
  ASSERT_EQ(model->rowCount(), 1 + kRows + 3);
  // Sorted ignoring letter case; equal names in the order stored.
  EXPECT_EQ(model->index(2, 0).data().toString(), QStringLiteral("a_b%"));
  EXPECT_EQ(model->index(3, 0).data().toString(), name(0));
  EXPECT_EQ(model->index(3 + 900, 0).data().toString(), name(900));
  EXPECT_EQ(model->index(3 + 901, 0).data().toString(), QStringLiteral("n0900"));
  EXPECT_EQ(model->index(model->rowCount() - 1, 0).data().toString(), name(kRows - 1));
}

struct FindCase {
  const char* text;
  Qt::CaseSensitivity cs;
  int row;  // -1: not there
};

TEST_F(SqlListModelTest, FindsEntriesNotReadYetWithoutReadingPastThem) {
  const FindCase cases[] = {
      {"Add New", Qt::CaseSensitive, 0},
      {"N0300", Qt::CaseSensitive, 3 + 300},
      {"N0900", Qt::CaseSensitive, 3 + 900},
      {"n0900", Qt::CaseSensitive, 3 + 901},
      {"n0500", Qt::CaseInsensitive, 3 + 500},
      {"n0500", Qt::CaseSensitive, -1},
      {"N9999", Qt::CaseSensitive, -1},
  };
  for (const FindCase& c : cases) {
    TearDown();  // each case starts with only the first page read
    SetUp();
    const int read_before = model->rows_read();
    EXPECT_EQ(model->find(QLatin1String(c.text), c.cs), c.row) << c.text;
    // A text that is not there is answered by the database, not by reading every row.
    if (c.row < 0) EXPECT_EQ(model->rows_read(), read_before) << c.text;
    // One near the top is found without reading the rest.
    else if (c.row < kRows / 2) EXPECT_LT(model->rows_read(), kRows) << c.text;
  }
}

// 'A_' matches 'a_b%' at row 2 without regard to case. 'N_' must find nothing, because no name has
// an underscore after N; a wildcard reading of '_' would match every N name.
TEST_F(SqlListModelTest, KeyboardSearchTakesWildcardsLiterally) {
  auto hits = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("A_"), 1,
                           Qt::MatchStartsWith | Qt::MatchWrap);
  ASSERT_EQ(hits.size(), 1);
  EXPECT_EQ(hits[0].row(), 2);
  hits = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("n09"), 1, Qt::MatchStartsWith);
  ASSERT_EQ(hits.size(), 1);
  EXPECT_EQ(hits[0].data().toString(), name(900));
  hits = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("N_"), 1, Qt::MatchStartsWith);
  EXPECT_TRUE(hits.isEmpty());
}

}  // namespace
