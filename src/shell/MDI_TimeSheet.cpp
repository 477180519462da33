/*
 * Builds the program's main window: a multiple-document area that hosts each working screen as a
 * child window, with menus, a toolbar and a status bar whose date and time refresh every second.
 * Menu items and toolbar buttons go through open_screen, which creates a screen once through the
 * screens registry, keeps it in open_ by key and brings it forward on later requests. Form_Load
 * must run after construction: it opens the frame's connection, and only when that succeeds does
 * it relabel the frame and make the title follow the maximised child. When the connection fails,
 * ending_ stops later screen opens and status updates.
 */
#include "shell/MDI_TimeSheet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>

#include "common/program_folder.h"
#include "gui/ui.h"
#include "data/Timeconnectionclass.h"
#include "shell/LoginForm.h"
#include "shell/screens.h"
#include "shell/settings.h"
#include "shell/setlbls.h"

// The frame that instance() returns. The constructor sets it, and the destructor clears it only
// while it still points at the frame being destroyed.
static MDI_TimeSheet* g_frame = nullptr;

// The scheduling entries are hidden unless zelqua.ini says `[features] scheduling=true`.
static bool scheduling_shown() {
  // Case and surrounding blanks are ignored, so " TRUE " turns scheduling on. Any other value, or
  // a missing key, falls back to "false" and keeps it off.
  return settings::text(QStringLiteral("features/scheduling"), QStringLiteral("false"))
             .trimmed()
             .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

MDI_TimeSheet* MDI_TimeSheet::instance() { return g_frame; }

// The area, timer and connection are created in the initialiser list so that the build steps in
// the body can already connect to them.
MDI_TimeSheet::MDI_TimeSheet(QWidget* parent)
    : QMainWindow(parent), mdiArea(new QMdiArea(this)), clock(new QTimer(this)),
      conn(new Timeconnectionclass(QStringLiteral("MDI_TimeSheet"))) {
  g_frame = this;
  setObjectName(QStringLiteral("MDI_TimeSheet"));
  setWindowTitle(kTitle);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  mdiArea->setBackground(palette().brush(QPalette::Dark));
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Screens open maximised themselves; activating the fixed company details window must not
  // maximise it nor restore the maximised screens behind it.
  mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  setCentralWidget(mdiArea);
  build_menus();
  build_toolbar();
  build_status_bar();
  connect(clock, &QTimer::timeout, this, &MDI_TimeSheet::tick);
  // The date and time panels are refreshed every second, and once right away so they are not blank
  // during the first second.
  clock->start(1000);
  tick();
}

MDI_TimeSheet::~MDI_TimeSheet() {
  // Child windows go while the frame is still whole: their handlers use its members.
  title_fixed_ = false;
  delete mdiArea;
  mdiArea = nullptr;
  if (g_frame == this) g_frame = nullptr;
  // The connection goes last, after the child windows are gone.
  delete conn;
}

void MDI_TimeSheet::Form_Load() {
  // The whole work area also where no window manager maximises the frame.
  if (QScreen* sc = screen()) setGeometry(sc->availableGeometry());
  showMaximized();
  activateWindow();
  // If the connection cannot be opened, ending_ is set and the load stops before title tracking
  // starts. title_fixed_ then stays false, the title never follows children, and open_screen and
  // Form_Activate do nothing from then on.
  conn->open_if_closed();
  if (conn->inv == -1 || !conn->isOpen()) {
    ending_ = true;
    return;
  }
  // Relabelling comes before base_title_ is taken, so the base title is the relabelled one. The
  // title is kept in step only after that.
  relabel_screen(this, QStringLiteral("MDI"));
  base_title_ = windowTitle();
  title_fixed_ = true;
  connect(mdiArea, &QMdiArea::subWindowActivated, this, &MDI_TimeSheet::update_title);
  update_title();
}

// Sets the objectName and returns the action, so an item can be created and named in one
// expression.
static QAction* named(QAction* a, const char* name) {
  a->setObjectName(QLatin1String(name));
  return a;
}

void MDI_TimeSheet::build_menus() {
  // Read once, so the schedule entry and the holidays entry both follow the same setting.
  const bool scheduling = scheduling_shown();
  QMenuBar* bar = menuBar();
  mnuFile = bar->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFileAdminstrator = named(mnuFile->addAction(QStringLiteral("&Adminstration")), "mnuFileAdminstrator");
  mnu_estimation = mnuFile->addMenu(QStringLiteral("&Estimation"));
  mnu_estimation->setObjectName(QStringLiteral("mnu_estimation"));
  mnutest = named(mnu_estimation->addAction(QStringLiteral("Software Test Unit Estimation")), "mnutest");
  mnucost = named(mnu_estimation->addAction(QStringLiteral("Cost Estimation")), "mnucost");
  msnusch = named(mnu_estimation->addAction(QStringLiteral("Schedule a project")), "msnusch");
  // Hiding only changes visibility: the action stays in the menu, keeps its name and stays
  // connected below.
  msnusch->setVisible(scheduling);
  mnuFile->addSeparator();
  mnuFileExit = named(mnuFile->addAction(QStringLiteral("E&xit")), "mnuFileExit");

  mnu_tools = bar->addMenu(QStringLiteral("&Tools"));
  mnu_tools->setObjectName(QStringLiteral("mnu_tools"));
  mnu_companydetails = named(mnu_tools->addAction(QStringLiteral("Company &Details")), "mnu_companydetails");
  msnucostitems = named(mnu_tools->addAction(QStringLiteral("Maintain Cost Items")), "msnucostitems");
  mnuhols = named(mnu_tools->addAction(QStringLiteral("Maintain Holidays")), "mnuhols");
  mnuhols->setVisible(scheduling);

  mnuReport = bar->addMenu(QStringLiteral("&Reports"));
  mnuReport->setObjectName(QStringLiteral("mnuReport"));
  mnuestreps = named(mnuReport->addAction(QStringLiteral("Estimation Reports")), "mnuestreps");

  mnuWindow = bar->addMenu(QStringLiteral("&Window"));
  mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
  // The Window menu is rebuilt each time it opens. It has one checkable entry per child window,
  // checked for the active one, and each entry activates its window.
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
  // An application-wide shortcut, so F1 opens the help from any window of the program, not only
  // from the frame.
  mnuHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
  mnuHelpContents->setShortcutContext(Qt::ApplicationShortcut);
  mnuHelp->addSeparator();
  mnuHelpAbout = named(mnuHelp->addAction(QStringLiteral("&About Morvane")), "mnuHelpAbout");

  // Added straight to the menu bar, so it acts as a single item with no drop-down.
  mnu_pay = named(bar->addAction(QStringLiteral("Pay?")), "mnu_pay");

  connect(mnuFileAdminstrator, &QAction::triggered, this, [this] { open_screen(QStringLiteral("MainForm")); });
  connect(mnutest, &QAction::triggered, this, [this] { open_screen(QStringLiteral("frm_tstpts")); });
  connect(mnucost, &QAction::triggered, this, [this] { open_screen(QStringLiteral("frm_cost_estimation")); });
  connect(msnusch, &QAction::triggered, this, [this] { open_screen(QStringLiteral("Schedule")); });
  connect(mnuFileExit, &QAction::triggered, this, [] { ui::end_program()(0); });
  connect(mnu_companydetails, &QAction::triggered, this, [this] { open_screen(QStringLiteral("Frm_CompanyDetails")); });
  connect(msnucostitems, &QAction::triggered, this, [this] { open_screen(QStringLiteral("matls")); });
  connect(mnuhols, &QAction::triggered, this, [this] { open_screen(QStringLiteral("holidays")); });
  connect(mnuestreps, &QAction::triggered, this, [this] { open_screen(QStringLiteral("frm_estimation_reps")); });
  connect(mnuHelpContents, &QAction::triggered, this, &MDI_TimeSheet::mnuHelpContents_Click);
  // The about box is created through the registry rather than opened in the area, so it is a
  // separate window. Its registered factory returns the box already open, if there is one.
  connect(mnuHelpAbout, &QAction::triggered, this, [] {
    if (QWidget* about = screens::create(QStringLiteral("Frm_About"))) about->show();
  });
  connect(mnu_pay, &QAction::triggered, this, &MDI_TimeSheet::mnu_pay_Click);
}

void MDI_TimeSheet::build_toolbar() {
  tbToolBar = addToolBar(QStringLiteral("Toolbar"));
  tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
  tbToolBar->setMovable(false);
  // One row per toolbar button. The key becomes the action's data and its "tb_" object name, and
  // the click handler passes the key to tbToolBar_ButtonClick.
  struct Button { const char* key; const char* tip; QStyle::StandardPixmap icon; };
  // Buttons whose keys have no action are not shown.
  const Button buttons[] = {
      {"estimation", "Copy an Estimate from an Existing Estimate", QStyle::SP_FileDialogNewFolder},
      {"open", "Open an Estimation", QStyle::SP_DialogOpenButton},
      {"admin", "Administration", QStyle::SP_ComputerIcon},
      {"stop", "Exit", QStyle::SP_BrowserStop},
      {"help", "Help", QStyle::SP_MessageBoxQuestion},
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

// Dispatch compares the key text. For example, "open" opens Frm_estimationdialog, and a key not
// listed here does nothing.
void MDI_TimeSheet::tbToolBar_ButtonClick(const QString& key) {
  if (key == QLatin1String("estimation")) open_screen(QStringLiteral("Frm_AddNew_Project"));
  else if (key == QLatin1String("open")) open_screen(QStringLiteral("Frm_estimationdialog"));
  else if (key == QLatin1String("admin")) open_screen(QStringLiteral("MainForm"));
  else if (key == QLatin1String("stop")) ui::end_program()(0);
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
  // The status text takes the spare width; the date and time stay fixed at the right.
  statusBar()->addWidget(sbStatus, 1);
  statusBar()->addPermanentWidget(sbDate);
  statusBar()->addPermanentWidget(sbTime);
}

QString MDI_TimeSheet::status_text() const { return sbStatus->text(); }

void MDI_TimeSheet::tick() {
  const QDateTime now = QDateTime::currentDateTime();
  // Both panels use the default locale's short format, so their look follows the system's regional
  // settings.
  sbDate->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
  sbTime->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

void MDI_TimeSheet::Form_Activate() {
  if (ending_) return;
  // Shows the current-user record's group, which is empty when the record is empty. In that case
  // the text ends after "is ".
  sbStatus->setText(QStringLiteral("Current User Status is ") + LoginForm::record().empgroup);
}

// The help: the HTML help file of the program folder, opened at its contents in a help window
// that belongs to the frame.
void MDI_TimeSheet::mnuHelpContents_Click() {
  // The help file is looked up in the program folder. If it is missing, a warning is shown and no
  // help window is created.
  const QString path = app::program_file(kHelpFile);
  if (!QFileInfo(path).isFile()) {
    ui::message(this, QStringLiteral("The help file %1 could not be found.").arg(QDir::toNativeSeparators(path)),
                QStringLiteral("Zelqua Help"), QMessageBox::Warning, QMessageBox::Ok);
    return;
  }
  QTextBrowser* browser = nullptr;
  // The help window is built once. It deletes itself on close, and help_ is a QPointer, so after a
  // close help_ is null and the next request builds a new window.
  if (!help_) {
    help_ = new QWidget(this, Qt::Window);
    help_->setObjectName(QStringLiteral("helpWindow"));
    help_->setWindowTitle(QStringLiteral("Zelqua Help"));
    help_->setAttribute(Qt::WA_DeleteOnClose);
    browser = new QTextBrowser(help_);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(help_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    // Escape closes the help window, and the standard Back key steps back through the browser's
    // history.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), help_);
    connect(esc, &QShortcut::activated, help_, &QWidget::close);
    auto* back = new QShortcut(QKeySequence::Back, help_);
    connect(back, &QShortcut::activated, browser, &QTextBrowser::backward);
    help_->resize(760, 640);
  } else {
    // A reused window finds its browser by the object name given when it was built.
    browser = help_->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
  }
  // The URL points at the "contents" anchor. scrollToAnchor repeats the jump, so a window already
  // showing the file also returns to the contents.
  QUrl contents = QUrl::fromLocalFile(path);
  contents.setFragment(QStringLiteral("contents"));
  browser->setSource(contents);
  browser->scrollToAnchor(QStringLiteral("contents"));
  // Shown, raised and activated, so a help window left behind other windows comes to the front.
  help_->show();
  help_->raise();
  help_->activateWindow();
}

// Both addresses come from the payment settings, with built-in defaults when the keys are absent.
// They are spliced into one fixed message.
QString MDI_TimeSheet::pay_note() {
  const QString service = settings::text(QStringLiteral("payment/service_address"),
                                         QStringLiteral("https://payments.example.org"));
  const QString account = settings::text(QStringLiteral("payment/account_address"),
                                         QStringLiteral("accounts@example.org"));
  return QStringLiteral(" But, if you are happy with the tool ") +
         QStringLiteral("and wish to show your appreciation, you can do so by remitting $25 to Paypal ") +
         QLatin1Char('(') + service + QLatin1Char(')') + QStringLiteral(" account id ** ") + account +
         QStringLiteral(" **. Remember, not paying will not ") +
         QStringLiteral("affect Zelqua in any manner.  Thank you for reading this message. Click OK to continue.");
}

void MDI_TimeSheet::mnu_pay_Click() {
  ui::message(this, pay_note(), ui::kAppTitle, QMessageBox::NoIcon, QMessageBox::Ok);
}

QWidget* MDI_TimeSheet::find_screen(const QString& key) const {
  const auto it = open_.constFind(key);
  // open_ holds guarded pointers, so an entry whose window is already destroyed yields nullptr
  // even before the destroyed handler removes it.
  return (it != open_.constEnd() && *it) ? (*it)->widget() : nullptr;
}

QWidget* MDI_TimeSheet::open_screen(const QString& key) {
  if (ending_) return nullptr;
  // A screen already open is activated and raised, not created again.
  if (QWidget* w = find_screen(key)) {
    QMdiSubWindow* sub = open_.value(key);
    mdiArea->setActiveSubWindow(sub);
    sub->raise();
    return w;
  }
  QWidget* w = screens::create(key);
  // An unregistered key, or a factory that returns nullptr, gives nullptr and leaves open_
  // unchanged.
  if (!w) return nullptr;
  w->setObjectName(key);
  QMdiSubWindow* sub = mdiArea->addSubWindow(w);
  // Closing the child deletes it. Its destroyed signal then drops the key from open_ and
  // recomputes the title, so the next request for that key creates a fresh screen.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setObjectName(key + QStringLiteral("_window"));
  open_.insert(key, sub);
  connect(sub, &QObject::destroyed, this, [this, key] {
    open_.remove(key);
    update_title();
  });
  // The filter watches show and hide of the child (see eventFilter); the two connections below
  // track its maximise state and title.
  sub->installEventFilter(this);
  connect(sub, &QMdiSubWindow::windowStateChanged, this, &MDI_TimeSheet::update_title);
  connect(sub, &QWidget::windowTitleChanged, this, &MDI_TimeSheet::update_title);
  if (w->property(screens::kFixedSize).toBool()) {
    // A fixed tool window: title and close button only, the size of its contents.
    sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
    // No rubber-band resizing, and the fixed size is the size hint after adjustSize, so the window
    // stays as large as its contents.
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    sub->adjustSize();
    sub->setFixedSize(sub->sizeHint());
    // QMdiArea maximises a window activated after a maximised one; this one keeps its size.
    connect(sub, &QMdiSubWindow::windowStateChanged, sub, [sub](Qt::WindowStates, Qt::WindowStates now) {
      if (now & Qt::WindowMaximized) sub->setWindowState(now & ~Qt::WindowMaximized);
    });
    sub->show();
    // Unless the screen placed itself, the window is centred across and a third of the way down.
    // For example, a 1000x600 viewport and a 400x300 window give room 600x300 and a position of
    // (300,100). std::max keeps a window larger than the viewport at 0.
    if (!w->property(screens::kPlaced).toBool()) {
      const QSize room = mdiArea->viewport()->size() - sub->size();
      sub->move(std::max(0, room.width() / 2), std::max(0, room.height() / 3));
    }
  } else {
    // Ordinary screens fill the area.
    sub->showMaximized();
  }
  mdiArea->setActiveSubWindow(sub);
  return w;
}

void MDI_TimeSheet::changeEvent(QEvent* e) {
  // Each time the frame becomes the active window, the status text is refreshed from the
  // current-user record.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
  QMainWindow::changeEvent(e);
  // Qt's own maximised-child title may be stale (it keeps the title it first saw); ours wins.
  if (e->type() == QEvent::WindowTitleChange) update_title();
}

bool MDI_TimeSheet::eventFilter(QObject* o, QEvent* e) {
  // A child window shown or hidden (also on its way to deletion) changes what the title shows.
  if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && qobject_cast<QMdiSubWindow*>(o))
    update_title();
  return QMainWindow::eventFilter(o, e);
}

void MDI_TimeSheet::closeEvent(QCloseEvent* e) {
  mdiArea->closeAllSubWindows();
  // If any child window is still listed after closeAllSubWindows, the frame's close is ignored and
  // the program keeps running.
  if (!mdiArea->subWindowList().isEmpty()) {
    e->ignore();
    return;
  }
  // The program ends with the frame: windows outside it (about box, login window) close too.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && !w->parentWidget() && w->isWindow() && !qobject_cast<QMenu*>(w)) w->close();
  // The frame's connection is closed before the close is accepted.
  conn->close();
  e->accept();
}

// While a child window is maximised the title reads "<frame title> - [<child title>]".
void MDI_TimeSheet::update_title() {
  // Before a successful load, and during destruction, the title is left as it is.
  if (!title_fixed_) return;
  // The current child wins when it shows maximised. Otherwise the loop keeps the last visible
  // maximised child in stacking order, which is the topmost one.
  auto shows_maximised = [](QMdiSubWindow* s) { return s && s->isVisible() && s->isMaximized(); };
  QMdiSubWindow* sub = mdiArea->currentSubWindow();
  if (!shows_maximised(sub)) {
    sub = nullptr;
    for (QMdiSubWindow* s : mdiArea->subWindowList(QMdiArea::StackingOrder))
      if (shows_maximised(s)) sub = s;
  }
  const QString child = sub ? sub->windowTitle() : QString();
  // For example, base "Frame" and child "Costs" give "Frame - [Costs]". An empty child title, or
  // no maximised child, gives the base title alone.
  const QString title = child.isEmpty() ? base_title_ : base_title_ + QStringLiteral(" - [") + child + QLatin1Char(']');
  // The title is set only when it changes. changeEvent calls update_title on every title change,
  // so an unconditional set would keep triggering it.
  if (windowTitle() != title) setWindowTitle(title);
}
