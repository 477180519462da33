#pragma once
// The main frame: menus, toolbar, status bar and the child windows of every working screen.
#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class Timeconnectionclass;

class MDI_TimeSheet : public QMainWindow {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Deruvode Revu Vaver");

  explicit MDI_TimeSheet(QWidget* parent = nullptr);
  ~MDI_TimeSheet() override;

  // The one frame of the program (nullptr before it is created).
  static MDI_TimeSheet* instance();

  // Frame load: show, open the frame's connection, relabel with "MDI".
  void Form_Load();

  QWidget* open_screen(const QString& key);
  QWidget* find_screen(const QString& key) const;
  QMdiArea* mdi() const { return mdiArea; }
  // The status text panel (first panel).
  QString status_text() const;

  // Named menus and items, also as objectName.
  QMenu *mnuFile, *mnu_estimation, *mnu_tools, *mnuReport, *mnuWindow, *mnuHelp;
  QAction *mnuFileAdminstrator, *mnutest, *mnucost, *msnusch, *mnuFileExit;
  QAction *mnu_companydetails, *msnucostitems, *mnuhols, *mnuestreps;
  QAction *mnuHelpContents, *mnuHelpAbout, *mnu_pay;
  QToolBar* tbToolBar;
  QLabel *sbStatus, *sbDate, *sbTime;

  // Toolbar dispatch by button key; keys without an action do nothing.
  void tbToolBar_ButtonClick(const QString& key);
  void mnuHelpContents_Click();
  void mnu_pay_Click();
  // Ends the program at once; tests replace it.
  static std::function<void()>& end_program();

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build_menus();
  void build_toolbar();
  void build_status_bar();
  void update_title();
  void tick();
  void Form_Activate();

  QMdiArea* mdiArea;
  QTimer* clock;
  Timeconnectionclass* conn;
  QHash<QString, QPointer<QMdiSubWindow>> open_;
};
