// The estimation summary and the FPA Mk II summary on a small fixture of every technique.
#include <cmath>

#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "guitest.h"
#include "refusal.h"
#include "estimation/estimationdata.h"
#include "estimation/fpa2_summary.h"

namespace {

// Each test starts with `main` opened by SetUp. The helpers write fixture rows through `sql` and
// read the rebuilt summary through the `reports` connection. TearDown closes both connections, so
// a test ends with them closed whatever state `estimationdata` left them in.
class EstimationData : public testkit::GuiTest {
 protected:
  // The base setup runs first, then the named main connection is opened for the test.
  void SetUp() override {
    GuiTest::SetUp();
    main.open_if_closed();
  }
  // Both named connections are closed before the base teardown runs.
  void TearDown() override {
    main.close();
    reports.close();
    GuiTest::TearDown();
  }

  // Inserts one project row. `productivity` and `equi_fp` default to a null QVariant, so
  // techniques that do not use them get null columns. Example: `project("P-LOC", "Lines", "LOC",
  // 1, 400)` stores estimate 1 and productivity 400, with `equi_fp` null.
  void project(const QString& id, const QString& name, const QString& tech, QVariant estime,
               QVariant productivity = {}, QVariant equi_fp = {}) {
    sql("insert into project (fqv_ep_project_id, fqv_ep_project_name, fqv_et_est_tech, "
        "fqv_ep_estime, fqv_ep_productivity, fqv_ep_equi_fp) values (?, ?, ?, ?, ?, ?)",
        {id, name, tech, estime, productivity, equi_fp});
  }

  // One Mk II transaction: entity references, input and output data element types.
  void transaction(const QString& id, const QVariantList& etrs, QVariant idets, QVariant odets) {
    // Builds the 13 bound values: the id, then ten entity-reference slots, then idets and odets.
    // Given etrs are copied in order and the remaining slots are padded with null. With `{"A",
    // "B"}` this gives "A", "B" and eight nulls. Entries past the tenth are never read.
    QVariantList v = {id};
    for (int i = 0; i < 10; ++i) v << (i < etrs.size() ? etrs[i] : QVariant());
    v << idets << odets;
    sql("insert into tqvep_fpamk2 (fqv_ep_proj_id, fqv_ep_etr1, fqv_ep_etr2, fqv_ep_etr3, "
        "fqv_ep_etr4, fqv_ep_etr5, fqv_ep_etr6, fqv_ep_etr7, fqv_ep_etr8, fqv_ep_etr9, "
        "fqv_ep_etr10, fqv_ep_idets, fqv_ep_odets) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
        v);
  }

  // Hand-computed example (published Mk II rules: FPI = TCA x (0.58 Ni + 1.66 Ne + 0.26 No),
  // TCA = 0.65 + 0.005 x TDI):
  //   T1: etr "Customer", "Order", "" (empty), null -> Ne 2; Ni 7;   No 3
  //   T2: etr "Order", "0", "Product"               -> Ne 2; Ni 2.5; No 12
  //   T3: etr "Invoice"                             -> Ne 1; Ni 0.5; No 4.5
  //   Ne = 5. Ni: 7, 9.5 -> 10, 10.5 -> 10 (halves to even) = 10. No: 3, 15, 19.5 -> 20 = 20.
  //   TDI = (3+2+4+3+1+5+4+3+2+1+2+3+0+4 = 37) + (5+2) + (1+3) + (2+4) = 54
  //   TCAF = 0.65 + 0.005 x 54 = 0.92
  //   FPI = 0.92 x (1.66 x 5 + 0.58 x 10 + 0.26 x 20) = 0.92 x 19.3 = 17.756
  //   effort at productivity 4: 17.756 / 4 = 4.439 -> 4.44
  void hand_example(const QString& id) {
    transaction(id, {"Customer", "Order", "", QVariant()}, 7, 3);
    transaction(id, {"Order", "0", "Product"}, 2.5, 12);
    transaction(id, {"Invoice"}, 0.5, 4.5);
    // Only the project id is bound. The twenty factor scores are literals in the order of the
    // column list.
    sql("insert into tqvep_tcaf (fqv_ep_projectid, fqv_ep_data_comm, fqv_ep_distri_data_proc, fqv_ep_performance, fqv_ep_trans_rate, fqv_ep_config, fqv_ep_old, fqv_ep_eue, fqv_ep_ou, fqv_ep_complex_proc, fqv_ep_reuse, fqv_ep_inst_ease, fqv_ep_ops_ease, fqv_ep_multi_sites, fqv_ep_facil_chng, fqv_ep_security, fqv_ep_docs, fqv_ep_third, fqv_ep_usr_defs, fqv_ep_other_apps, fqv_ep_trg_needs) values (?, 3,2,4,3,1,5,4,3,2,1,2,3,0,4, 5,2, 1,3, 2,4)", {id});
  }

