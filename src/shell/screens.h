#pragma once
// Screens are created by key (their class name) through factories that each subsystem
// registers at start-up, so that a screen can open another without depending on its library.
#include <QString>
#include <QWidget>
#include <functional>

#include "gui/report_request.h"

namespace screens {

using Factory = std::function<QWidget*()>;

void register_screen(const QString& key, Factory factory);
bool is_registered(const QString& key);
QWidget* create(const QString& key);

// Opens the screen `key` in the main frame: brings an open one to the front, otherwise creates
// it (its constructor is its load) and shows it maximised. Returns the screen, or nullptr.
QWidget* open(const QString& key);
// The open screen `key`, or nullptr.
QWidget* find(const QString& key);

// Opens the report viewer screen (or brings it to the front) and hands it the request.
void show_report(const gui::ReportRequest& request);

template <class T>
T* open_as(const QString& key) { return qobject_cast<T*>(open(key)); }

// Screens that are shown normal size rather than maximised set this property to true.
inline constexpr const char* kFixedSize = "zelqua_fixed_size";
// A fixed-size screen that places its own window when it is shown sets this to true; the
// frame then leaves the window where the screen put it instead of centring it.
inline constexpr const char* kPlaced = "zelqua_placed";

}  // namespace screens
