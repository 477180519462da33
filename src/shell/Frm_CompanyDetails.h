#pragma once
// Company details: the name and address of the company that uses the program (one row).
#include "gui/screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Frm_CompanyDetails : public gui::Screen {
  Q_OBJECT
 public:
  explicit Frm_CompanyDetails(QWidget* parent = nullptr);
  ~Frm_CompanyDetails() override;

  QGroupBox* Frame1;
  QLabel *Label1, *Label2;
  QLineEdit* txt_companyname;
  QPlainTextEdit* RTB_Address;
  QPushButton *cmd_csave, *cmd_ccancel;

  void cmd_csave_Click();
  void cmd_ccancel_Click();

 private:
  void Form_Load();
  Timeconnectionclass* conn;
};
