#include "shell/MDI_TimeSheet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>

#include "data/Timeconnectionclass.h"
#include "shell/screens.h"

static MDI_TimeSheet* g_frame = nullptr;

MDI_TimeSheet* MDI_TimeSheet::instance() { return g_frame; }

std::function<void()>& MDI_TimeSheet::end_program() {
  static std::function<void()> f = [] { std::exit(0); };
  return f;
}

MDI_TimeSheet::MDI_TimeSheet(QWidget* parent)
    : QMainWindow(parent), mdiArea(new QMdiArea(this)), clock(new QTimer(this)),
      conn(new Timeconnectionclass(QStringLiteral("MDI_TimeSheet"))) {
  g_frame = this;
  setObjectName(QStringLiteral("MDI_TimeSheet"));
  setWindowTitle(kTitle);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  mdiArea->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(mdiArea);
  build_menus();
  build_toolbar();
  build_status_bar();
  connect(clock, &QTimer::timeout, this, &MDI_TimeSheet::tick);
  clock->start(1000);
  tick();
  qApp->installEventFilter(this);
}

MDI_TimeSheet::~MDI_TimeSheet() {
  qApp->removeEventFilter(this);
  if (g_frame == this) g_frame = nullptr;
  delete conn;
}

void MDI_TimeSheet::Form_Load() {
  showMaximized();
  conn->open_if_closed();
  if (conn->inv == -1) return;
}

static QAction* named(QAction* a, const char* name) {
  a->setObjectName(QLatin1String(name));
  return a;
}