  // Mirrors the first six columns of Report_EstimationData by position: id, name, technique,
  // equivalent FP, size and effort.
  struct Line {
    QString id, name, tech;
    QVariant equi_fp, size, pd;
  };
  // Rows come back ordered by seq, so lines appear in the order they were stored. The last three
  // values stay QVariants so that a null column can still be told apart from 0.
  std::vector<Line> summary() {
    std::vector<Line> out;
    QSqlQuery q = reports_sql("select * from Report_EstimationData order by seq");
    while (q.next())
      out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3), q.value(4), q.value(5)});
    return out;
  }
  // Reads back the stored estimate of the project with the given id, which is bound as a
  // parameter.
  QVariant estime(const QString& id) {
    return value("select fqv_ep_estime from project where fqv_ep_project_id = ?", {id});
  }

  // Two distinct connection names keep the main and report connections apart within one test.
  Timeconnectionclass main{QStringLiteral("test-main")};
  AccessClass reports{QStringLiteral("test-reports")};
};

// Null, or a number within float precision of `expected`.
void expect_number(const QVariant& v, std::optional<double> expected, const std::string& what) {
  // A missing expected value means the column must be null. Otherwise the ASSERT returns on null
  // before the comparison, so a null value is never compared as 0.
  if (!expected) {
    EXPECT_TRUE(v.isNull()) << what << " is " << v.toString().toStdString();
    return;
  }
  ASSERT_FALSE(v.isNull()) << what;
  EXPECT_NEAR(v.toDouble(), *expected, 1e-9) << what;
}

