#pragma once
// Registering and changing projects on the projects page.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace projects {

// A person chosen in one of the page's hidden lists.
struct NameChoice {
  bool chosen = false;   // an entry is selected
  QString name;          // the selected entry
  QStringList entries;   // every entry of the list
};

struct ProjectEntry {
  QString id, name, type;
  QDate start, end;
  double estime = 0;
  NameChoice incharge, gl, pm;
};

// Registers the project with the technique "TP" when its id is new; otherwise changes the
// stored project's name, type, dates and hours, keeping its technique. A leader, manager or
// group leader is written only when one is chosen, and never over a stored name that the list
// does not hold. One transaction; throws db::Error.
void save_project(const QSqlDatabase& cn, const ProjectEntry& p);

}  // namespace projects
