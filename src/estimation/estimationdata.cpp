#include "estimation/estimationdata.h"

#include <QSqlQuery>
#include <optional>
#include <vector>

#include "common/numbers.h"
#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "estimation/fpa2_summary.h"

namespace {

using summary::Statement;

double round2(double v) { return numbers::round_half_even(v, 2); }

struct Project {
  qint64 rowid;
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
                       QStringLiteral("update project set fqv_ep_estime = ? where rowid = ?"));
  Statement object_points(main, QStringLiteral("select TotalObjectPoints, EffortPerMonth from "
                                               "Report_ObjectPoints where projectid = ? order by rowid"));
  Statement function_points(
      main, QStringLiteral("select T_AdjFP, PerDays from Report_FP where ProjectId = ? order by rowid"));
  Statement tasks(main, QStringLiteral("select fqv_ep_average from tqvep_task_values where "
                                       "fqv_ep_project_id = ? order by rowid"));
  Statement use_cases(main, QStringLiteral("select AUCP, Effort_Req from Report_UseCase where "
                                           "Project_Id = ? order by rowid"));
  Statement productivity(main, QStringLiteral("select fqv_ep_productivity from project where "
                                              "fqv_ep_project_id = ? order by rowid limit 1"));
  Statement loc(main, QStringLiteral("select fqv_ep_exp_loc from Tqvep_loc where Projid = ? "
                                     "order by rowid"));
  Statement cocomo(main, QStringLiteral("select fqv_ep_effort, fqv_ep_loc from Tqvep_cocomo1 "
                                        "where fqv_ep_prjno = ? order by rowid limit 1"));
  Statement mk2(main, QStringLiteral("select fqv_ep_fpi, fqv_ep_pd from Report_fpa2 where "
                                     "fqv_ep_projid = ? order by rowid limit 1"));
  Statement ssu(main, QStringLiteral("select ssu_size from ssu_summary where ssu_prjname = ? "
                                     "order by rowid"));

  Fpa2Summarizer fpa2(main);

  // The projects are read first; their estimates are written while the summary is built.
  std::vector<Project> projects;
  {
    QSqlQuery q = db::run(main, QStringLiteral("select rowid, fqv_ep_project_id, "
                                               "fqv_ep_project_name, fqv_et_est_tech, "
                                               "fqv_ep_equi_fp, fqv_ep_estime from project "
                                               "order by rowid"));
    while (q.next())
      projects.push_back({q.value(0).toLongLong(), q.value(1), q.value(2), q.value(3), q.value(4),
                          q.value(5)});
  }

  for (const Project& p : projects) {
    const QString tech = p.tech.toString();
    QVariant size, effort;
    std::optional<double> estime;

    // Result tables with one size and one effort per row: the last row wins. A missing
    // effort there leaves the project's estimate alone.
    auto last_result = [&](Statement& st) {
      QSqlQuery& q = st.run({p.id});
      while (q.next()) {
        size = q.value(0);
        effort = q.value(1);
      }
      if (!effort.isNull()) estime = round2(numbers::value(effort));
    };

    if (tech == QLatin1String("Object Points")) {
      last_result(object_points);
    } else if (tech == QLatin1String("Function Points")) {
      last_result(function_points);
    } else if (tech == QLatin1String("Use Case Points")) {
      last_result(use_cases);
    } else if (tech == QLatin1String("Task Based Estimation")) {
      double sum = 0;
      QSqlQuery& q = tasks.run({p.id});
      while (q.next()) sum += numbers::value(q.value(0));
      effort = sum;
      estime = sum;
    } else if (tech == QLatin1String("LOC")) {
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
    } else if (tech == QLatin1String("COCOMO-I")) {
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
    } else if (tech == QLatin1String("FPAII")) {
      fpa2(p.id.toString());
      QSqlQuery& q = mk2.run({p.id});
      if (q.next()) {
        size = q.value(0);
        effort = round2(numbers::value(q.value(1)));
        estime = effort.toDouble();
      }
    } else if (tech == QLatin1String("SSU")) {
      QSqlQuery& q = ssu.run({p.name});
      while (q.next()) {
        size = q.value(0);
        effort = p.estime;
      }
    }

    if (estime) set_estime.run({*estime, p.rowid});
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