void MDI_TimeSheet::build_menus() {
  QMenuBar* bar = menuBar();
  mnuFile = bar->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFileAdminstrator = named(mnuFile->addAction(QStringLiteral("&Adminstration")), "mnuFileAdminstrator");
  mnu_estimation = mnuFile->addMenu(QStringLiteral("&Estimation"));
  mnu_estimation->setObjectName(QStringLiteral("mnu_estimation"));
  mnutest = named(mnu_estimation->addAction(QStringLiteral("Software Test Unit Estimation")), "mnutest");
  mnucost = named(mnu_estimation->addAction(QStringLiteral("Cost Estimation")), "mnucost");
  msnusch = named(mnu_estimation->addAction(QStringLiteral("Schedule a project")), "msnusch");
  msnusch->setVisible(false);
  mnuFile->addSeparator();
  mnuFileExit = named(mnuFile->addAction(QStringLiteral("E&xit")), "mnuFileExit");

  mnu_tools = bar->addMenu(QStringLiteral("&Tools"));
  mnu_tools->setObjectName(QStringLiteral("mnu_tools"));
  mnu_companydetails = named(mnu_tools->addAction(QStringLiteral("Company &Details")), "mnu_companydetails");
  msnucostitems = named(mnu_tools->addAction(QStringLiteral("Maintain Cost Items")), "msnucostitems");
  mnuhols = named(mnu_tools->addAction(QStringLiteral("Maintain Holidays")), "mnuhols");
  mnuhols->setVisible(false);

  mnuReport = bar->addMenu(QStringLiteral("&Reports"));
  mnuReport->setObjectName(QStringLiteral("mnuReport"));
  mnuestreps = named(mnuReport->addAction(QStringLiteral("Estimation Reports")), "mnuestreps");

  mnuWindow = bar->addMenu(QStringLiteral("&Window"));
  mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
  connect(mnuWindow, &QMenu::aboutToShow, this, [this] {
    mnuWindow->clear();
    const auto list = mdiArea->subWindowList();
    for (QMdiSubWindow* w : list) {
      QAction* a = mnuWindow->addAction(w->windowTitle());
      a->setCheckable(true);
      a->setChecked(w == mdiArea->activeSubWindow());
      connect(a, &QAction::triggered, this, [this, w] { mdiArea->setActiveSubWindow(w); });
    }
  });

  mnuHelp = bar->addMenu(QStringLiteral("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpContents = named(mnuHelp->addAction(QStringLiteral("&User Guide")), "mnuHelpContents");
  mnuHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
  mnuHelpContents->setShortcutContext(Qt::ApplicationShortcut);
  mnuHelp->addSeparator();
  mnuHelpAbout = named(mnuHelp->addAction(QStringLiteral("&About Morvane")), "mnuHelpAbout");

  mnu_pay = named(bar->addAction(QStringLiteral("Pay?")), "mnu_pay");

  connect(mnuFileAdminstrator, &QAction::triggered, this, [this] { open_screen(QStringLiteral("MainForm")); });
  connect(mnutest, &QAction::triggered, this, [this] { open_screen(QStringLiteral("frm_tstpts")); });
  connect(mnucost, &QAction::triggered, this, [this] { open_screen(QStringLiteral("frm_cost_estimation")); });
  connect(msnusch, &QAction::triggered, this, [this] { open_screen(QStringLiteral("Schedule")); });
  connect(mnuFileExit, &QAction::triggered, this, [] { end_program()(); });
  connect(mnu_companydetails, &QAction::triggered, this, [this] { open_screen(QStringLiteral("Frm_CompanyDetails")); });
  connect(msnucostitems, &QAction::triggered, this, [this] { open_screen(QStringLiteral("matls")); });
  connect(mnuhols, &QAction::triggered, this, [this] { open_screen(QStringLiteral("holidays")); });
  connect(mnuestreps, &QAction::triggered, this, [this] { open_screen(QStringLiteral("frm_estimation_reps")); });
  connect(mnuHelpContents, &QAction::triggered, this, &MDI_TimeSheet::mnuHelpContents_Click);
  connect(mnuHelpAbout, &QAction::triggered, this, [] {
    if (QWidget* about = screens::create(QStringLiteral("Frm_About"))) about->show();
  });
  connect(mnu_pay, &QAction::triggered, this, &MDI_TimeSheet::mnu_pay_Click);
}

void MDI_TimeSheet::build_toolbar() {
  tbToolBar = addToolBar(QStringLiteral("Toolbar"));
  tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
  tbToolBar->setMovable(false);
  struct Button { const char* key; const char* tip; QStyle::StandardPixmap icon; };
  // Buttons whose keys have no action are not shown.
  const Button buttons[] = {
      {"estimation", "Copy an Estimate from an Existing Estimate", QStyle::SP_FileDialogNewFolder},
      {"open", "Open an Estimation", QStyle::SP_DialogOpenButton},
      {"admin", "Administration", QStyle::SP_ComputerIcon},
      {"stop", "Exit", QStyle::SP_BrowserStop},
      {"help", "Help", QStyle::SP_DialogHelpButton},
  };
  for (const Button& b : buttons) {
    const QString key = QLatin1String(b.key);
    QAction* a = tbToolBar->addAction(style()->standardIcon(b.icon), QLatin1String(b.tip));
    a->setObjectName(QStringLiteral("tb_") + key);
    a->setToolTip(QLatin1String(b.tip));
    a->setData(key);
    connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
  }
}

void MDI_TimeSheet::tbToolBar_ButtonClick(const QString& key) {
  if (key == QLatin1String("estimation")) open_screen(QStringLiteral("Frm_AddNew_Project"));
  else if (key == QLatin1String("open")) open_screen(QStringLiteral("Frm_estimationdialog"));
  else if (key == QLatin1String("admin")) open_screen(QStringLiteral("MainForm"));
  else if (key == QLatin1String("stop")) end_program()();
  else if (key == QLatin1String("help")) mnuHelpContents_Click();
}

void MDI_TimeSheet::build_status_bar() {
  sbStatus = new QLabel(QStringLiteral("Status"), this);
  sbStatus->setObjectName(QStringLiteral("sbStatus"));
  sbDate = new QLabel(this);
  sbDate->setObjectName(QStringLiteral("sbDate"));
  sbTime = new QLabel(this);
  sbTime->setObjectName(QStringLiteral("sbTime"));
  statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
  statusBar()->addWidget(sbStatus, 1);
  statusBar()->addPermanentWidget(sbDate);
  statusBar()->addPermanentWidget(sbTime);
}

QString MDI_TimeSheet::status_text() const { return sbStatus->text(); }

void MDI_TimeSheet::tick() {
  const QDateTime now = QDateTime::currentDateTime();
  sbDate->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
  sbTime->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

void MDI_TimeSheet::Form_Activate() {
  sbStatus->setText(QStringLiteral("Current User Status is "));
}

void MDI_TimeSheet::mnuHelpContents_Click() {}

void MDI_TimeSheet::mnu_pay_Click() {}

QWidget* MDI_TimeSheet::find_screen(const QString& key) const {
  const auto it = open_.constFind(key);
  return (it != open_.constEnd() && *it) ? (*it)->widget() : nullptr;
}

QWidget* MDI_TimeSheet::open_screen(const QString& key) {
  if (QWidget* w = find_screen(key)) {
    QMdiSubWindow* sub = open_.value(key);
    // A screen that must act on being opened again declares Q_INVOKABLE void reopen();
    // it runs while the requesting screen is still the active one.
    if (w->metaObject()->indexOfMethod("reopen()") >= 0) QMetaObject::invokeMethod(w, "reopen");
    mdiArea->setActiveSubWindow(sub);
    sub->raise();
    return w;
  }
  QWidget* w = screens::create(key);
  if (!w) return nullptr;
  if (!w->objectName().isEmpty() && w->objectName() != key) w->setObjectName(key);
  if (w->objectName().isEmpty()) w->setObjectName(key);
  QMdiSubWindow* sub = mdiArea->addSubWindow(w);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setObjectName(key + QStringLiteral("_window"));
  open_.insert(key, sub);
  connect(sub, &QObject::destroyed, this, [this, key] { open_.remove(key); });
  if (w->property(screens::kFixedSize).toBool()) {
    sub->setWindowFlags(Qt::SubWindow | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    sub->adjustSize();
    sub->show();
  } else {
    sub->showMaximized();
  }
  mdiArea->setActiveSubWindow(sub);
  return w;
}

void MDI_TimeSheet::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
  QMainWindow::changeEvent(e);
}

bool MDI_TimeSheet::eventFilter(QObject* o, QEvent* e) {
  return QMainWindow::eventFilter(o, e);
}

void MDI_TimeSheet::closeEvent(QCloseEvent* e) {
  mdiArea->closeAllSubWindows();
  if (!mdiArea->subWindowList().isEmpty()) {
    e->ignore();
    return;
  }
  conn->close();
  e->accept();
}

void MDI_TimeSheet::update_title() {}
