#pragma once
// The STU screen's reads of the shared and reference tables. Each takes an open connection to
// the main database and throws db::Error.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace stu {

QStringList application_types(const QSqlDatabase& cn);
QStringList languages(const QSqlDatabase& cn);

struct ProjectRow {
  QString id, tech;
  QVariant size;
};
// The first project of that name.
std::optional<ProjectRow> project_by_name(const QSqlDatabase& cn, const QString& name);
// The name of the project with that id, or an empty text.
QString project_name(const QSqlDatabase& cn, const QString& id);

// The weight of an application type, of a language, or of the test type "Tools"; no value
// when the entry is missing.
enum class Weight { ApplicationType, Language, Tools };
std::optional<QVariant> weight(const QSqlDatabase& cn, Weight which, const QString& entry);

}  // namespace stu
