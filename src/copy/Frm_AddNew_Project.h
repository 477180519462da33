/*
 * Declares a screen for that copy. The target is picked in txt_new_prjname, filled from targets_,
 * and the source in cmb_ext_prjname, filled from sources_. with_project_row gives one chosen
 * project's row to a callback. OK and Cancel end the screen.
 */
#pragma once
// Copies the estimate of an existing project into a registered project that has none yet.
#include <QWidget>
#include <functional>

#include "gui/screen.h"

class QComboBox;

namespace gui {
class SqlListModel;
}
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQuery;
class QTabWidget;

class Frm_AddNew_Project : public gui::Screen {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Copy from an existing Estimate");

  explicit Frm_AddNew_Project(QWidget* parent = nullptr);
  ~Frm_AddNew_Project() override;

  // Handlers, named after control and event.
  void Form_Activate();
  void SSTab_New_Click();
  void txt_new_prjname_Click();
  void cmb_ext_prjname_Click();
  void cmd_ext_ok_Click();
  void cmd_ext_cancel_Click();

  QTabWidget* SSTab_New;
  QGroupBox *Frame1, *Frame2;
  QComboBox *txt_new_prjname, *cmb_ext_prjname;
  QComboBox *cmb_cprjin, *cmb_cPM, *cmb_cGL;
  QLineEdit *txt_new_prjid, *cmb_ext_tech, *Txt_ext_prjid, *cmb_ext_prjtype;
  QDateEdit *DTPicker3, *DTPicker4, *DTPicker5, *DTPicker6;
  QPushButton *cmd_ext_ok, *cmd_ext_cancel;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void reload_targets();
  void refill_sources();
  // The callback receives a const query already on the chosen project's row, so it can read values
  // but cannot step the query to another row.
  void with_project_row(const QComboBox* list, const std::function<void(const QSqlQuery&)>& show);
  void fill_leaders();

  // Held by reference, so the connection object must outlive this screen.
  Timeconnectionclass& conn_;
  gui::SqlListModel* targets_;  // txt_new_prjname
  gui::SqlListModel* sources_;  // cmb_ext_prjname
};
