// The flat button look.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "shell/Dravikmod.h"

namespace {

// Style sheets and frame styles of every control: what the flat look changes.
QStringList look(QWidget* screen) {
  // Builds one entry per descendant widget, in the order findChildren returns them:
  // "objectName:styleSheet", then the frame style for any QFrame (a QLabel is one) and the flat
  // flag for any push button. Two snapshots of the same tree are equal only if flattening changed
  // none of these.
  QStringList out;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    out << w->objectName() + ":" + w->styleSheet();
    if (auto* f = qobject_cast<QFrame*>(w)) out << QString::number(f->frameStyle());
    if (auto* b = qobject_cast<QPushButton*>(w)) out << QString::number(b->isFlat());
  }
  return out;
}

TEST(FlatButtons, ScreenWithoutButtonsIsUnchanged) {
  QWidget screen;
  auto* layout = new QVBoxLayout(&screen);
  auto* label = new QLabel("Name", &screen);
  // A non-default frame style on the label, so a flattening that also reset frames would show up
  // in the snapshot.
  label->setFrameStyle(QFrame::Box);
  layout->addWidget(label);
  layout->addWidget(new QLineEdit(&screen));
  layout->addWidget(new QCheckBox("Tools", &screen));
  const QStringList before = look(&screen);
  // The screen has no push button, so the label's box frame, the line edit and the check box must
  // all come through untouched.
  flatten_buttons(&screen);
  EXPECT_EQ(look(&screen), before);
}

TEST(FlatButtons, TwiceLooksLikeOnceAndButtonsStillWork) {
  QWidget screen;
  auto* layout = new QVBoxLayout(&screen);
  // One button is a direct child and one sits inside a nested widget, so flattening has to reach
  // buttons at any depth.
  auto* ok = new QPushButton("&OK", &screen);
  ok->setObjectName("ok");
  auto* inner = new QWidget(&screen);
  auto* cancel = new QPushButton("&Cancel", inner);
  cancel->setObjectName("cancel");
  layout->addWidget(ok);
  layout->addWidget(inner);
  const QStringList plain = look(&screen);
  flatten_buttons(&screen);
  const QStringList once = look(&screen);
  EXPECT_NE(once, plain);
  EXPECT_TRUE(ok->isFlat() && cancel->isFlat());
  // A second call must leave exactly the first call's look: flattening is idempotent.
  flatten_buttons(&screen);
  EXPECT_EQ(look(&screen), once);

  // The screen must be shown for mouse and key events to be delivered. A mouse click plus Space on
  // the focused button must give two clicked signals, so flat buttons still respond to both.
  screen.show();
  QSignalSpy clicked(ok, &QPushButton::clicked);
  QTest::mouseClick(ok, Qt::LeftButton);
  ok->setFocus();
  QTest::keyClick(ok, Qt::Key_Space);
  EXPECT_EQ(clicked.count(), 2);
}

}  // namespace
