// The STU model: the computation, and loading and saving an estimate.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <tuple>

#include "data/db.h"
#include "guitest.h"
#include "stu/stu_model.h"

namespace {

using stu::Estimate;

// Ten rows with the given weights (blank for the rest).
QList<stu::TestRow> rows(std::initializer_list<const char*> weights) {
  // Builds the test grid: weighted rows numbered from 1 and named "Test k", then blank rows up to
  // stu::kSlots. For example, three weights give rows 1 to 3 named "Test 1" to "Test 3", then
  // blank rows from 4 to kSlots.
  QList<stu::TestRow> out;
  int k = 0;
  for (const char* w : weights) {
    ++k;
    out.append({QString::number(k), QStringLiteral("Test %1").arg(k), QString::fromUtf8(w)});
  }
  // After the first loop k equals the number of weights, so ++k starts at the first unfilled slot;
  // with kSlots or more weights this loop adds nothing.
  for (++k; k <= stu::kSlots; ++k) out.append({QString::number(k), QString(), QString()});
  return out;
}

TEST(StuModel, CalcStu) {
  // Inputs come first, then the expected texts. convfactor_after and productivity_after are
  // checked because calc_stu rewrites those two inputs, turning blank, zero, negative or
  // non-numeric ones into 1.
  struct Case {
    const char* what;
    QList<stu::TestRow> tests;
    const char *apwt, *langwt;
    bool tools;
    const char *toolswt, *size, *convfactor, *productivity;
    const char *vaf, *utp, *tpsize, *effort, *convfactor_after, *productivity_after;
  };
  // Traced for the third case: weights 0.5 + 0.5 + 0.3 = 1.3, times application 1.2 and language
  // 2, give the factor 3.12; size 10 times factor 1 is 10 unadjusted points, 10 × 3.12 = 31.2 STU,
  // and 31.2 / productivity 1 = 31.2 effort. In the second and fourth cases slot 1 is 0 or blank,
  // so the factor is 0.8 × 1.2 = 0.96 without the language.
  const Case cases[] = {
      {"new estimate, no application weight", rows({"0.2", "0.2", "0.3"}), "", "", false, "", "100", "",
       "", "0", "100", "0", "0", "1", "1"},
      {"slot 1 at 0 ignores the language", rows({"0", "0.5", "0.3"}), "1.2", "2", false, "5", "100", "1",
       "1", "0.96", "100", "96", "96", "1", "1"},
      {"slot 1 weighted takes the language", rows({"0.5", "0.5", "0.3"}), "1.2", "2", false, "", "10", "1",
       "1", "3.12", "10", "31.2", "31.2", "1", "1"},
      {"blank slot 1 ignores the language", rows({"", "0.5", "0.3"}), "1.2", "2", false, "", "1", "1", "1",
       "0.96", "1", "0.96", "0.96", "1", "1"},
      {"tools weight counts only when checked", rows({"0", "0.5", "0.3"}), "1.2", "2", true, "0.8", "1",
       "1", "1", "0.768", "1", "0.768", "0.77", "1", "1"},
      {"effort half rounds down to even", rows({"0", "1"}), "1", "", false, "", "0.5", "1", "4", "1", "0.5",
       "0.5", "0.12", "1", "4"},
      {"effort half rounds up to even", rows({"0", "1"}), "1", "", false, "", "1.5", "1", "4", "1", "1.5",
       "1.5", "0.38", "1", "4"},
      {"STU size is not rounded", rows({"0", "0.3333"}), "1", "", false, "", "100", "1.5", "1", "0.3333",
       "150", "49.995", "50", "1.5", "1"},
      {"zero conversion factor and productivity become 1", rows({"0", "1"}), "1", "", false, "", "7", "0",
       "0", "1", "7", "7", "7", "1", "1"},
      {"negative and non-numeric become 1", rows({"0", "1"}), "1", "", false, "", "7", "-2", "abc", "1",
       "7", "7", "7", "1", "1"},
      {"weights read by their leading number", rows({"0", ".5", "0.5x"}), " 2", "", false, "", "3 pts",
       "2", "3", "2", "6", "12", "4", "2", "3"},
  };
  // The last case reads text by its leading number: weights 0 + .5 + 0.5x = 1 times " 2" gives
  // factor 2, "3 pts" × 2 = 6 points, 12 STU, and 12 / 3 = 4 effort.
  for (const Case& c : cases) {
    Estimate e;
    e.tests = c.tests;
    e.apwt = c.apwt;
    e.langwt = c.langwt;
    e.tools = c.tools;
    e.toolswt = c.toolswt;
    e.size = c.size;
    e.convfactor = c.convfactor;
    e.productivity = c.productivity;
    // Effort keeps two decimals with halves to even: 0.5 / 4 = 0.125 gives 0.12 and 1.5 / 4 =
    // 0.375 gives 0.38. The STU size stays 150 × 0.3333 = 49.995, and only effort rounds it to 50.
    stu::calc_stu(e);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(e.vaf, c.vaf);
    EXPECT_EQ(e.utp, c.utp);
    EXPECT_EQ(e.tpsize, c.tpsize);
    EXPECT_EQ(e.effort, c.effort);
    EXPECT_EQ(e.convfactor, c.convfactor_after);
    EXPECT_EQ(e.productivity, c.productivity_after);
  }
}

TEST(StuModel, TotalInSinglePrecisionAndOnlyTenSlots) {
  Estimate e;
  e.tests = rows({"0.1", "0.2", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"});
  e.tests.append({"11", "Extra", "1"});  // an eleventh row takes no part
  e.apwt = "1";
  e.langwt = "1";
  // Slot 1 holds 0.1, so the language weight counts, but with application and language both at 1
  // the factor equals the weight sum; were the eleventh row's 1 included, it would be 2.1.
  stu::calc_stu(e);
  // 1.1 summed in floats is 1.1000000238..., which still rounds to 1.1.
  EXPECT_EQ(e.vaf, "1.1");
}

// calc_effort divides the STU size by productivity on its own, so 1 / 3 gives 0.33 and vaf stays
// as set.
TEST(StuModel, CalcEffortAlone) {
  Estimate e;
  e.vaf = "9";
  e.tpsize = "1";
  e.productivity = "3";
  stu::calc_effort(e);
  EXPECT_EQ(e.effort, "0.33");
  EXPECT_EQ(e.vaf, "9");  // nothing else is recomputed
  // A blank productivity is rewritten to 1 before dividing, so effort becomes 1 / 1.
  e.productivity = "";
  stu::calc_effort(e);
  EXPECT_EQ(e.productivity, "1");
  EXPECT_EQ(e.effort, "1");
}

// Results too large for a number are refused: the estimate is left as it was, never 0, inf or nan.
TEST(StuModel, ResultsThatOverflowAreRefused) {
  // Each row overflows at a different step: 1e39 is past the largest single-precision float, 100 ×
  // 1e308 is past the largest double, and in the effort case 1e307 × 10 = 1e308 STU divided by
  // 0.001 gives 1e311.
  const struct {
    const char *what, *apwt, *size, *convfactor, *productivity;
  } cases[] = {
      {"composite factor past 32 bits", "1e39", "100", "1", "5"},
      {"STU size", "1", "100", "1e308", "5"},
      {"size whose text reads past the largest number", "1", "1.7976931348623157e308", "1", "5"},
      {"effort", "1", "1e307", "10", "0.001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Estimate e;
    e.tests = rows({"1"});
    e.apwt = c.apwt;
    e.langwt = "1";
    e.size = c.size;
    e.convfactor = c.convfactor;
    e.productivity = c.productivity;
    // Outputs are preset to non-default values so that a refused calculation is seen to keep them
    // rather than clear them.
    e.vaf = "0.5";
    e.utp = "100";
    e.tpsize = "50";
    e.effort = "10";
    const Estimate before = e;
    EXPECT_FALSE(stu::calc_stu(e));
    // std::tie compares the six fields at once; convfactor and productivity are included because
    // calc_stu rewrites them when it succeeds.
    EXPECT_EQ(std::tie(e.vaf, e.utp, e.tpsize, e.effort, e.convfactor, e.productivity),
              std::tie(before.vaf, before.utp, before.tpsize, before.effort, before.convfactor,
                       before.productivity));
  }
  // calc_effort alone refuses too: 1e308 / 0.01 = 1e310 overflows, so it returns false and neither
  // effort nor productivity changes.
  Estimate e;
  e.tpsize = "1e308";
  e.productivity = "0.01";
  e.effort = "3";
  EXPECT_FALSE(stu::calc_effort(e));
  EXPECT_EQ(e.effort, "3");
  EXPECT_EQ(e.productivity, "0.01");
}

// Names match after trimming surrounding spaces but with case kept, so " System Testing " counts
// and "unit testing" does not; blank names never count.
TEST(StuModel, FixedTests) {
  for (const char* n : {"Unit Testing", " System Testing ", "Acceptance Testing", "Integration Testing"})
    EXPECT_TRUE(stu::is_fixed_test(n)) << n;
  for (const char* n : {"unit testing", "Load Testing", "", " "}) EXPECT_FALSE(stu::is_fixed_test(n)) << n;
}

// A fresh main database for load and save.
class StuStore : public ::testing::Test {
 protected:
  // Each test gets new databases in a temporary directory and opens the main one under its own
  // connection name, apart from the default connection.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    testkit::create_databases(dir.path());
    cn = QSqlDatabase::addDatabase("QSQLITE", "stu-store");
    cn.setDatabaseName(dir.path() + "/kelvash.db");
    ASSERT_TRUE(cn.open());
  }
  void TearDown() override {
    cn.close();
    // The handle is reset before removeDatabase because Qt warns and keeps the connection while a
    // QSqlDatabase still refers to it.
    cn = QSqlDatabase();
    QSqlDatabase::removeDatabase("stu-store");
  }
  // The column name is pasted into the SQL while the project id is bound; only fixed column names
  // from these tests are passed.
  QVariant column(const QString& id, const QString& col) {
    return db::scalar(cn, "select " + col + " from tqvep_tstpts where fqv_ep_project_id = ?", {id});
  }
  // apps and langs are the known choices; load_estimate keeps the caller's application type and
  // language when the saved text matches none of them, as NullsInASavedEstimate shows.
  void load(const QString& id, Estimate& e) { stu::load_estimate(cn, id, e, apps, langs); }

  QTemporaryDir dir;
  QSqlDatabase cn;
  QStringList apps = {"Client Server", "Web Application"};
  QStringList langs = {"Java", "C++"};
};

TEST_F(StuStore, NewEstimateTakesDefaultTestsAndKeepsTheRest) {
  // Stress Testing's default weight is changed to 1 so the test sees that a new estimate reads its
  // defaults from tqvep_tstwts; the loaded text is "1.".
  db::run(cn, "update tqvep_tstwts set fqv_ep_tstwt = 1 where fqv_ep_test = 'Stress Testing'");
  Estimate e;
  e.convfactor = "2";
  e.aptype = "Client Server";
  e.apwt = "1.1";
  e.productivity = "7";
  e.tests = rows({"0.9"});
  // P1 has no saved row, so load replaces all the rows with the default tests but leaves
  // conversion factor, application type, application weight and productivity as they were.
  load("P1", e);
  ASSERT_EQ(e.tests.size(), 10);
  EXPECT_EQ(e.tests[0], (stu::TestRow{"1", "Unit Testing", "0.2"}));
  EXPECT_EQ(e.tests[5], (stu::TestRow{"6", "Performance Testing", "0.15"}));
  EXPECT_EQ(e.tests[6], (stu::TestRow{"7", "Stress Testing", "1."}));
  EXPECT_EQ(e.tests[9], (stu::TestRow{"10", "Negative Testing", "0.1"}));
  EXPECT_EQ(e.convfactor, "2");
  EXPECT_EQ(e.aptype, "Client Server");
  EXPECT_EQ(e.apwt, "1.1");
  EXPECT_EQ(e.productivity, "7");
}

TEST_F(StuStore, SaveAndReload) {
  Estimate e;
  e.tech = "TP";
  e.size = "120";
  e.convfactor = "1.5";
  e.aptype = "Web Application";
  e.apwt = "1.2";
  e.lang = "C++";
  e.langwt = "1.15";
  e.tools = true;
  e.toolswt = "0.8";
  // Slot 3 is named with a blank weight, slots 4 to 9 are empty and slot 10 is single blanks,
  // covering each way a row can be empty.
  e.tests = rows({"0.2", "0.3", ""});
  e.tests[9] = {"10", " ", " "};
  e.productivity = "5";
  stu::calc_stu(e);
  stu::save_estimate(cn, "P1", e);

  // The saved columns are read back directly: slot 3's blank weight is stored as 0, and blank
  // names keep their text, empty or a single space.
  EXPECT_EQ(column("P1", "fqv_ep_size").toDouble(), 120);
  EXPECT_EQ(column("P1", "fqv_ep_tools").toInt(), 1);
  EXPECT_EQ(column("P1", "fqv_ep_tstpts").toString(), e.tpsize);
  EXPECT_EQ(column("P1", "fqv_st_desc").toString(), "Test 3");
  EXPECT_EQ(column("P1", "fqv_ep_stwt").toDouble(), 0);  // blank weight stored as 0
  EXPECT_EQ(column("P1", "fqv_ldt_desc").toString(), "");
  EXPECT_EQ(column("P1", "fqv_nt_desc").toString(), " ");

  // Another project's settings on screen; reloading P1 restores its own.
  Estimate shown;
  shown.aptype = "Client Server";
  shown.lang = "Java";
  shown.convfactor = "9";
  shown.size = "120";
  // Loading P1 overwrites every setting shown, and slot 3's weight comes back as "0" instead of
  // blank.
  load("P1", shown);
  EXPECT_EQ(shown.convfactor, "1.5");
  EXPECT_EQ(shown.aptype, "Web Application");
  EXPECT_EQ(shown.apwt, "1.2");
  EXPECT_EQ(shown.lang, "C++");
  EXPECT_EQ(shown.langwt, "1.15");
  EXPECT_TRUE(shown.tools);
  EXPECT_EQ(shown.toolswt, "0.8");
  EXPECT_EQ(shown.tests[1], (stu::TestRow{"2", "Test 2", "0.3"}));
  EXPECT_EQ(shown.tests[2], (stu::TestRow{"3", "Test 3", "0"}));
  // Recomputing from the reloaded values must reproduce the saved STU size and effort, so the
  // round trip keeps everything the calculation uses.
  stu::calc_stu(shown);
  EXPECT_EQ(shown.tpsize, e.tpsize);
  EXPECT_EQ(shown.effort, e.effort);

  // A second save overwrites the one row.
  e.size = "60";
  // Saving under "p1" updates P1's row rather than adding one: the count stays 1 and P1 now reads
  // 60, so the project id is matched without regard to case.
  stu::save_estimate(cn, "p1", e);
  EXPECT_EQ(db::scalar(cn, "select count(*) from tqvep_tstpts").toInt(), 1);
  EXPECT_EQ(column("P1", "fqv_ep_size").toDouble(), 60);
}

TEST_F(StuStore, NullsInASavedEstimate) {
  // Only some columns are set, so the rest are null; the application type differs from "Client
  // Server" only in case, and the language is not in langs.
  db::run(cn,
          "insert into tqvep_tstpts (fqv_ep_project_id, fqv_ut_desc, fqv_ep_utwt, fqv_it_desc, "
          "fqv_ep_aptype, fqv_ep_apwt, fqv_ep_lang, fqv_ep_tools, fqv_ep_toolswt) "
          "values ('P2', 'Unit Testing', 0.4, 'Integration Testing', 'client server', 3, 'Cobol', 0, 0.9)");
  Estimate e;
  e.aptype = "Web Application";
  e.lang = "Java";
  e.effort = "12";
  e.toolswt = "0.5";
  load("P2", e);
  EXPECT_EQ(e.tests[0], (stu::TestRow{"1", "Unit Testing", "0.4"}));
  EXPECT_EQ(e.tests[1], (stu::TestRow{"2", "Integration Testing", ""}));  // null weight: empty cell
  EXPECT_EQ(e.tests[2], (stu::TestRow{"3", " ", " "}));                   // null name: single blanks
  // With its column null, productivity comes out as 5; with tools off, the tools weight comes out
  // blank although 0.9 is stored.
  EXPECT_EQ(e.productivity, "5");
  EXPECT_EQ(e.effort, "12");  // a null effort leaves the box alone
  EXPECT_FALSE(e.tools);
  EXPECT_EQ(e.toolswt, "");
  EXPECT_EQ(e.aptype, "Web Application");  // no entry is equal (case-sensitive)
  // The stored application weight 3 is still taken even though its type matched no entry.
  EXPECT_EQ(e.apwt, "3");
  EXPECT_EQ(e.lang, "Java");

  // The blank slot goes back blank with weight 0.
  stu::save_estimate(cn, "P2", e);
  EXPECT_EQ(column("P2", "fqv_st_desc").toString(), " ");
  EXPECT_EQ(column("P2", "fqv_ep_stwt").toDouble(), 0);
  EXPECT_FALSE(column("P2", "fqv_ep_stwt").isNull());
}

TEST_F(StuStore, FailedSaveWritesNothing) {
  // The trigger aborts every update of tqvep_tstpts, so the first save, which inserts P3's row,
  // succeeds and the second, which must update it, throws.
  db::run(cn, "create trigger no_update before update on tqvep_tstpts begin select raise(abort, 'locked'); end");
  Estimate e;
  e.tests = rows({"0.5"});
  e.size = "10";
  stu::save_estimate(cn, "P3", e);
  e.size = "20";
  EXPECT_THROW(stu::save_estimate(cn, "P3", e), db::Error);
  EXPECT_EQ(column("P3", "fqv_ep_size").toDouble(), 10);
  // transaction() succeeds only when none is open, so this shows the failed save rolled back its
  // own transaction; the rollback then ends the one just begun.
  EXPECT_TRUE(cn.transaction());  // no transaction left open
  cn.rollback();
}

}  // namespace
