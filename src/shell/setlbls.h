#pragma once
// Replaces a screen's designed captions, tooltips and title from kvs_labels.
#include <QString>

class QWidget;

// `screen` is the screen whose controls are relabelled; `key` names it (e.g. "admin").
//
// Looked up per control, in the screen's own order of controls, then the screen's title:
//   QLabel, QPushButton, QGroupBox, menu items (separators as "-")  -> caption
//   QLineEdit, QComboBox, QTreeView/QTreeWidget                      -> tooltip
//   QTabWidget                                                       -> each tab's caption
//   anything else                                                    -> nothing
// A QListWidget is a list box (nothing) unless it stands in for a list view; such a list sets
// the property kListView to true before relabelling.
void relabel_screen(QWidget* screen, const QString& key);

namespace setlbls {
inline constexpr const char* kListView = "zelqua_list_view";
}  // namespace setlbls
