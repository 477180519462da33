#pragma once
// The GUI test kit: the real program on a temporary program folder with fresh databases,
// screens opened through the frame's own actions, and every message box recorded and answered.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <deque>
#include <memory>
#include <vector>

#include "data/server.h"
#include "gui/ui.h"
#include "shell/MDI_TimeSheet.h"

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace testkit {

// Creates fresh kelvash.db and kvsreps.db from the schema in `folder`.
void create_databases(const QString& folder);

// True in the server run: the databases live on the test cluster (ZELQUA_TEST_SERVER names its
// servername.cfg), every test on its own pair copied from the cluster's template databases.
bool on_server();
// The test cluster's settings (server run only).
db::ServerSettings test_server();

// A test of what only the SQLite files do.
#define SQLITE_ONLY()                                                   \
  do {                                                                  \
    if (testkit::on_server()) GTEST_SKIP() << "SQLite files only";      \
  } while (0)
#define SERVER_ONLY()                                                   \
  do {                                                                  \
    if (!testkit::on_server()) GTEST_SKIP() << "team server only";      \
  } while (0)

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program as main() does: frame, load, activation, start screen.
  MDI_TimeSheet* start();
  MDI_TimeSheet* frame() const { return frame_; }

  // Runs a statement on the main (or reports) database of the test's program folder.
  QSqlQuery sql(const QString& statement, const QVariantList& params = {});
  QSqlQuery reports_sql(const QString& statement, const QVariantList& params = {});
  // First column of the first row, or null.
  QVariant value(const QString& statement, const QVariantList& params = {});
  int count(const QString& table);

  // Triggers a frame action (menu item or toolbar button) by objectName and returns the
  // screen registered under `screen_key` once it is open.
  void trigger(const QString& action_name);
  QWidget* open(const QString& action_name, const QString& screen_key);

  template <class T>
  T* child(QWidget* screen, const QString& name) {
    T* w = screen->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
    return w;
  }

  // Gives a control the focus as a user's Tab would (its focus-in handlers run).
  void focus(QWidget* w);
  // Types into a control (keys go through its key filter).
  void type(QWidget* w, const QString& text);
  // Replaces a line edit's text through the keyboard.
  void retype(QLineEdit* w, const QString& text);

  // Message boxes: the answers to press, in order; unscripted boxes get OK (or Yes).
  void answer(QMessageBox::StandardButton b) { answers_.push_back(b); }
  const std::vector<ui::MessageRecord>& boxes() const { return boxes_; }
  std::vector<QString> box_texts() const;
  void clear_boxes() { boxes_.clear(); }

  QString folder() const { return dir_->path(); }
  // The test's databases on the server (server run).
  const db::ServerDatabases& server_databases() const { return names_; }
  bool program_ended() const { return ended_; }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QSqlDatabase main_, reports_;
  db::ServerDatabases names_;
  MDI_TimeSheet* frame_ = nullptr;
  std::deque<QMessageBox::StandardButton> answers_;
  std::vector<ui::MessageRecord> boxes_;
  ui::MessageHook old_hook_;
  bool ended_ = false;
};

}  // namespace testkit
