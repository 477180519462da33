#pragma once
// Message boxes and small helpers shared by every screen.
#include <QMessageBox>
#include <QString>
#include <functional>

class QLineEdit;

namespace db {
class Error;
}

namespace ui {

inline const QString kAppTitle = QStringLiteral("Zelqua");
inline const QString kInformation = QStringLiteral("Information");

struct MessageRecord {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

// Tests install a hook that records each box and returns the scripted answer instead of
// running the box modally. Returns the previous hook.
using MessageHook = std::function<QMessageBox::StandardButton(const MessageRecord&)>;
MessageHook set_message_hook(MessageHook hook);

// A modal box with exactly the given title, text, icon and buttons; returns the button pressed.
QMessageBox::StandardButton message(QWidget* parent, const QString& text, const QString& title,
                                    QMessageBox::Icon icon = QMessageBox::NoIcon,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Information icon, OK button.
void info(QWidget* parent, const QString& text, const QString& title = kInformation);

// Question without icon, Yes and No: true when Yes was pressed.
bool ask_yes_no(QWidget* parent, const QString& text, const QString& title = kAppTitle);

// A database error the way every screen shows it: the driver's text, OK, no icon, titled
// with the application title.
void show_error(QWidget* parent, const db::Error& e);

// Ends the program at once with the exit code; tests replace it.
std::function<void(int code)>& end_program();

// Said once in a run when a database can only be read.
inline const QString kReadOnlyFolder = QStringLiteral(
    "Zelqua cannot write to its program folder. You can look at the data, but nothing can be saved.");

// Installs how the screens report a database that cannot be opened: the message in a box, and
// for the main database the end of the program; and the note, once in a run, that the
// databases can only be read.
void install_open_failure_handler();

// Twips (1440 to the inch) in pixels of the widget's logical DPI.
int twips(const QWidget* w, int twips);

// Selects a text box's text from the start over the length of its trimmed text.
void select_trimmed(QLineEdit* box);

}  // namespace ui