// One project per technique plus edge cases. `expected` lists them in insertion order, which is
// the seq order in which `summary` reads them.
TEST_F(EstimationData, OneLinePerProjectWithItsTechniquesFigures) {
  project("P-TP", "Tp project", "TP", 40, {}, 12.5);
  project("P-OBJ", "Objects", "Object Points", 1);
  project("P-OBJN", "Objects without effort", "Object Points", 7);
  // 'p-obj' differs from P-OBJ only in letter case. The expected size 120 and effort 4.665 show
  // that both rows match the project and the later row wins.
  sql("insert into Report_ObjectPoints (projectid, TotalObjectPoints, EffortPerMonth) "
      "values ('P-OBJ', 100, 3.125), ('p-obj', 120, 4.665), ('P-OBJN', 5, 2.5), "
      "('P-OBJN', 6, null)");
  project("P-FP", "Functions", "Function Points", 1);
  sql("insert into Report_FP (projectid, T_AdjFP, PerDays) values ('P-FP', 250, 12.345)");
  project("P-UCP", "Use cases", "Use Case Points", 1);
  sql("insert into Report_UseCase (Project_Id, AUCP, Effort_Req) values ('P-UCP', 80.5, 20)");
  project("P-UCP0", "Use cases without result", "Use Case Points", 3);
  project("P-TASK", "Tasks", "Task Based Estimation", 1);
  sql("insert into Tqvep_task_values (fqv_ep_project_id, fqv_ep_average) "
      "values ('P-TASK', 2.5), ('P-TASK', 4), ('P-TASK', null)");
  project("P-LOC", "Lines", "LOC", 1, 400);
  sql("insert into Tqvep_loc (Projid, fqv_ep_exp_loc) values ('P-LOC', 1200), ('P-LOC', 800)");
  project("P-LOC0", "Lines without productivity", "LOC", 7);
  sql("insert into Tqvep_loc (Projid, fqv_ep_exp_loc) values ('P-LOC0', 300)");
  // Lines summed in 32 bits: the 1 is lost beside 2^24; the size keeps every digit it has.
  project("P-LOCBIG", "Many lines", "LOC", 1, 1000);
  // Expected effort: 16777216 / 1000 = 16777.216, rounded to two places as 16777.22.
  sql("insert into Tqvep_loc (Projid, fqv_ep_exp_loc) values ('P-LOCBIG', 16777216), "
      "('P-LOCBIG', 1)");
  project("P-COC", "Cocomo", "COCOMO-I", 1);
  sql("insert into Tqvep_cocomo1 (fqv_ep_prjno, fqv_ep_loc, fqv_ep_effort) "
      "values ('P-COC', 5000, 10.125), ('P-COC', 9999, 99)");
  project("P-COC0", "Cocomo without row", "COCOMO-I", 8);
  project("P-MK2", "Mark two", "FPAII", 1, 10);
  transaction("P-MK2", {"A", "B"}, 10, 5);
  project("P-MK2B", "Mark two by hand", "FPAII", 1, 4);
  hand_example("P-MK2B");
  project("P-SSU", "Ssu Project", "SSU", 9);
  // 'SSU PROJECT' matches the project name "Ssu Project" without regard to case. The row keyed
  // 'P-SSU' with size 999 is not used: the expected size is 300.
  sql("insert into ssu_summary (ssu_prjname, ssu_size) values ('SSU PROJECT', 300), ('P-SSU', 999)");
  // The technique is written in lower case. The expected null size and effort, with estimate 5
  // kept, show the technique text is compared exactly.
  project("P-lower", "Lower", "function points", 5);
  sql("insert into Report_FP (projectid, T_AdjFP, PerDays) values ('P-lower', 1, 1)");

  // The rebuild is expected to leave the reports connection closed.
  estimationdata(main, reports);
  EXPECT_FALSE(reports.isOpen());

  struct Expect {
    const char* id;
    std::optional<double> size, pd, estime;
  };
  // Worked values: P-TASK 2.5 + 4, null skipped, = 6.5. P-LOC (1200 + 800) / 400 = 5. P-MK2 6.773
  // / 10 = 0.6773, giving 0.68. P-COC0 has no cocomo row, giving size 0 and effort 0 while its
  // estimate 8 stays.
  const Expect expected[] = {
      {"P-TP", {}, {}, 40},
      {"P-OBJ", 120, 4.665, 4.66},            // last row wins; 4.665 to even
      {"P-OBJN", 6, {}, 7},                   // the last row has no effort: estimate kept
      {"P-FP", 250, 12.345, 12.34},
      {"P-UCP", 80.5, 20, 20},
      {"P-UCP0", {}, {}, 3},
      {"P-TASK", {}, 6.5, 6.5},
      {"P-LOC", 2000, 5, 5},
      {"P-LOC0", 300, 0, 7},                  // no productivity: effort 0, estimate kept
      {"P-LOCBIG", 16777216, 16777.22, 16777.22},
      {"P-COC", 5000, 10.12, 10.12},          // first row only
      {"P-COC0", 0, 0, 8},
      {"P-MK2", 6.773, 0.68, 0.68},
      {"P-MK2B", 17.756, 4.44, 4.44},
      {"P-SSU", 300, 9, 9},                   // matched by name; effort is the estimate
      {"P-lower", {}, {}, 5},
  };
  const auto lines = summary();
  // The count is checked first, so the loop never indexes past either array.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Expect& e = expected[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(lines[i].id, QLatin1String(e.id));
    expect_number(lines[i].size, e.size, "size");
    expect_number(lines[i].pd, e.pd, "effort");
    expect_number(estime(e.id), e.estime, "fqv_ep_estime");
  }
  // Name, technique and equivalent FP are copied straight from the project row; they are checked
  // on the first line only.
  EXPECT_EQ(lines[0].name, "Tp project");
  EXPECT_EQ(lines[0].tech, "TP");
  EXPECT_EQ(lines[0].equi_fp.toDouble(), 12.5);

  // Report_fpa2 holds the summary of the last Mk II project met.
  EXPECT_EQ(count("Report_fpa2"), 1);
  // P-MK2B is inserted after P-MK2, so it is the last Mk II project met.
  EXPECT_EQ(value("select fqv_ep_projid from Report_fpa2").toString(), "P-MK2B");
}

// A stale row written beforehand must be gone. Two runs still give one line, and the estimate
// settles at 2.5 + 4 = 6.5. After the projects are deleted, a rebuild leaves the summary empty.
TEST_F(EstimationData, RebuildsFromScratchAndIsStableOverRuns) {
  project("P-TASK", "Tasks", "Task Based Estimation", 1);
  sql("insert into Tqvep_task_values (fqv_ep_project_id, fqv_ep_average) "
      "values ('P-TASK', 2.5), ('P-TASK', 4)");
  reports_sql("insert into Report_EstimationData (fqvep_prjid) values ('stale')");
  estimationdata(main, reports);
  estimationdata(main, reports);
  ASSERT_EQ(summary().size(), 1u);
  EXPECT_EQ(estime("P-TASK").toDouble(), 6.5);

  sql("delete from project");
  estimationdata(main, reports);
  EXPECT_TRUE(summary().empty());
}

