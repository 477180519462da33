/*
 * Holds the fixed table of estimation techniques and a lookup by name over it. The list is built
 * on the first call as a function-local static, so the returned reference, and any pointer that
 * technique returns, stay valid until the program ends.
 */
#include "estimation/techniques.h"

namespace estimation {

const QList<Technique>& techniques() {
  using P = Params;
  // Each entry gives the name, the summary kind, the results SQL (for LastResult only), the copy
  // tables and the report. The report fields are, in order: file, tables, reports_db, sub,
  // sub_tables, params and summary_figures.
  static const QList<Technique> t = {
      {"TP", Summary::None, {}, {}, {}},
      {"Function Points", Summary::LastResult,
       "select ProjectId, T_AdjFP, PerDays from Report_FP order by seq",
       {"tqvep_component", "tqvep_VAF", "Report_FP"},
       {"rpt_fpa.rpt", 1, false, {}, 0, P::CompanyProject}},
      {"Object Points", Summary::LastResult,
       "select projectid, TotalObjectPoints, EffortPerMonth from Report_ObjectPoints "
       "order by seq",
       {"Tqvep_Obj"},
       {"rpt_obj.rpt", 1, false, {}, 0, P::CompanyProject}},
      {"Use Case Points", Summary::LastResult,
       "select Project_Id, AUCP, Effort_Req from Report_UseCase order by seq",
       {"tqvep_usecase_list", "tqvep_tf", "tqvep_ef", "Report_UseCase"},
       {"rpt_ucp.rpt", 1, false, {}, 0, P::CompanyProject}},
      {"Task Based Estimation", Summary::TaskSum, {}, {"Tqvep_task_values"},
       {"rpt_task.rpt", 2, false, "task_summary", 2, P::CompanyProject}},
      {"LOC", Summary::Loc, {}, {"Tqvep_loc"},
       {"rpt_loc.rpt", 2, false, "Project Summary", 1, P::CompanyProject, true}},
      {"COCOMO-I", Summary::Cocomo, {}, {"Tqvep_cocomo1"},
       {"rpt_cocomo.rpt", 1, false, {}, 0, P::CompanyProject, true}},
      {"FPAII", Summary::MkII, {}, {"tqvep_fpamk2", "Report_fpa2", "tqvep_tcaf"},
       {"rpt_fpa2.rpt", 3, false, {}, 0, P::ProjectCompany}},
      {"SSU", Summary::Ssu, {}, {},
       {"rpt_ssu_estimate.rpt", 1, false, "ssu_summary", 0, P::CompanyProject}},
  };
  return t;
}

// Linear, case-sensitive comparison; the first entry with that name is returned.
const Technique* technique(const QString& name) {
  for (const Technique& t : techniques())
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace estimation
