#pragma once
// The flat button look with a thin sunken edge, used by the login window and the open dialog.
class QWidget;

// Gives every command button (QPushButton) of `screen` the flat look, in the screen's order.
void flatten_buttons(QWidget* screen);

// Gives one control the flat look: a button is drawn flat inside a thin sunken edge, a framed
// control loses its border and gets the thin sunken edge. Calling it again changes nothing;
// other controls are left alone.
void flatten_button(QWidget* control);
