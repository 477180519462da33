// The technique copy on small fixtures of every technique.
#include <QSqlField>
#include <QSqlRecord>

#include "copy/technique_copy.h"
#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "guitest.h"

namespace {

// One entry per technique table. `id` names the column that holds the project id. fill() puts
// `source_rows` rows under the source project, and one copy must add `copied_rows` rows to the
// target. Where `copied_rows` is smaller, as with tqvep_tf (3 rows to 1), only the first rows in
// seq order are taken.
struct TableCase {
  const char* table;
  const char* id;
  int source_rows;          // rows the source has
  int copied_rows;          // rows the target gets
  QStringList not_copied;   // columns besides the id that the copy leaves empty or computes
};

// Every technique table: source rows, target rows after one copy, columns not taken over.
const TableCase kTables[] = {
    {"Tqvep_Obj", "fqv_ep_Prj_id", 2, 2, {}},
    {"Tqvep_task_values", "fqv_ep_project_id", 2, 2, {"fqv_ep_average"}},
    {"tqvep_usecase_list", "fqv_ep_project_id", 2, 2, {}},
    {"tqvep_tf", "fqv_ep_project_id", 3, 1, {}},
    {"tqvep_ef", "fqv_ep_project_id", 2, 1, {}},
    {"Report_UseCase", "Project_Id", 2, 2, {}},
    {"tqvep_component", "fqv_ep_projectid", 2, 2, {"fqv_ep_recno"}},
    {"tqvep_VAF", "fqv_ep_projectid", 2, 1, {}},
    {"Report_FP", "projectid", 2, 2, {"ProjectName"}},
    {"Tqvep_loc", "Projid", 2, 2, {}},
    {"Tqvep_cocomo1", "fqv_ep_prjno", 2, 2, {}},
    {"tqvep_fpamk2", "fqv_ep_proj_id", 2, 2, {"fqv_ep_slno"}},
    {"Report_fpa2", "fqv_ep_projid", 1, 1, {}},
    {"tqvep_tcaf", "fqv_ep_projectid", 2, 2, {}},
};

// Looks up a case by its exact, case-sensitive table name. tables_for() must return names spelled
// as in kTables, or the test stops with an exception.
const TableCase& table_case(const QString& table) {
  for (const TableCase& c : kTables)
    if (table == QLatin1String(c.table)) return c;
  throw std::runtime_error("no case");
}

class TechniqueCopy : public testkit::GuiTest {
 protected:
  // Opens the connection that fill() reads column types from and that every copy_technique call is
  // given.
  void SetUp() override {
    GuiTest::SetUp();
    conn.open_if_closed();
  }
  // Closes the shared connection before the base teardown runs.
  void TearDown() override {
    conn.close();
    GuiTest::TearDown();
  }

  // Lists the columns the connection reports for the lower-cased table name, leaving out "seq".
  // The tests use "seq" only to keep rows in insertion order.
  QStringList columns(const QString& table) {
    QStringList out;
    const QSqlRecord rec = conn.cn().record(table.toLower());
    for (int i = 0; i < rec.count(); ++i)
      if (rec.fieldName(i) != QLatin1String("seq")) out << rec.fieldName(i);
    return out;
  }

  // Rows for `id` in `table`: every column a distinct value ("r1c3" or 13.5 by kind).
  void fill(const TableCase& c, const QString& id, int rows, int first_row = 1) {
    // For row r and column index i, the id column gets `id`, text columns get "r<r>c<i>", and
    // other columns get r*100+i+0.5, so row 2, column 3 gets 203.5. Every cell differs from every
    // other, so a copied row matches only its own source row. `first_row` lets the target's
    // earlier row start at 9, which no source row uses.
    const QSqlRecord rec = conn.cn().record(QString::fromLatin1(c.table).toLower());
    const QStringList cols = columns(QLatin1String(c.table));
    for (int r = first_row; r < first_row + rows; ++r) {
      QStringList marks;
      QVariantList values;
      for (int i = 0; i < cols.size(); ++i) {
        marks << "?";
        // The id column is compared without regard to case because kTables spells ids in mixed
        // case, for example fqv_ep_Prj_id.
        if (cols[i].compare(QLatin1String(c.id), Qt::CaseInsensitive) == 0)
          values << id;
        else if (rec.field(cols[i]).metaType().id() == QMetaType::QString)
          values << QStringLiteral("r%1c%2").arg(r).arg(i);
        else
          values << r * 100 + i + 0.5;
      }
      sql(QStringLiteral("insert into %1 (%2) values (%3)")
              .arg(QLatin1String(c.table), cols.join(","), marks.join(",")),
          values);
    }
  }

