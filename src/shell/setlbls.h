#pragma once
// Replaces a screen's designed captions, tooltips and title from kvs_labels.
#include <QString>

class QWidget;

// `screen` is the screen whose controls are relabelled; `key` names it (e.g. "admin").
void relabel_screen(QWidget* screen, const QString& key);
