#pragma once
// The about box: program name and version, the maker, and the company the program is used by.
#include <QDialog>

class QLabel;
class QPushButton;
class Timeconnectionclass;

class Frm_About : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_About(QWidget* parent = nullptr);
  ~Frm_About() override;

  // "Version major.minor.revision" of a version number such as "1.0.0".
  static QString version_text(const QString& version);
  // The maker's web address behind the link (zelqua.ini [about] web_address).
  static QString web_address();

  QLabel *lblMaker, *lblOwnership, *lblMotto, *imgProduct;
  QLabel *lblProductName, *lbl_about, *lblWeb, *Label3, *Label4, *Label5;
  QPushButton* Command1;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Form_Load();
  void lblWeb_Click();
  Timeconnectionclass* conn;
};
