#pragma once
// The main frame: menus, toolbar, status bar and the child windows of every working screen.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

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
  // The frame title while no child window is maximised (the relabelled "Deruvode Revu Vaver").
  QString base_title() const { return base_title_; }
  // The help window, once the help has been opened.
  QWidget* help_window() const { return help_; }
  // The texts of the payment note, and the help file in the program folder.
  static QString pay_note();
  static inline const QString kHelpFile = QStringLiteral("zelqua.html");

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
  QPointer<QWidget> help_;
  QString base_title_ = kTitle;
  bool title_fixed_ = false;  // the title follows the maximised child once the load has run
  bool ending_ = false;       // the main database could not be opened: the program is ending
};