TEST_F(EstimationData, AFailureLeavesSummaryAndEstimatesAsTheyWere) {
  project("P-1", "One", "Task Based Estimation", 1);
  sql("insert into Tqvep_task_values (fqv_ep_project_id, fqv_ep_average) values ('P-1', 3)");
  project("P-2", "Two", "TP", 2);
  reports_sql("insert into Report_EstimationData (fqvep_prjid) values ('previous')");
  // Installs a trigger that fails the insert of P-2's line with "disk full", after P-1's line and
  // estimate have already been handled.
  for (const QString& s : testkit::refusal("before insert on Report_EstimationData",
                                           "new.fqvep_prjid = 'P-2'", "disk full"))
    reports_sql(s);
  // The thrown db::Error must roll back everything. The summary still holds only "previous", and
  // P-1 keeps estimate 1 although its tasks sum to 3.
  EXPECT_THROW(estimationdata(main, reports), db::Error);
  ASSERT_EQ(summary().size(), 1u);
  EXPECT_EQ(summary()[0].id, "previous");
  EXPECT_EQ(estime("P-1").toDouble(), 1.0);
}

// Rows are matched to projects as the tables compare ids: ASCII letters case-blind, other
// letters exactly; a LOC project takes the productivity of the first project row with its id.
TEST_F(EstimationData, RowsFollowTheIdsAsTheTablesCompareThem) {
  // LOC-A (TP, productivity 400) is stored before loc-a (LOC, productivity 100). Both loc rows,
  // 'Loc-A' and 'LOC-a', match loc-a, giving 1200 + 800 = 2000. The effort divides by the first
  // project row's productivity: 2000 / 400 = 5.
  project("LOC-A", "First", "TP", 1, 400);
  project("loc-a", "Second", "LOC", 1, 100);
  sql("insert into Tqvep_loc (Projid, fqv_ep_exp_loc) values ('Loc-A', 1200), ('LOC-a', 800)");
  // É and é differ outside ASCII, so only the 'ÉtÉ' row, with average 2, belongs to this project.
  project("\u00c9T\u00c9", "Accented", "Task Based Estimation", 1);
  sql("insert into Tqvep_task_values (fqv_ep_project_id, fqv_ep_average) "
      "values ('\u00e9t\u00e9', 4), ('\u00c9t\u00c9', 2)");
  // A null project id matches no row, not even a cocomo row whose id is also null. The result is
  // size 0 and effort 0, and the estimate 3 stays.
  project({}, "No id", "COCOMO-I", 3);
  sql("insert into Tqvep_cocomo1 (fqv_ep_prjno, fqv_ep_loc, fqv_ep_effort) values (null, 1, 1)");

  estimationdata(main, reports);
  const auto lines = summary();
  // Lines follow insertion order: LOC-A, loc-a, the accented id, then the project with no id.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].size.toDouble(), 2000);
  EXPECT_EQ(lines[1].pd.toDouble(), 5);  // 2000 / 400, not / 100
  EXPECT_EQ(lines[2].pd.toDouble(), 2);  // only the row with the same accented letters
  EXPECT_EQ(lines[3].size.toDouble(), 0);
  EXPECT_EQ(lines[3].pd.toDouble(), 0);
  EXPECT_EQ(value("select fqv_ep_estime from project where fqv_ep_project_name = 'No id'").toDouble(),
            3.0);
}

// Report_fpa2 ends with the row of the last Mk II project, the very row its own summary
// writes; a rebuild without Mk II projects leaves it alone.
TEST_F(EstimationData, MarkTwoTableEndsWithTheLastMarkTwoProject) {
  project("MK-1", "one", "FPAII", 0, 10);
  transaction("MK-1", {"A", "B"}, 10, 5);
  project("MK-2", "two", "FPAII", 0, 4);
  hand_example("MK-2");
  project("MK-3", "three", "FPAII", 0, {});
  // MK-3 mixes a text reference, the number 2 and 0, and gives its DETs as text, one with a
  // leading blank. The MarkTwoSummary case with the same input expects 2 references, 10 input and
  // 5 output DETs.
  transaction("MK-3", {"A", 2, 0}, "10", " 5");
  project("TASK", "task", "Task Based Estimation", 0);

  estimationdata(main, reports);
  // Reads the first eight columns of every Report_fpa2 row in seq order, so whole rows can be
  // compared.
  auto rows = [this] {
    std::vector<QVariantList> out;
    QSqlQuery q = sql("select * from Report_fpa2 order by seq");
    while (q.next()) {
      QVariantList row;
      for (int c = 0; c < 8; ++c) row << q.value(c);
      out.push_back(row);
    }
    return out;
  };
  const auto after_rebuild = rows();
  // Summarising MK-3 directly must rewrite exactly the row the rebuild left.
  fpa2_summary(main.cn(), "MK-3");
  EXPECT_EQ(after_rebuild, rows());
  ASSERT_EQ(after_rebuild.size(), 1u);
  EXPECT_EQ(after_rebuild[0][0].toString(), "MK-3");

  // With no Mk II project left, a rebuild must not touch Report_fpa2.
  sql("delete from project where fqv_et_est_tech = 'FPAII'");
  estimationdata(main, reports);
  EXPECT_EQ(after_rebuild, rows());
}

