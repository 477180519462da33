/*
 * Rebuilds Report_EstimationData and each project's stored estimate from the technique tables. One
 * transaction is held on each database. Every project is read in seq order, and its technique and
 * its key are found (its name for SSU, otherwise its id). Each technique's tables are then scanned
 * once, and their rows are folded into a Found per key. Next the report table is emptied, one line
 * per project is written in batches, and each estimate that differs from the computed one is
 * updated. An exception leaves both transactions to roll back in their destructors.
 */
#include "estimation/estimationdata.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/numbers.h"
#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "estimation/fpa2_summary.h"
#include "estimation/techniques.h"

// Each technique table is read once, in stored order, and its rows are added up per project in
// memory; the summary lines then go in by batches.

namespace {
using estimation::Summary;
using estimation::Technique;

double round2(double v) { return numbers::round_half_even(v, 2); }

// A project id or name as the tables' case-blind columns compare it: ASCII letters folded.
struct Key {
  QString text;
};
char16_t fold(QChar c) {
  const char16_t u = c.unicode();
  // Only A–Z are folded, so "Proj-A" equals "proj-a" but "É" and "é" stay different.
  return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
}
struct KeyHash {
  size_t operator()(const Key& k) const {
    // FNV-1a over the folded characters, so keys that compare equal hash equal, as unordered_map
    // requires.
    size_t h = 14695981039346656037ull;
    for (QChar c : k.text) h = (h ^ fold(c)) * 1099511628211ull;
    return h;
  }
};
bool operator==(const Key& a, const Key& b) {
  if (a.text.size() != b.text.size()) return false;
  for (qsizetype i = 0; i < a.text.size(); ++i)
    if (fold(a.text[i]) != fold(b.text[i])) return false;
  return true;
}
// A missing value matches nothing.
std::optional<Key> key(const QVariant& v) {
  // Only text values are keys: a number stored in a key column matches nothing.
  if (v.isNull() || v.typeId() != QMetaType::QString) return std::nullopt;
  return Key{v.toString()};
}

// What a project's rows in its technique's tables come to.
struct Found {
  bool any = false;
  QVariant size, effort;  // the last row's (the first for COCOMO-I)
  double sum = 0;         // task averages
  float lines = 0;        // expected lines, added in 32 bits
  // Set at the first row with the id even when that row's productivity is null, so later rows
  // cannot replace it.
  bool has_prod = false;
  QVariant prod;  // productivity of the first project row with the id
  fpa2::Counts counts;
  std::optional<double> tcaf;
};
using Founds = std::unordered_map<Key, Found, KeyHash>;

struct Project {
  qint64 seq;
  QVariant id, name, tech, equi_fp, estime, prod;
  const Technique* technique;
  Summary kind;
  // Points into an unordered_map held by a std::map node; both keep element addresses across later
  // inserts and rehashes.
  const Found* found;  // null when the id (the name for SSU) matches nothing
};

// Hands every row of `sql` (a key column first) whose key is wanted to `take`.
template <class Take>
void scan(const QSqlDatabase& cn, const QString& sql, Founds& wanted, Take take) {
  // No query is run for a technique none of whose projects has a key.
  if (wanted.empty()) return;
  QSqlQuery q = db::run(cn, sql);
  while (q.next()) {
    const std::optional<Key> k = key(q.value(0));
    if (!k) continue;
    const auto it = wanted.find(*k);
    // Each matching row reaches take in query order, so a key with several rows sees them all.
    if (it != wanted.end()) take(it->second, q);
  }
}

// Summary lines, bound as they come and written kBatch to a statement. Named placeholders
// bind faster than positional ones.
class Lines {
 public:
  explicit Lines(const QSqlDatabase& cn)
      : cn_(cn), names_(placeholders()), full_(prepare(kBatch)) {}
  void add(std::initializer_list<QVariant> line) {
    for (const QVariant& v : line) full_.bindValue(names_[bound_++], v);
    // 100 lines of 6 values fill the statement; it runs, and binding starts over.
    if (bound_ == kBatch * 6) exec(full_);
  }
  void finish() {
    if (bound_ == 0) return;
    // Bound values come back in placeholder order. With 250 lines, two full batches have run, and
    // the first 300 values are rebound to a 50-line statement.
    const QVariantList values = full_.boundValues().mid(0, bound_);
    QSqlQuery rest = prepare(bound_ / 6);
    for (int i = 0; i < bound_; ++i) rest.bindValue(names_[i], values[i]);
    exec(rest);
  }