  // The rows of `id`, every column except the id and the columns not copied, as text.
  QStringList rows(const TableCase& c, const QString& id) {
    // Leaves out the id column and the `not_copied` columns, so a source row and its copy compare
    // equal on exactly the data the copy carries over.
    QStringList keep;
    for (const QString& col : columns(QLatin1String(c.table)))
      if (col.compare(QLatin1String(c.id), Qt::CaseInsensitive) != 0 && !c.not_copied.contains(col, Qt::CaseInsensitive))
        keep << col;
    // Ordering by seq gives rows in insertion order, which lets target rows be compared with
    // source rows by position.
    QSqlQuery q = sql(QStringLiteral("select %1 from %2 where %3 = ? order by seq")
                          .arg(keep.join(","), QLatin1String(c.table), QLatin1String(c.id)),
                      {id});
    QStringList out;
    while (q.next()) {
      QStringList line;
      for (int i = 0; i < keep.size(); ++i) line << q.value(i).toString();
      out << line.join("|");
    }
    return out;
  }

  int rows_of(const char* table, const char* id_col, const QString& id) {
    return value(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, id_col), {id})
        .toInt();
  }

  // One named connection serves both the fill() metadata lookups and the copy under test.
  Timeconnectionclass conn{QStringLiteral("test")};
};

TEST_F(TechniqueCopy, EveryTechniqueAppendsItsTablesForTheTarget) {
  const char* techniques[] = {"Object Points", "Task Based Estimation", "Use Case Points",
                              "Function Points", "LOC", "COCOMO-I", "FPAII"};
  for (const char* tech : techniques) {
    const QString src = QStringLiteral("S-") + tech, tgt = QStringLiteral("T-") + tech;
    // An empty list would mean the technique name is unknown, and the per-table checks below would
    // then pass without checking anything.
    const QStringList tables = techcopy::tables_for(QLatin1String(tech));
    ASSERT_FALSE(tables.isEmpty()) << tech;
    for (const QString& t : tables) fill(table_case(t), src, table_case(t).source_rows);
    // The target's own earlier row stays.
    fill(table_case(tables.first()), tgt, 1, 9);

    techcopy::copy_technique(conn.cn(), QLatin1String(tech), src, tgt);

    for (const QString& t : tables) {
      SCOPED_TRACE(t.toStdString());
      const TableCase& c = table_case(t);
      // Only the first table of each technique holds the target's own earlier row, so that row is
      // counted and then skipped with mid(earlier).
      const int earlier = t == tables.first() ? 1 : 0;
      EXPECT_EQ(rows_of(c.table, c.id, tgt), c.copied_rows + earlier);
      // The copied rows must equal the first `copied_rows` source rows, in the same order and with
      // the same values.
      EXPECT_EQ(rows(c, tgt).mid(earlier), rows(c, src).mid(0, c.copied_rows));
      // Source rows untouched.
      EXPECT_EQ(rows_of(c.table, c.id, src), c.source_rows);
    }
  }
  // Columns the copy leaves to the database (the target's earlier row keeps its own).
  EXPECT_EQ(value("select count(*) from tqvep_component where fqv_ep_projectid = "
                  "'T-Function Points' and fqv_ep_recno is null").toInt(), 2);
  EXPECT_EQ(value("select count(*) from Report_FP where projectid = 'T-Function Points' "
                  "and ProjectName is null").toInt(), 2);
  EXPECT_EQ(value("select count(*) from tqvep_fpamk2 where fqv_ep_proj_id = 'T-FPAII' "
                  "and fqv_ep_slno is null").toInt(), 2);
}

// Each copy appends rows without removing the rows of earlier copies. Two LOC copies of 2 rows
// give 4 rows, and two copy_table calls on 1 VAF row give 2.
TEST_F(TechniqueCopy, CopyingTwiceAppendsTwice) {
  fill(table_case("Tqvep_loc"), "S", 2);
  fill(table_case("tqvep_VAF"), "S", 1);
  techcopy::copy_technique(conn.cn(), "LOC", "S", "T");
  techcopy::copy_technique(conn.cn(), "LOC", "S", "T");
  techcopy::copy_table(conn.cn(), "tqvep_VAF", "S", "T");
  techcopy::copy_table(conn.cn(), "tqvep_VAF", "S", "T");
  EXPECT_EQ(rows_of("Tqvep_loc", "Projid", "T"), 4);
  EXPECT_EQ(rows_of("tqvep_VAF", "fqv_ep_projectid", "T"), 2);
}

// Only exact technique texts count. A different letter case, a trailing space, an empty text and
// names that are not on the list all copy nothing into any table.
TEST_F(TechniqueCopy, OnlyExactTechniqueTextsCopy) {
  for (const TableCase& c : kTables) fill(c, "S", 1);
  for (const char* tech : {"Function Points Mark II", "function points", "TP", "", "SSU", "LOC "})
    techcopy::copy_technique(conn.cn(), QLatin1String(tech), "S", "T");
  for (const TableCase& c : kTables) EXPECT_EQ(rows_of(c.table, c.id, "T"), 0) << c.table;
}

