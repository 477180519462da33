#include "guitest.h"

#include <QFile>

namespace {

using Frame = testkit::GuiTest;

TEST_F(Frame, StartsWithEmptyUserStatus) {
  MDI_TimeSheet* f = start();
  EXPECT_EQ(f->windowTitle().left(19), MDI_TimeSheet::kTitle);
  EXPECT_EQ(f->status_text(), QStringLiteral("Current User Status is "));
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(program_ended());
}

TEST_F(Frame, MissingMainDatabaseEndsTheProgram) {
  QFile::remove(folder() + "/kelvash.db");
  start();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, QStringLiteral("Database Server may not be Running or Wrong Parameters "
                                            "for UserId,PassWord or Service"));
  EXPECT_EQ(boxes()[0].title, QStringLiteral("Information"));
  EXPECT_EQ(boxes()[0].icon, QMessageBox::Information);
  EXPECT_TRUE(program_ended());
}

}  // namespace
