#pragma once
// The open-estimation dialog: lists every project; OK opens the STU estimation screen on the
// chosen project.
#include "gui/screen.h"

class QGroupBox;
class QListView;

namespace gui {
class SqlListModel;
}
class QPushButton;

class Frm_estimationdialog : public gui::Screen {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Open / Copy a Project Estimation");

  explicit Frm_estimationdialog(QWidget* parent = nullptr);
  ~Frm_estimationdialog() override;

  void cmdok_Click();
  void cmdcancel_Click();

  QGroupBox* Frame2;
  QListView* List1;  // every project name, read as the list scrolls
  QPushButton *cmdok, *cmdcancel;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  gui::SqlListModel* names_;
  bool placed_ = false;
};