TEST_F(TechniqueCopy, MissingSourceRowsAppendNoneAndTheCopyGoesOn) {
  // A Mk II source without a summary row, and a use case source without factors.
  fill(table_case("tqvep_fpamk2"), "S", 2);
  fill(table_case("tqvep_tcaf"), "S", 1);
  fill(table_case("Report_UseCase"), "U", 1);
  techcopy::copy_technique(conn.cn(), "FPAII", "S", "T");
  techcopy::copy_technique(conn.cn(), "Use Case Points", "U", "T");
  // Missing source rows in one table do not stop the copy. The Mk II detail rows still arrive,
  // while Report_fpa2 and the use-case factor tables get nothing.
  EXPECT_EQ(rows_of("tqvep_fpamk2", "fqv_ep_proj_id", "T"), 2);
  EXPECT_EQ(rows_of("Report_fpa2", "fqv_ep_projid", "T"), 0);
  EXPECT_EQ(rows_of("tqvep_tcaf", "fqv_ep_projectid", "T"), 1);
  EXPECT_EQ(rows_of("tqvep_tf", "fqv_ep_project_id", "T"), 0);
  EXPECT_EQ(rows_of("tqvep_ef", "fqv_ep_project_id", "T"), 0);
  EXPECT_EQ(rows_of("Report_UseCase", "Project_Id", "T"), 1);
}

// The source is found by "SRC'1" although it was stored as "src'1". The target id, with its quote
// and SQL text, is stored exactly as given, and the project table is left unchanged.
TEST_F(TechniqueCopy, IdsAreMatchedIgnoringCaseAndKeptAsBound) {
  fill(table_case("Tqvep_Obj"), "src'1", 1);
  techcopy::copy_technique(conn.cn(), "Object Points", "SRC'1", "t'; drop table project; --");
  EXPECT_EQ(rows_of("Tqvep_Obj", "fqv_ep_Prj_id", "t'; drop table project; --"), 1);
  EXPECT_EQ(count("project"), 0);
}

// The average is computed again as (o + 4m + p) / 6, rounded half to even, and the stored 99 is
// ignored. For example, (1 + 8 + 6) / 6 = 2.5 gives 2, and (3 + 8 + 10) / 6 = 3.5 gives 4.
TEST_F(TechniqueCopy, TaskAverageIsComputedAnew) {
  struct Case { QVariant o, m, p; double average; };
  const Case cases[] = {
      {1, 2, 6, 2},                     // 15 / 6 = 2.5 -> 2
      {3, 2, 10, 4},                    // 21 / 6 = 3.5 -> 4
      {2, 3, 4, 3},
      {QVariant(), "abc", 6, 1},        // missing and non-numbers count 0
      {" 1.5x", 2, 0.5, 2},             // texts read by their leading number: 10 / 6
      {0, 60000, 0, 40000},             // beyond 16 bits
  };
  int n = 0;
  for (const Case& c : cases)
    sql("insert into Tqvep_task_values (fqv_ep_project_id, fqv_ep_task_module, fqv_ep_task_name, fqv_ep_phase_name, fqv_ep_optimistic, fqv_ep_mostlikely, fqv_ep_pessimistic, fqv_ep_average) values ('S', 'm', ?, 'ph', ?, ?, ?, 99)",
        {QStringLiteral("task%1").arg(n++), c.o, c.m, c.p});
  techcopy::copy_technique(conn.cn(), "Task Based Estimation", "S", "T");
  QSqlQuery q = sql("select fqv_ep_task_name, fqv_ep_average, fqv_ep_optimistic from "
                    "Tqvep_task_values where fqv_ep_project_id = 'T' order by seq");
  n = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("task%1").arg(n++));
    EXPECT_EQ(q.value(1).toDouble(), c.average) << n;
    // The optimistic value is copied in its original form, text included, even though the average
    // reads only its leading number.
    if (!c.o.isNull()) EXPECT_EQ(q.value(2).toString(), c.o.toString());  // copied as it was
  }
  // A null optimistic value stays null in the copy. It is not written as 0.
  EXPECT_TRUE(value("select fqv_ep_optimistic from Tqvep_task_values where "
                    "fqv_ep_project_id = 'T' and fqv_ep_task_name = 'task3'").isNull());
}

TEST_F(TechniqueCopy, EstimateColumnsAreTheThirtySevenOfTheProject) {
  // The 37 columns run from fqv_ep_productivity to fqv_ep_prod_type, and the project table must
  // have every one of them.
  const QStringList& cols = techcopy::estimate_columns();
  ASSERT_EQ(cols.size(), 37);
  EXPECT_EQ(cols.first(), "fqv_ep_productivity");
  EXPECT_EQ(cols.last(), "fqv_ep_prod_type");
  const QStringList project = columns("project");
  for (const QString& c : cols) EXPECT_TRUE(project.contains(c)) << c.toStdString();
}

}  // namespace
