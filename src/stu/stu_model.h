#pragma once
// The STU model: turns a project's development size into the size of its testing work (STU)
// and the testing effort in person days. It works on the estimate as the screen shows it,
// every value a text read as a number whenever it is used.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace stu {

// The test list has exactly ten slots; rows beyond the tenth take no part.
inline constexpr int kSlots = 10;

struct TestRow {
  QString serial;
  QString name;
  QString weight;
  bool operator==(const TestRow&) const = default;
};

// The working estimate.
struct Estimate {
  QString project_id;
  QString tech;
  QString size;
  QString convfactor;
  QString aptype, apwt;
  QString lang, langwt;
  bool tools = false;
  QString toolswt;
  QList<TestRow> tests;
  QString productivity;
  // Results: composite weightage factor, unadjusted STU, STU size, testing effort.
  QString vaf, utp, tpsize, effort;
};

// True when the two estimates have the same inputs (results are not compared).
bool same_inputs(const Estimate& a, const Estimate& b);

// "Unit Testing", "Integration Testing", "System Testing", "Acceptance Testing".
const QStringList& fixed_tests();
// True when `name`, blanks removed at both ends, is one of the fixed test types (exact case).
bool is_fixed_test(const QString& name);

// The text a stored number shows in a box; null shows as an empty box.
QString number_text(const QVariant& v);

// Recomputes the four results; a conversion factor or productivity of 0 or less becomes 1.
// False when a result is too large for a number (it would overflow): `e` is left as it was.
bool calc_stu(Estimate& e);
// Recomputes the testing effort alone from the STU size text; false as calc_stu.
bool calc_effort(Estimate& e);

// Fills the test list and restores the saved estimate of `project_id`, if any. `app_types` and
// `languages` are the entries of the screen's lists: a saved type or language that is not one
// of them leaves the selection as it was. Throws db::Error; `e` is unchanged then.
void load_estimate(const QSqlDatabase& cn, const QString& project_id, Estimate& e,
                   const QStringList& app_types, const QStringList& languages);

// Writes the estimate as it stands to the project's row of tqvep_tstpts (created when missing),
// in one transaction. Throws db::Error; nothing is written then.
void save_estimate(const QSqlDatabase& cn, const QString& project_id, const Estimate& e);

// Name and weight columns of the ten test slots.
struct SlotColumns {
  const char* name;
  const char* weight;
};
extern const SlotColumns kSlotColumns[kSlots];

}  // namespace stu
