#pragma once
// Copying a project's estimate: the estimate columns of `project` and the detail tables of
// its size-estimation technique. Plain functions over an open main-database connection; they
// throw db::Error and leave transactions to the caller.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace techcopy {

// The estimate and costing columns of `project` that a copy carries over, in copy order.
const QStringList& estimate_columns();

// The tables copied for a technique, in copy order; empty for any other technique ("TP").
// The technique text is compared exactly.
QStringList tables_for(const QString& technique);

// Appends the source's rows of every table of the technique for the target. Rows the target
// already has stay; a source without rows in a table appends none there.
void copy_technique(const QSqlDatabase& cn, const QString& technique, const QString& source_id,
                    const QString& target_id);

// Appends the source's rows of one technique table for the target.
void copy_table(const QSqlDatabase& cn, const QString& table, const QString& source_id,
                const QString& target_id);

// Copies the estimate columns of the project row `source_seq` into the row `target_seq`.
void copy_estimate_columns(const QSqlDatabase& cn, qint64 source_seq, qint64 target_seq);

// Three-point mean (optimistic + 4 × most likely + pessimistic) / 6, rounded to a whole number
// with halves to the even neighbour. Missing values and values that are not numbers count 0.
double task_average(const QVariant& optimistic, const QVariant& mostlikely,
                    const QVariant& pessimistic);

}  // namespace techcopy
