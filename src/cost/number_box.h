#pragma once
// The number fields of the cost screens: backspace, the digits and one decimal point are typed,
// every other key is dropped silently, and a paste is taken only when the field then holds
// digits with at most one point.
class QEvent;
class QLineEdit;

namespace cost {

// Makes `box` a number field; the screen's event filter passes its key presses to filter_key.
void make_number_box(QLineEdit* box);
// True when the key press is dropped.
bool filter_key(QLineEdit* box, QEvent* key_press);

}  // namespace cost
