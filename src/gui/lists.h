#pragma once
// Filling the screens' lists from the data layer.
#include <QStringList>
#include <functional>

#include "gui/sql_list_model.h"

class QAbstractItemView;
class QComboBox;
class QListWidget;
class QWidget;

namespace lists {

// Replaces the entries with those `source` returns. A database error is shown and leaves the
// entries as they were; returns false then.
bool fill(QComboBox* box, const std::function<QStringList()>& source);
bool fill(QListWidget* list, const std::function<QStringList()>& source);

// Runs `query` in `model`. A database error is shown over `screen` and leaves the list
// empty; returns false then.
bool fill(QWidget* screen, gui::SqlListModel* model, gui::SqlListModel::Query query);

// Makes `box` show `model`, reading rows as its list scrolls. The box sizes itself without
// reading every entry. Typing in an editable box offers the entries that begin with the typed
// text, read by `completions` (a statement with one bound LIKE pattern, escaped with '\');
// the typed text stays as typed unless one of them is chosen.
// The statement is made for the connection as the box is typed into (the engines' LIKE differ).
using Completions = QString (*)(const QSqlDatabase& cn);
void use_model(QComboBox* box, gui::SqlListModel* model, Completions completions = nullptr);

// Ctrl+End (and End) in `view` go to the list's real last row: every page not read yet is read
// first. Other keys read pages as the view scrolls.
void end_reads_all(QAbstractItemView* view);

}  // namespace lists
