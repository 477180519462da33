// The lines of the STU estimate report in tqvep_tstptrep.
#include "guitest.h"

#include <cmath>
#include <limits>

#include "data/Timeconnectionclass.h"
#include "stu/stu_report.h"

namespace {

// The fixture writes estimates into tqvep_tstpts with sql, runs the report fill and reads its
// lines back from tqvep_tstptrep with reports_sql.
class StuReport : public testkit::GuiTest {
 protected:
  // A saved estimate with every column set; `changes` overrides columns.
  void estimate(const QString& id, const QString& changes = {}, QVariantList values = {}) {
    // The row stores the composite factor, STU size and effort (0.8, 172.8, 34.56) but no
    // unadjusted points, so the report must derive those from size and conversion factor.
    sql("insert into tqvep_tstpts (fqv_ep_project_id, fqv_ep_tech, fqv_ep_size, fqv_ep_convfactor, fqv_ep_aptype, fqv_ep_apwt, fqv_ep_lang, fqv_ep_langwt, fqv_ut_desc, fqv_it_desc, fqv_st_desc, fqv_at_desc, fqv_ldt_desc, fqv_pt_desc, fqv_stt_desc, fqv_eet_desc, fqv_ft_desc, fqv_nt_desc, fqv_ep_utwt, fqv_ep_itwt, fqv_ep_stwt, fqv_ep_atwt, fqv_ep_ldtwt, fqv_ep_ptwt, fqv_ep_sttwt, fqv_ep_eetwt, fqv_ep_ftwt, fqv_ep_ntwt, fqv_ep_tools, fqv_ep_toolswt, fqv_ep_vaf, fqv_ep_tstpts, fqv_ep_productivity, fqv_ep_effort) values (?, 'TP', 120, 1.5, 'Web Application', 1.2, 'Java', 1, "
        "'Unit Testing', 'Integration Testing', 'System Testing', ' ', NULL, 'Load Testing', '', "
        "NULL, NULL, NULL, 0.2, 0.2, 0.3, 0.5, 0.5, 0, 0, 0, 0, 0, 1, 0.8, 0.8, 172.8, 5, 34.56)",
        {id});
    // The id is appended last, so any ? placeholders in changes take the leading values and the
    // where clause takes the id.
    values << id;
    if (!changes.isEmpty()) sql("update tqvep_tstpts set " + changes + " where fqv_ep_project_id = ?", values);
  }
  struct Line {
    QVariant f1, f2, f3;
  };
  std::vector<Line> lines() {
    std::vector<Line> out;
    QSqlQuery q = reports_sql("select field1, field2, field3 from tqvep_tstptrep order by seq");
    while (q.next()) out.push_back({q.value(0), q.value(1), q.value(2)});
    return out;
  }
  std::vector<QString> labels() {
    std::vector<QString> out;
    // Heading lines have no first field, so they are shown as their second field in angle
    // brackets, as in "<Tests Included>".
    for (const Line& l : lines()) out.push_back(l.f1.isNull() ? "<" + l.f2.toString() + ">" : l.f1.toString());
    return out;
  }
  bool fill(const QString& id) {
    Timeconnectionclass main;
    AccessClass reports;
    main.Conopen();
    reports.Conopen();
    // Both connections are opened here and handed in; reports_closed records whether
    // fill_stu_report closed the reports connection before returning.
    const bool written = fill_stu_report(nullptr, main, reports, id);
    reports_closed = !reports.isOpen();
    return written;
  }
  bool reports_closed = false;
};

TEST_F(StuReport, LinesOfASavedEstimate) {
  estimate("P1");
  ASSERT_TRUE(fill("P1"));
  EXPECT_TRUE(reports_closed);
  const std::vector<Line> l = lines();
  ASSERT_EQ(l.size(), 15u);
  // Unadjusted points are 120 × 1.5 = 180, worked out from size and factor, while the later values
  // are read as stored. A test gets a line when its name is not blank, whatever its weight: Load
  // Testing at 0 is listed, but the blank-named fourth slot at 0.5 is not. The language line
  // appears because slot 1 weighs 0.2.
  const struct { QVariant f1, f2, f3; } want[] = {
      {"Development Size", "TP", 120.0},
      {"Conversion Factor", {}, 1.5},
      {"unadjusted Test Points", {}, 180.0},
      {"Application Type", "Web Application", 1.2},
      {"Programming Language", "Java", 1.0},
      {{}, "Tests Included", {}},
      {"Unit Testing", {}, 0.2},
      {"Integration Testing", {}, 0.2},
      {"System Testing", {}, 0.3},
      {"Load Testing", {}, 0.0},  // a name with weight 0 still gives a line
      {"Tools Usage", {}, 0.8},
      {"Composite Weightage Factor", {}, 0.8},
      {"Test Point size", {}, 172.8},
      {"Productivity - TP/PD", {}, 5.0},
  };
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    // Nullness is compared separately from text and value because a null field and an empty or
    // zero one would otherwise look equal.
    EXPECT_EQ(l[i].f1.isNull(), want[i].f1.isNull());
    EXPECT_EQ(l[i].f1.toString(), want[i].f1.toString());
    EXPECT_EQ(l[i].f2.isNull(), want[i].f2.isNull());
    EXPECT_EQ(l[i].f2.toString(), want[i].f2.toString());
    EXPECT_EQ(l[i].f3.isNull(), want[i].f3.isNull());
    EXPECT_DOUBLE_EQ(l[i].f3.toDouble(), want[i].f3.toDouble());
  }
  // The fifteenth line is checked outside the table above, which holds only fourteen.
  EXPECT_EQ(l[14].f1.toString(), "Testing Effort in PD");
  EXPECT_DOUBLE_EQ(l[14].f3.toDouble(), 34.56);
}

