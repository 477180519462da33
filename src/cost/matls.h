#pragma once
// The catalogue of cost items: items are added, their unit cost changed, and deleted by an
// administrator.
#include "gui/screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class matls : public gui::Screen {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Maintain Cost Items");

  explicit matls(QWidget* parent = nullptr);

  // Handlers, named after control and event.
  void savematl_Click();
  void matlist1_DblClick();
  void matlcancel_Click();
  void list_costitems();

  QGroupBox* Frame1;
  QLabel *Label1, *Label2, *Label3;
  QLineEdit *cmb_matdesc, *matrate;
  QPushButton *savematl, *matlcancel;
  QTreeWidget* matlist1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void clear_fields();
};
