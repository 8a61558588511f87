#include "console/editor_options.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

class EditorOptionsTest : public testing::Test {
 protected:
  void TearDown() override { SetEditorOptions("_", 0, 0, 0, 0); }
};

TEST_F(EditorOptionsTest, TheFirstByteOfTheFillTextAndEveryNonzeroSwitchTakeHold) {
  SetEditorOptions("-x", 1, -1, 2, 0);
  const EditorOptions& set = CurrentEditorOptions();
  EXPECT_EQ(set.fillChar, '-');
  EXPECT_TRUE(set.extendedKeysEnd);
  EXPECT_TRUE(set.beepOnRejectedKey);
  EXPECT_TRUE(set.beepAtFieldEnd);
  EXPECT_FALSE(set.immediateWrite);

  // An empty fill text keeps the fill in force; the switches are all set again.
  SetEditorOptions("", 0, 0, 0, 32767);
  EXPECT_EQ(CurrentEditorOptions().fillChar, '-');
  EXPECT_FALSE(CurrentEditorOptions().extendedKeysEnd);
  EXPECT_FALSE(CurrentEditorOptions().beepOnRejectedKey);
  EXPECT_FALSE(CurrentEditorOptions().beepAtFieldEnd);
  EXPECT_TRUE(CurrentEditorOptions().immediateWrite);
}

}  // namespace
}  // namespace zt
