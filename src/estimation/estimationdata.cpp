#include "estimation/estimationdata.h"

#include <QSqlQuery>
#include <map>
#include <optional>
#include <vector>

#include "common/numbers.h"
#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "estimation/fpa2_summary.h"
#include "estimation/techniques.h"

namespace {

using estimation::Summary;
using summary::Statement;

double round2(double v) { return numbers::round_half_even(v, 2); }

struct Project {
  qint64 seq;
  QVariant id, name, tech, equi_fp, estime;
};

}  // namespace

void estimationdata(const QSqlDatabase& main, const QSqlDatabase& reports) {
  db::Transaction main_work(main);
  db::Transaction report_work(reports);

  db::run(reports, QStringLiteral("delete from Report_EstimationData"));
  Statement add_line(reports, QStringLiteral("insert into Report_EstimationData (fqvep_prjid, "
                                             "fqvep_prjname, fqvep_tech, fqv_ep_equi_fp, "
                                             "fqvep_size, fqvep_pd) values (?, ?, ?, ?, ?, ?)"));
  Statement set_estime(main,
                       QStringLiteral("update project set fqv_ep_estime = ? where seq = ?"));
  // Each result table's statement, prepared once.
  std::map<const estimation::Technique*, Statement> results;
  for (const estimation::Technique& t : estimation::techniques())
    if (t.summary == Summary::LastResult) results.try_emplace(&t, main, t.results_sql);
  Statement tasks(main, QStringLiteral("select fqv_ep_average from tqvep_task_values where "
                                       "fqv_ep_project_id = ? order by seq"));
  Statement productivity(main, QStringLiteral("select fqv_ep_productivity from project where "
                                              "fqv_ep_project_id = ? order by seq limit 1"));
  Statement loc(main, QStringLiteral("select fqv_ep_exp_loc from Tqvep_loc where Projid = ? "
                                     "order by seq"));
  Statement cocomo(main, QStringLiteral("select fqv_ep_effort, fqv_ep_loc from Tqvep_cocomo1 "
                                        "where fqv_ep_prjno = ? order by seq limit 1"));
  Statement mk2(main, QStringLiteral("select fqv_ep_fpi, fqv_ep_pd from Report_fpa2 where "
                                     "fqv_ep_projid = ? order by seq limit 1"));
  Statement ssu(main, QStringLiteral("select ssu_size from ssu_summary where ssu_prjname = ? "
                                     "order by seq"));

  Fpa2Summarizer fpa2(main);

  // The projects are read first; their estimates are written while the summary is built.
  std::vector<Project> projects;
  {
    QSqlQuery q = db::run(main, QStringLiteral("select seq, fqv_ep_project_id, "
                                               "fqv_ep_project_name, fqv_et_est_tech, "
                                               "fqv_ep_equi_fp, fqv_ep_estime from project "
                                               "order by seq"));
    while (q.next())
      projects.push_back({q.value(0).toLongLong(), q.value(1), q.value(2), q.value(3), q.value(4),
                          q.value(5)});
  }

  for (const Project& p : projects) {
    const estimation::Technique* tech = estimation::technique(p.tech.toString());
    QVariant size, effort;
    std::optional<double> estime;

    switch (tech ? tech->summary : Summary::None) {
      case Summary::None:
        break;
      case Summary::LastResult: {
        // The last row wins; a missing effort there leaves the project's estimate alone.
        QSqlQuery& q = results.at(tech).run({p.id});
        while (q.next()) {
          size = q.value(0);
          effort = q.value(1);
        }
        if (!effort.isNull()) estime = round2(numbers::value(effort));
        break;
      }
      case Summary::TaskSum: {
        double sum = 0;
        QSqlQuery& q = tasks.run({p.id});
        while (q.next()) sum += numbers::value(q.value(0));
        effort = sum;
        estime = sum;
        break;
      }
      case Summary::Loc: {
        QSqlQuery& pq = productivity.run({p.id});
        const QVariant prod = pq.next() ? pq.value(0) : QVariant();
        const bool counts = !prod.isNull() && numbers::value(prod) > 0;
        float lines = 0;
        QSqlQuery& q = loc.run({p.id});
        while (q.next()) lines = static_cast<float>(double(lines) + numbers::value(q.value(0)));
        size = widen(lines);
        if (counts) {
          const double pd = round2(double(static_cast<float>(double(lines) / numbers::value(prod))));
          effort = pd;
          estime = pd;
        } else {
          effort = 0.0;
        }
        break;
      }
      case Summary::Cocomo: {
        size = 0.0;
        effort = 0.0;
        QSqlQuery& q = cocomo.run({p.id});
        if (q.next()) {
          size = q.value(1);
          if (q.value(0).isNull()) {
            effort = QVariant();
          } else {
            effort = round2(numbers::value(q.value(0)));
            estime = effort.toDouble();
          }
        }
        break;
      }
      case Summary::MkII: {
        fpa2(p.id.toString());
        QSqlQuery& q = mk2.run({p.id});
        if (q.next()) {
          size = q.value(0);
          effort = round2(numbers::value(q.value(1)));
          estime = effort.toDouble();
        }
        break;
      }
      case Summary::Ssu: {
        QSqlQuery& q = ssu.run({p.name});
        while (q.next()) {
          size = q.value(0);
          effort = p.estime;
        }
        break;
      }
    }

    if (estime) set_estime.run({*estime, p.seq});
    add_line.run({p.id, p.name, p.tech, p.equi_fp, size, effort});
  }

  main_work.commit();
  report_work.commit();
}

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