 private:
  static constexpr int kBatch = 100;
  static QStringList placeholders() {
    QStringList names;
    for (int i = 0; i < kBatch * 6; ++i) names << QStringLiteral(":v%1").arg(i);
    return names;
  }
  QSqlQuery prepare(int rows) {
    QString sql = QStringLiteral(
        "insert into Report_EstimationData (fqvep_prjid, fqvep_prjname, "
        "fqvep_tech, fqv_ep_equi_fp, fqvep_size, fqvep_pd) values ");
    for (int i = 0; i < rows * 6; ++i) {
      // For two rows: "(:v0, :v1, :v2, :v3, :v4, :v5), (:v6, …, :v11)".
      sql += i == 0 ? QStringLiteral("(") : i % 6 ? QStringLiteral(", ") : QStringLiteral("), (");
      sql += names_[i];
    }
    sql += QStringLiteral(")");
    QSqlQuery q(cn_);
    if (!q.prepare(sql)) throw db::Error(q.lastError().text());
    return q;
  }
  void exec(QSqlQuery& q) {
    if (!q.exec()) throw db::Error(q.lastError().text());
    // Reset only after success; a failure throws and aborts the whole rebuild.
    bound_ = 0;
  }
  QSqlDatabase cn_;
  QStringList names_;
  QSqlQuery full_;
  int bound_ = 0;
};

// Whether writing `v` would leave the stored estimate as it is.
bool stored_as(const QVariant& stored, double v) {
  // A stored value of any other type counts as different, so it is rewritten as a double.
  if (stored.typeId() != QMetaType::Double) return false;
  const double s = stored.toDouble();
  // 0.0 and -0.0 compare equal; the sign check still rewrites one with the other.
  return s == v && std::signbit(s) == std::signbit(v);
}

}  // namespace

