/*
 * Builds the about dialog in code: labels with fixed object names, a drawn picture, a link and an
 * OK button, laid out at a fixed size. Form_Load runs at the end of construction. It fills the
 * version line and reads the licensed-to text from tqvep_companydetails on the dialog's own
 * connection, which the destructor deletes. The dialog deletes itself on close and is centred on
 * its screen whenever it is shown.
 */
#include "shell/Frm_About.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "data/Timeconnectionclass.h"
#include "data/db.h"
#include "gui/ui.h"
#include "shell/settings.h"

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

// The product picture: a stopwatch over a ruler, drawn rather than shipped.
QPixmap product_picture(const QPalette& pal) {
  // The picture is 72 by 72 pixels on a transparent fill. The ring and the lines above it use the
  // palette's highlight and base colours and the hands use the text colour, so the picture follows
  // the current palette.
  QPixmap pm(72, 72);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(pal.color(QPalette::Highlight), 4));
  p.setBrush(pal.color(QPalette::Base));
  p.drawEllipse(QRectF(10, 12, 52, 52));
  p.drawLine(QPointF(36, 12), QPointF(36, 4));
  p.drawLine(QPointF(28, 4), QPointF(44, 4));
  p.setPen(QPen(pal.color(QPalette::Text), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(36, 38), QPointF(36, 20));
  p.drawLine(QPointF(36, 38), QPointF(48, 44));
  return pm;
}

}  // namespace

Frm_About::Frm_About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      conn(new Timeconnectionclass(QStringLiteral("Frm_About"))) {
  setObjectName(QStringLiteral("Frm_About"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("About Zelqua"));

  lblMaker = label(this, "lblMaker", QStringLiteral("Morvane Software"));
  lblOwnership = label(this, "lblOwnership", QStringLiteral("Zelqua is a product of Morvane Software."));
  lblMotto = label(this, "lblMotto", QStringLiteral("Measure the testing before you test."));
  lblMotto->setStyleSheet(QStringLiteral("font-style: italic;"));
  imgProduct = label(this, "imgProduct", QString());
  imgProduct->setPixmap(product_picture(palette()));
  lblProductName = label(this, "lblProductName", QStringLiteral("Zelqua"));
  QFont big = lblProductName->font();
  big.setPointSizeF(big.pointSizeF() * 2.0);
  big.setBold(true);
  lblProductName->setFont(big);
  lbl_about = label(this, "lbl_about", QString());
  // The address from settings is HTML-escaped both in the href and in the shown text, because the
  // label is rich text; a quote or "<" in the setting cannot break the markup.
  const QString web = web_address();
  lblWeb = label(this, "lblWeb", QStringLiteral("<a href=\"%1\" style=\"text-decoration: underline;\">%2</a>")
                                     .arg(web.toHtmlEscaped(), web.toHtmlEscaped()));
  lblWeb->setTextFormat(Qt::RichText);
  lblWeb->setCursor(Qt::PointingHandCursor);
  lblWeb->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // Because external links are off, activating the link goes to lblWeb_Click, which reads the
  // address from settings again and opens it.
  lblWeb->setOpenExternalLinks(false);
  connect(lblWeb, &QLabel::linkActivated, this, [this] { lblWeb_Click(); });
  Label3 = label(this, "Label3", QStringLiteral("This product is licensed to:"));
  Label4 = label(this, "Label4", QString());
  Label4->setFrameStyle(QFrame::Box | QFrame::Plain);
  Label4->setMargin(4);
  Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The stored name as typed, never read as markup, wrapped within the box's width.
  Label4->setTextFormat(Qt::PlainText);
  Label4->setWordWrap(true);
  Label5 = label(this, "Label5",
                 QStringLiteral("Warning: this program is protected by copyright law. Copying or passing it on "
                                "without permission, in whole or in part, is not allowed."));
  Label5->setWordWrap(true);
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &QDialog::close);

  auto* head = new QHBoxLayout;
  auto* maker = new QVBoxLayout;
  maker->addWidget(lblMaker);
  maker->addWidget(lblOwnership);
  maker->addWidget(lblMotto);
  head->addLayout(maker, 1);
  head->addWidget(imgProduct, 0, Qt::AlignTop);
  auto* ok = new QHBoxLayout;
  ok->addStretch();
  ok->addWidget(Command1);
  auto* top = new QVBoxLayout(this);
  top->addLayout(head);
  top->addSpacing(8);
  top->addWidget(lblProductName);
  top->addWidget(lbl_about);
  top->addWidget(lblWeb);
  top->addSpacing(8);
  top->addWidget(Label3);
  top->addWidget(Label4);
  top->addSpacing(8);
  top->addWidget(Label5);
  top->addLayout(ok);
  // With SetFixedSize the dialog takes its layout's size hint and cannot be resized. The 380-pixel
  // widths fix where the two wrapped labels break their lines, and the dialog's height follows
  // from that.
  top->setSizeConstraint(QLayout::SetFixedSize);
  Label5->setFixedWidth(380);
  Label4->setFixedWidth(380);
  Form_Load();
}

// conn is created with new in the initializer list and has no Qt parent, so it is deleted here.
Frm_About::~Frm_About() { delete conn; }

QString Frm_About::version_text(const QString& version) {
  const QVersionNumber v = QVersionNumber::fromString(version);
  return QStringLiteral("Version %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

QString Frm_About::web_address() {
  // The built-in address is used when the setting is absent.
  return settings::text(QStringLiteral("about/web_address"), QStringLiteral("https://zelqua.example.org"));
}

void Frm_About::Form_Load() {
  conn->open_if_closed();
  lbl_about->setText(version_text(QStringLiteral(ZELQUA_VERSION)));
  try {
    QSqlQuery rs = db::run(conn->cn(), QStringLiteral("select * from tqvep_companydetails"));
    // Only the first column of the first row is shown, with a space added after it. With an empty
    // table Label4 stays blank. A database error is shown in a message and the dialog still opens.
    if (rs.next()) Label4->setText(db::text(rs, 0) + QLatin1Char(' '));
  } catch (const db::Error& e) {
    ui::show_error(this, e);
  }
}

void Frm_About::lblWeb_Click() { QDesktopServices::openUrl(QUrl(web_address())); }

void Frm_About::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // This runs after the base class has handled the show. The dialog's centre is moved to the
  // centre of the screen's available area, which leaves out task bars.
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}