// An estimate is written only when its result differs from what is stored.
TEST_F(EstimationData, WritesOnlyTheEstimatesThatChange) {
  // T-1 already stores 6.5 = 2.5 + 4, so only T-2 (stored 1, computed 3) should be updated. The
  // trigger logs each update of the estimate column into `written`.
  project("T-1", "one", "Task Based Estimation", 6.5);
  project("T-2", "two", "Task Based Estimation", 1);
  sql("insert into Tqvep_task_values (fqv_ep_project_id, fqv_ep_average) "
      "values ('T-1', 2.5), ('T-1', 4), ('T-2', 3)");
  sql("create table written (id text)");
  for (const QString& st : testkit::trigger(QStringLiteral("after update of fqv_ep_estime on project"),
                                            QStringLiteral("insert into written values (new.fqv_ep_project_id)")))
    sql(st);

  estimationdata(main, reports);
  EXPECT_EQ(count("written"), 1);
  EXPECT_EQ(value("select id from written").toString(), "T-2");
  // The second run finds every estimate equal to its result, so `written` keeps its single row.
  estimationdata(main, reports);
  EXPECT_EQ(count("written"), 1);
  EXPECT_EQ(estime("T-2").toDouble(), 3.0);
}

// Each call returns the computed figures and leaves Report_fpa2 holding one row for that project
// alone. MK worked through: no TCAF row gives 0.65, so 0.65 × (1.66 × 2 + 0.58 × 10 + 0.26 × 5) =
// 0.65 × 10.42 = 6.773. The effort is 6.773 / 10, which rounds to 0.68.
TEST_F(EstimationData, MarkTwoSummary) {
  struct Case {
    const char* name;
    QVariant productivity;
    qint64 ne, ni, no;
    double tcaf, fpi, pd;
  };
  // The worked example: 2 entity references, 10 input and 5 output DETs, no TCAF row.
  project("MK", "mk", "FPAII", 0, 10);
  transaction("MK", {"A", "B"}, 10, 5);
  project("HAND", "hand", "FPAII", 0, 4);
  hand_example("HAND");
  // No productivity: 0.65 stands in. 6.773 / 0.65 = 10.42.
  project("NOPROD", "noprod", "FPAII", 0, {});
  transaction("NOPROD", {"A", 2, 0}, "10", " 5");
  const Case cases[] = {
      {"MK", 10, 2, 10, 5, 0.65, 6.773, 0.68},
      {"HAND", 4, 5, 10, 20, 0.92, 17.756, 4.44},
      {"NOPROD", QVariant(), 2, 10, 5, 0.65, 6.773, 10.42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Fpa2Result r = fpa2_summary(main.cn(), QLatin1String(c.name));
    EXPECT_EQ(r.etrs, c.ne);
    EXPECT_EQ(r.idets, c.ni);
    EXPECT_EQ(r.odets, c.no);
    EXPECT_DOUBLE_EQ(r.tcaf, c.tcaf);
    // The FPI result is compared at float precision, while the stored column below is compared as
    // a double.
    EXPECT_FLOAT_EQ(r.fpi, float(c.fpi));
    EXPECT_DOUBLE_EQ(r.pd, c.pd);
    QSqlQuery q = sql("select * from Report_fpa2");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QLatin1String(c.name));
    EXPECT_EQ(q.value(1).toLongLong(), c.ne);
    // Column 4 must be null exactly when the case has no productivity. A null reads as 0.0, so the
    // next comparison holds for both kinds of case.
    EXPECT_EQ(q.value(4).isNull(), c.productivity.isNull());
    EXPECT_EQ(q.value(4).toDouble(), c.productivity.toDouble());
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), c.fpi);
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), c.pd);
    EXPECT_FALSE(q.next());
  }
}

}  // namespace