void estimationdata(const QSqlDatabase& main, const QSqlDatabase& reports) {
  // Main first, then reports; on SQLite each begin waits for the write lock.
  db::Transaction main_work(main);
  db::Transaction report_work(reports);

  std::vector<Project> projects;
  {
    // Report lines and the "last" Mk II project follow this seq order.
    QSqlQuery q = db::run(main, QStringLiteral("select seq, fqv_ep_project_id, "
                                               "fqv_ep_project_name, fqv_et_est_tech, "
                                               "fqv_ep_equi_fp, fqv_ep_estime, "
                                               "fqv_ep_productivity from project order by seq"));
    while (q.next()) {
      Project p{q.value(0).toLongLong(),
                q.value(1),
                q.value(2),
                q.value(3),
                q.value(4),
                q.value(5),
                q.value(6),
                nullptr,
                Summary::None,
                nullptr};
      // An unknown technique text leaves kind None: the project still gets a report line, with
      // null size and effort.
      p.technique = estimation::technique(p.tech.toString());
      if (p.technique) p.kind = p.technique->summary;
      projects.push_back(std::move(p));
    }
  }

  // The rows each technique's projects need, one table of keys per technique.
  std::map<const Technique*, Founds> found;
  for (Project& p : projects) {
    if (p.kind == Summary::None) continue;
    const std::optional<Key> k = key(p.kind == Summary::Ssu ? p.name : p.id);
    // Project rows whose keys match ignoring case share one Found under the same technique, and so
    // get the same totals.
    if (k) p.found = &found[p.technique][*k];
  }

  // Productivity comes from the first project row with the id, whatever its technique.
  std::vector<Founds*> with_prod;
  // Only LOC and Mk II results use productivity.
  for (auto& [t, f] : found)
    if (t->summary == Summary::Loc || t->summary == Summary::MkII) with_prod.push_back(&f);
  if (!with_prod.empty())
    for (const Project& p : projects) {
      const std::optional<Key> k = key(p.id);
      if (!k) continue;
      for (Founds* f : with_prod) {
        const auto it = f->find(*k);
        // Every project row counts, whatever its technique; with rows A(prod 20) then a(prod 30),
        // key "A" takes 20.
        if (it != f->end() && !it->second.has_prod) {
          it->second.has_prod = true;
          it->second.prod = p.prod;
        }
      }
    }

  for (auto& [t, f] : found) {
    switch (t->summary) {
      case Summary::None:
        break;
      case Summary::LastResult:
        // Each row overwrites the last, so the last row in the query's order wins.
        scan(main, t->results_sql, f, [](Found& r, const QSqlQuery& q) {
          r.size = q.value(1);
          r.effort = q.value(2);
        });
        break;
      case Summary::TaskSum:
        scan(main,
             QStringLiteral("select fqv_ep_project_id, fqv_ep_average from tqvep_task_values "
                            "order by seq"),
             f, [](Found& r, const QSqlQuery& q) { r.sum += numbers::value(q.value(1)); });
        break;
      case Summary::Loc:
        scan(main, QStringLiteral("select Projid, fqv_ep_exp_loc from Tqvep_loc order by seq"), f,
             [](Found& r, const QSqlQuery& q) {
               r.lines = static_cast<float>(double(r.lines) + numbers::value(q.value(1)));
             });
        break;
      case Summary::Cocomo:
        scan(main,
             QStringLiteral("select fqv_ep_prjno, fqv_ep_loc, fqv_ep_effort from "
                            "Tqvep_cocomo1 order by seq"),
             f, [](Found& r, const QSqlQuery& q) {
               // COCOMO-I keeps its first row; later rows for the key are ignored.
               if (r.any) return;
               r.any = true;
               r.size = q.value(1);
               r.effort = q.value(2);
             });
        break;
      case Summary::MkII:
        scan(main,
             QStringLiteral("select fqv_ep_proj_id, %1 from tqvep_fpamk2 order by seq")
                 .arg(fpa2::kTransactionColumns),
             f, [](Found& r, const QSqlQuery& q) { fpa2::add_transaction(r.counts, q, 1); });
        scan(main,
             QStringLiteral("select fqv_ep_projectid, %1 from tqvep_tcaf order by seq")
                 .arg(fpa2::kTcafColumns),
             f, [](Found& r, const QSqlQuery& q) {
               // Only the first TCAF row for a key counts.
               if (!r.tcaf) r.tcaf = fpa2::tcaf(q, 1);
             });
        break;
      case Summary::Ssu:
        scan(main, QStringLiteral("select ssu_prjname, ssu_size from ssu_summary order by seq"),
             f, [](Found& r, const QSqlQuery& q) {
               // Size is the last row's for the name.
               r.any = true;
               r.size = q.value(1);
             });
        break;
    }
  }

  // Runs inside the report transaction, so a failure brings the old lines back.
  db::run(reports, QStringLiteral("delete from Report_EstimationData"));
  Lines lines(reports);
  summary::Statement set_estime(main, QStringLiteral("update project set fqv_ep_estime = ? "
                                                     "where seq = ?"));
  // Report_fpa2 ends with the summary of the last Mk II project, as its own summary leaves it.
  std::optional<std::pair<QVariant, Fpa2Result>> last_mk2;
  // Used for projects whose key matched nothing, so each case reads zero or null values.
  const Found nothing;

  for (const Project& p : projects) {
    const Found& r = p.found ? *p.found : nothing;
    QVariant size, effort;
    std::optional<double> estime;

    switch (p.kind) {
      case Summary::None:
        break;
      case Summary::LastResult:
        // The last row wins; a missing effort there leaves the project's estimate alone.
        size = r.size;
        effort = r.effort;
        if (!effort.isNull()) estime = round2(numbers::value(effort));
        break;
      case Summary::TaskSum:
        effort = r.sum;
        // The estimate becomes the sum even with no task rows: then it is 0.
        estime = r.sum;
        break;
      case Summary::Loc: {
        const bool counts = !r.prod.isNull() && numbers::value(r.prod) > 0;
        size = widen(r.lines);
        if (counts) {
          // Example: 1000 lines at productivity 25 give 40.0 person-days. A null productivity, or
          // one at or below 0, writes effort 0 and leaves the estimate untouched.
          const double pd =
              round2(double(static_cast<float>(double(r.lines) / numbers::value(r.prod))));
          effort = pd;
          estime = pd;
        } else {
          effort = 0.0;
        }
        break;
      }
      case Summary::Cocomo:
        size = 0.0;
        effort = 0.0;
        if (r.any) {
          size = r.size;
          // A first row with a null effort writes a null effort and keeps the stored estimate.
          if (r.effort.isNull()) {
            effort = QVariant();
          } else {
            estime = round2(numbers::value(r.effort));
            effort = *estime;
          }
        }
        break;
      case Summary::MkII: {
        const Fpa2Result mk2 = fpa2::result(r.counts, r.prod, r.tcaf);
        // Recorded for every Mk II project, even one that matched nothing, so the last in seq
        // order is stored after the loop.
        last_mk2.emplace(p.id, mk2);
        if (p.found) {
          size = widen(mk2.fpi);
          estime = round2(mk2.pd);
          effort = *estime;
        }
        break;
      }
      case Summary::Ssu:
        if (r.any) {
          size = r.size;
          // The project's stored estimate is reported as it stands; SSU never writes the estimate.
          effort = p.estime;
        }
        break;
    }

    // Written only when it changes, so unchanged estimates cause no update.
    if (estime && !stored_as(p.estime, *estime)) set_estime.run({*estime, p.seq});
    lines.add({p.id, p.name, p.tech, p.equi_fp, size, effort});
  }
  // Writes the lines left over from the last partial batch.
  lines.finish();
  if (last_mk2) fpa2::store(main, last_mk2->first, last_mk2->second);

  // Main commits before reports; each commit can throw on its own.
  main_work.commit();
  report_work.commit();
}

// Both connections are opened when closed; the reports connection is closed whether the rebuild
// succeeds or throws, and main stays open.
void estimationdata(Timeconnectionclass& main, AccessClass& reports) {
  main.open_if_closed();
  reports.open_if_closed();
  try {
    estimationdata(main.cn(), reports.acn());
  } catch (...) {
    reports.close();
    throw;
  }
  reports.close();
}
