#pragma once
// The statements behind the screens' project lists, each complete with its order, so that a
// list can read them a page at a time.
#include <QSqlDatabase>
#include <QString>

namespace db {

// The order in which rows were stored, as ORDER BY text.
QString insertion_order();

}  // namespace db

namespace project_lists {

// Every column of every project, by name (ties in the order stored).
QString rows_by_name();
// Every project id, in the order stored.
QString ids();
// The project ids that match one bound LIKE pattern (escaped with '\'), in the order stored.
QString ids_starting_with(const QSqlDatabase& cn);
// Every project name, in the order stored.
QString names();
// Every project name, sorted ignoring letter case (ties in the order stored).
QString names_ignoring_case();
// Each name once, where it first occurs, in the order stored; `with_null` keeps a missing name.
QString distinct_names(bool with_null);

// Name and row of each project whose estimate is missing or reads as 0, in the order stored.
QString without_estimate(const QSqlDatabase& cn);
// Name and first row of each name (letter case ignored) with the technique bound first, leaving
// out a name equal (exactly) to the text bound second and missing names; sorted ignoring letter
// case. The technique is bound again third.
QString names_of_technique(const QSqlDatabase& cn);

}  // namespace project_lists