// Values too large for a number (an overflowing product, an infinity stored by another
// program) are left blank, never written as inf.
TEST_F(StuReport, ValuesTooLargeAreLeftBlank) {
  const double inf = std::numeric_limits<double>::infinity();
  // 100 × 1e308 overflows the unadjusted points, and the stored STU size and effort are set to
  // positive and negative infinity through bound values.
  estimate("P1", "fqv_ep_size = 100, fqv_ep_convfactor = 1e308, fqv_ep_tstpts = ?, fqv_ep_effort = ?", {inf, -inf});
  ASSERT_TRUE(fill("P1"));
  int blanks = 0;
  for (const Line& l : lines()) {
    if (l.f1 == "unadjusted Test Points" || l.f1 == "Test Point size" || l.f1 == "Testing Effort in PD") {
      EXPECT_TRUE(l.f3.isNull()) << l.f1.toString().toStdString();
      ++blanks;
    }
    // Every other value that is written must be finite.
    if (!l.f3.isNull()) EXPECT_TRUE(std::isfinite(l.f3.toDouble())) << l.f1.toString().toStdString();
  }
  // All three lines are still present, each with a null value.
  EXPECT_EQ(blanks, 3);
}

TEST_F(StuReport, OptionalLines) {
  const QString all_names_blank =
      "fqv_ut_desc = NULL, fqv_it_desc = '', fqv_st_desc = ' ', fqv_at_desc = '  ', fqv_pt_desc = NULL";
  // In the first case slot 1's weight of 0 drops the language line and tools off drops Tools
  // Usage. In the second, every name is null, empty or spaces, so no test lines remain under the
  // heading, and a null slot-1 weight drops the language line too.
  const struct {
    const char* what;
    QString changes;
    std::vector<QString> labels;
  } cases[] = {
      {"slot 1 at 0: no language line", "fqv_ep_utwt = 0, fqv_ep_tools = 0",
       {"Development Size", "Conversion Factor", "unadjusted Test Points", "Application Type",
        "<Tests Included>", "Unit Testing", "Integration Testing", "System Testing", "Load Testing",
        "Composite Weightage Factor", "Test Point size", "Productivity - TP/PD", "Testing Effort in PD"}},
      {"no test named: the heading stays", all_names_blank + ", fqv_ep_utwt = NULL",
       {"Development Size", "Conversion Factor", "unadjusted Test Points", "Application Type",
        "<Tests Included>", "Tools Usage", "Composite Weightage Factor", "Test Point size",
        "Productivity - TP/PD", "Testing Effort in PD"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // estimate() inserts, so the previous case's row is deleted first.
    sql("delete from tqvep_tstpts");
    estimate("P1", c.changes);
    ASSERT_TRUE(fill("P1"));
    EXPECT_EQ(labels(), c.labels);
  }
}

// For a project with no saved estimate, the fill returns false, clears old lines and shows one
// information box.
TEST_F(StuReport, NoEstimateEmptiesTheTable) {
  reports_sql("insert into tqvep_tstptrep (field1) values ('old line')");
  EXPECT_FALSE(fill("P9"));
  EXPECT_TRUE(lines().empty());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Select another Project");
  EXPECT_EQ(boxes()[0].title, "Zelqua");
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
}

}  // namespace
