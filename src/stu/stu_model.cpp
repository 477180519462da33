/*
 * Computes, loads and saves one project's testing estimate, with every value held as text in
 * stu::Estimate. calc_stu derives the composite factor from the first ten test weights and from
 * the application, tools and language weights. It then derives the unadjusted and final STU size
 * and hands off to calc_effort; both work on a copy and write back only when every result fits.
 * load_estimate fills the test rows from the project's saved row in tqvep_tstpts, or from the
 * default weights in tqvep_tstwts when there is none. save_estimate writes the same ten name and
 * weight column pairs back, inserting or updating inside one transaction.
 */
#include "stu/stu_model.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "common/numbers.h"
#include "data/db.h"

namespace stu {

// Slot k of the test list maps to the k-th pair; loading, saving and the report all walk this
// table in order, so its order decides which row is slot 1, whose weight brings in the language.
const SlotColumns kSlotColumns[kSlots] = {
    {"fqv_ut_desc", "fqv_ep_utwt"},   {"fqv_it_desc", "fqv_ep_itwt"},
    {"fqv_st_desc", "fqv_ep_stwt"},   {"fqv_at_desc", "fqv_ep_atwt"},
    {"fqv_ldt_desc", "fqv_ep_ldtwt"}, {"fqv_pt_desc", "fqv_ep_ptwt"},
    {"fqv_stt_desc", "fqv_ep_sttwt"}, {"fqv_eet_desc", "fqv_ep_eetwt"},
    {"fqv_ft_desc", "fqv_ep_ftwt"},   {"fqv_nt_desc", "fqv_ep_ntwt"},
};

// Built once on first use and shared by every caller afterwards.
const QStringList& fixed_tests() {
  static const QStringList names = {QStringLiteral("Unit Testing"), QStringLiteral("Integration Testing"),
                                    QStringLiteral("System Testing"), QStringLiteral("Acceptance Testing")};
  return names;
}

// Trimmed before an exact, case-sensitive match, so " Unit Testing " counts but "unit testing"
// does not.
bool is_fixed_test(const QString& name) {
  return fixed_tests().contains(name.trimmed(), Qt::CaseSensitive);
}

static double val(const QString& t) { return numbers::val(t); }

// The text of a result, or nothing when the value overflowed (also when its 15-digit text
// would read past the largest number).
static std::optional<QString> result_text(double v) {
  // Infinity or NaN from an overflowing product never becomes text.
  if (!std::isfinite(v)) return std::nullopt;
  QString t = numbers::text(v);
  // A nonzero value whose text reads back as 0 is the second overflow case named above, and is
  // refused the same way.
  if (v != 0 && val(t) == 0) return std::nullopt;
  return t;
}

bool calc_stu(Estimate& out) {
  // Works on a copy, so a failure at any later step leaves `out` exactly as it was.
  Estimate e = out;
  // Only the first ten rows count; a shorter list uses the rows it has.
  const qsizetype used = std::min<qsizetype>(kSlots, e.tests.size());

  // Composite factor in 32-bit arithmetic: each partial result is rounded to a float.
  float t = 0;
  // Zero, negative and unreadable weights are skipped: weights 1, 1.2, 0 and -1 add up to 2.2.
  for (qsizetype k = 0; k < used; ++k) {
    const double w = val(e.tests[k].weight);
    if (w > 0) t = static_cast<float>(static_cast<double>(t) + w);
  }
  // Each product is rounded to float before the next step, so the factor carries float precision
  // rather than double precision.
  float f = static_cast<float>(static_cast<double>(t) * val(e.apwt));
  if (e.tools) f = static_cast<float>(static_cast<double>(f) * val(e.toolswt));
  // The language counts only when unit testing (slot 1) is part of the tests.
  if (used > 0 && val(e.tests[0].weight) > 0)
    f = static_cast<float>(static_cast<double>(f) * val(e.langwt));
  // Rounded to 4 places with halves to even before it becomes text, so a float sum such as
  // 3.2999999523 shows as 3.3.
  const auto vaf = result_text(numbers::round_half_even(static_cast<double>(f), 4));
  if (!vaf || !std::isfinite(f)) return false;
  e.vaf = *vaf;

  // A blank, zero or negative conversion factor becomes 1, and that 1 is written back into the
  // estimate.
  if (val(e.convfactor) <= 0) e.convfactor = QStringLiteral("1");
  // For example, size 120 with factor 1.5 gives an unadjusted STU of 180.
  const auto utp = result_text(val(e.size) * val(e.convfactor));
  if (!utp) return false;
  e.utp = *utp;
  // Read back from the texts just stored, so the rounded 4-place factor is what multiplies: a
  // factor of 0.9 and an STU of 180 give a size of 162.
  const auto tpsize = result_text(val(e.vaf) * val(e.utp));
  if (!tpsize) return false;
  e.tpsize = *tpsize;
  // The effort step must succeed too; otherwise nothing from this run reaches `out`.
  if (!calc_effort(e)) return false;
  out = std::move(e);
  return true;
}

bool calc_effort(Estimate& e) {
  // A blank, zero or negative productivity becomes 1, so the division below never divides by zero.
  const QString productivity = val(e.productivity) <= 0 ? QStringLiteral("1") : e.productivity;
  // Rounded to two places with halves to even: 162 at productivity 5 gives 32.4, and an exact
  // 10.125 gives 10.12.
  const auto effort = result_text(numbers::round_half_even(val(e.tpsize) / val(productivity), 2));
  if (!effort) return false;
  // Fields are written only after the effort fits, so a refused effort leaves `e` unchanged.
  e.productivity = productivity;
  e.effort = *effort;
  return true;
}

static const QString kSelectEstimate =
    QStringLiteral("select * from tqvep_tstpts where fqv_ep_project_id = ?");

// Null gives an empty text rather than "0", so a box for a value never saved stays blank.
QString number_text(const QVariant& v) {
  return v.isNull() ? QString() : numbers::text(v.toDouble());
}

void load_estimate(const QSqlDatabase& cn, const QString& project_id, Estimate& out,
                   const QStringList& app_types, const QStringList& languages) {
  // Works on a copy, so a database error thrown below leaves `out` untouched.
  Estimate e = out;
  e.tests.clear();
  QSqlQuery q = db::run(cn, kSelectEstimate, {project_id});
  // No saved row for the project means a new estimate.
  if (!q.next()) {
    // New estimate: the default test types; every other input carries over.
    QSqlQuery d = db::run(cn, QStringLiteral("select fqv_ep_test, fqv_ep_tstwt from tqvep_tstwts"));
    int k = 0;
    while (d.next()) {
      const QString name = db::text(d, 0);
      // The Tools row is the weight for tool usage, not a test type, so it stays out of the list.
      if (name == QLatin1String("Tools")) continue;
      const QVariant w = d.value(1);
      // Serials count only the rows kept, so skipping Tools leaves no gap; a null weight stays
      // blank, and any other weight shows up to two decimals, e.g. 1 as "1." and 0.125 as "0.12".
      e.tests.append({QString::number(++k), name,
                      w.isNull() ? QString() : numbers::format(w.toDouble(), u"0.##")});
    }
    out = std::move(e);
    return;
  }

  // A saved estimate always yields all ten rows, used or not.
  for (int k = 0; k < kSlots; ++k) {
    const QVariant name = q.value(QLatin1String(kSlotColumns[k].name));
    // An unused slot shows a single blank as its name and weight, and its weight column is not
    // read.
    TestRow row{QString::number(k + 1), QStringLiteral(" "), QStringLiteral(" ")};
    if (!name.isNull()) {
      row.name = name.toString();
      row.weight = number_text(q.value(QLatin1String(kSlotColumns[k].weight)));
    }
    e.tests.append(row);
  }
  // Any nonzero stored value means tools were used.
  e.tools = q.value(QStringLiteral("fqv_ep_tools")).toDouble() != 0;
  // The tools weight is restored only when tools are on; otherwise it is cleared.
  e.toolswt = e.tools ? number_text(q.value(QStringLiteral("fqv_ep_toolswt"))) : QString();
  e.convfactor = number_text(q.value(QStringLiteral("fqv_ep_convfactor")));
  const QVariant productivity = q.value(QStringLiteral("fqv_ep_productivity"));
  // A missing productivity defaults to 5.
  e.productivity = productivity.isNull() ? QStringLiteral("5") : number_text(productivity);
  const QVariant effort = q.value(QStringLiteral("fqv_ep_effort"));
  // A null effort keeps whatever effort the estimate already held.
  if (!effort.isNull()) e.effort = number_text(effort);
  e.tpsize = number_text(q.value(QStringLiteral("fqv_ep_tstpts")));
  e.vaf = number_text(q.value(QStringLiteral("fqv_ep_vaf")));

  const QString aptype = db::text(q, QStringLiteral("fqv_ep_aptype"));
  // The match is exact; a saved entry no longer in the list leaves the current selection, and the
  // language below follows the same rule.
  if (app_types.contains(aptype, Qt::CaseSensitive)) e.aptype = aptype;
  e.apwt = number_text(q.value(QStringLiteral("fqv_ep_apwt")));
  const QString lang = db::text(q, QStringLiteral("fqv_ep_lang"));
  if (languages.contains(lang, Qt::CaseSensitive)) e.lang = lang;
  e.langwt = number_text(q.value(QStringLiteral("fqv_ep_langwt")));
  out = std::move(e);
}

// A box's number as stored: its numeric reading, or null for a blank box.
static QVariant stored_number(const QString& t) {
  // Blank or whitespace-only text stores null; other text stores its leading number, so "12abc"
  // stores 12.
  return t.trimmed().isEmpty() ? QVariant() : QVariant(val(t));
}

void save_estimate(const QSqlDatabase& cn, const QString& project_id, const Estimate& e) {
  QStringList columns = {
      QStringLiteral("fqv_ep_size"),       QStringLiteral("fqv_ep_aptype"),
      QStringLiteral("fqv_ep_apwt"),       QStringLiteral("fqv_ep_tech"),
      QStringLiteral("fqv_ep_lang"),       QStringLiteral("fqv_ep_langwt"),
      QStringLiteral("fqv_ep_convfactor"), QStringLiteral("fqv_ep_vaf"),
      QStringLiteral("fqv_ep_tstpts"),     QStringLiteral("fqv_ep_tools"),
      QStringLiteral("fqv_ep_toolswt"),    QStringLiteral("fqv_ep_productivity"),
      QStringLiteral("fqv_ep_effort"),
  };
  // Each value lines up with the column at the same position; the size is always stored as a
  // number, 0 when blank, unlike the other numeric boxes.
  QVariantList values = {
      val(e.size),
      e.aptype,
      stored_number(e.apwt),
      e.tech,
      e.lang,
      stored_number(e.langwt),
      stored_number(e.convfactor),
      stored_number(e.vaf),
      stored_number(e.tpsize),
      e.tools ? 1 : 0,
      stored_number(e.toolswt),
      stored_number(e.productivity),
      stored_number(e.effort),
  };
  // The ten slot pairs are appended after the fixed columns in both lists, keeping columns and
  // values aligned.
  for (int k = 0; k < kSlots; ++k) {
    columns << QLatin1String(kSlotColumns[k].name) << QLatin1String(kSlotColumns[k].weight);
    // A row's weight is stored as its number even when blank, so it gives 0 rather than null.
    if (k < e.tests.size()) values << e.tests[k].name << val(e.tests[k].weight);
    else values << QVariant() << QVariant();  // a slot without a row stays unused
  }

  // The lookup and the write run in one transaction, which is committed only when neither of them
  // throws.
  db::Transaction tx(cn);
  const QVariant seq = db::scalar(
      cn, QStringLiteral("select seq from tqvep_tstpts where fqv_ep_project_id = ?"), {project_id});
  // With no row yet, the project id becomes the first column and value, and one placeholder is
  // made per column.
  if (seq.isNull()) {
    columns.prepend(QStringLiteral("fqv_ep_project_id"));
    values.prepend(project_id);
    // Three columns, for example, give "?, ?, ?".
    const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + QLatin1Char('?');
    db::run(cn,
            QStringLiteral("insert into tqvep_tstpts (%1) values (%2)").arg(columns.join(u", "), marks),
            values);
  } else {
    // The seq goes last, so it fills the where clause's placeholder after the column placeholders.
    values << seq;
    db::run(cn,
            QStringLiteral("update tqvep_tstpts set %1 = ? where seq = ?").arg(columns.join(u" = ?, ")),
            values);
  }
  tx.commit();
}

bool same_inputs(const Estimate& a, const Estimate& b) {
  // Only inputs are listed, so recomputed results alone never count as a change; test rows are
  // compared field by field, serials included.
  const auto inputs = [](const Estimate& e) {
    return std::tie(e.project_id, e.tech, e.size, e.convfactor, e.aptype, e.apwt, e.lang, e.langwt,
                    e.tools, e.toolswt, e.tests, e.productivity);
  };
  return inputs(a) == inputs(b);
}

}  // namespace stu
