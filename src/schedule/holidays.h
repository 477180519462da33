#pragma once
// The holiday calendar: days on which no project work is scheduled are added, and deleted by
// an administrator.
#include "gui/screen.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class holidays : public gui::Screen {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Maintain Holidays");

  explicit holidays(QWidget* parent = nullptr);

  // Handlers, named after control and event.
  void savematl_Click();
  void matlist1_Click();
  void matlcancel_Click();
  void refill_list();

  QGroupBox* Frame1;
  QLabel *Label1, *Label3;
  QDateEdit* dt_hols;
  QPushButton *savematl, *matlcancel;
  QTreeWidget* matlist1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
