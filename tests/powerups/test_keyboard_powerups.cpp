// The power-up buttons from the keyboard: the digits 1 to 4 press them under
// the same rules as a click; the line sweep and the same-kind removal aim with
// the cursor, Space or Enter confirm and Escape cancels.
#include "common/item_kinds.h"
#include "powerup_fixture.h"

namespace poweruptest {

class KeyboardPowerUpTest : public PowerUpTest {
 protected:
  // One frame of the level in which only the given key was pressed.
  void KeyTick(int InputSnapshot::*key) {
    g_input = InputSnapshot();
    g_input.*key = 1;
    Tick();
  }
  void DigitTick(int digit) {
    g_input = InputSnapshot();
    g_input.digitPressed[digit] = 1;
    Tick();
  }
  // Puts the shown cursor on a grid place.
  void CursorTo(int column, int row) {
    KeyTick(&InputSnapshot::leftPressed);
    ASSERT_TRUE(m.keyCursor.shown);
    m.keyCursor.cell = CellAt(column, row);
    ASSERT_GT(m.keyCursor.cell, 0);
  }
  int GlowingCellsInRow(int row) const {
    int n = 0;
    for (int c = 1; c <= 20; ++c)
      if (CellAt(c, row) && m.board.cellGlow[CellAt(c, row)] > 0) ++n;
    return n;
  }
};

TEST_F(KeyboardPowerUpTest, DigitOneChoosesTheLineSweepTheCursorAimsAndEnterSweepsTheRow) {
  Start(kTwoRows);
  Give(g_removeLinePowerUp);
  CursorTo(6, 3);
  DigitTick(1);
  ASSERT_EQ(g_removeLinePowerUp.isSelected, 1);
  EXPECT_TRUE(Played(GameSounds::kSoundPowerUpSelect));
  // While aiming, an arrow walks the cursor: the row under it lights up.
  KeyTick(&InputSnapshot::downPressed);
  ASSERT_EQ(m.keyCursor.cell, CellAt(6, 4));
  EXPECT_EQ(GlowingCellsInRow(4), 7);
  EXPECT_EQ(g_removeLinePowerUp.isRunning, 0) << "aiming alone starts nothing";

  const std::vector<int> row4 = {ItemAt(3, 4), ItemAt(4, 4), ItemAt(6, 4), ItemAt(9, 4)};
  const int stone = ItemAt(5, 4);
  KeyTick(&InputSnapshot::enterPressed);
  EXPECT_EQ(g_removeLinePowerUp.isRunning, 1);
  EXPECT_TRUE(Played(GameSounds::kSoundRemoveLineStart));
  EXPECT_EQ(g_removeLinePowerUp.selectedRowY, int(RowY(4)));
  EXPECT_EQ(g_removeLinePowerUp.isFirstTime, 0) << "the free use is spent";
  for (int t = 0; t < 80 && g_removeLinePowerUp.isRunning == 1; ++t) Ticks(1);
  for (int slot : row4) EXPECT_FALSE(m.board.itemKind[slot] > 0 && m.board.itemY[slot] == RowY(4));
  EXPECT_EQ(m.board.itemKind[stone], kItemStone) << "stones survive the sweep, as with the mouse";
}

TEST_F(KeyboardPowerUpTest, SpaceConfirmsTheSameKindRemovalOnTheGemUnderTheCursor) {
  Start(kTwoRows);
  Give(g_removeSameItemPowerUp);
  CursorTo(3, 4);
  const int kind = KindAt(3, 4);
  ASSERT_TRUE(isGem(kind));
  const size_t sameKind = SlotsOfKind(kind).size();
  DigitTick(2);
  ASSERT_EQ(g_removeSameItemPowerUp.isSelected, 1);
  KeyTick(&InputSnapshot::spacePressed);
  EXPECT_EQ(g_removeSameItemPowerUp.isRunning, 1);
  EXPECT_EQ(g_removeSameItemPowerUp.pendingTargets.size(), sameKind);
  EXPECT_EQ(m.board.pickedItem, 0) << "the press went to the power-up, not to a pick";
}

TEST_F(KeyboardPowerUpTest, EscapeOrTheDigitAgainCancelsTheChoiceForNothing) {
  Start(kTwoRows);
  P().StoryPoints = 50000;
  const struct {
    PowerUp* powerUp;
    int digit;
    bool byEscape;
  } cases[] = {{&g_removeLinePowerUp, 1, true},
               {&g_removeLinePowerUp, 1, false},
               {&g_removeSameItemPowerUp, 2, true},
               {&g_removeSameItemPowerUp, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.powerUp->displayName) + (c.byEscape ? " by Escape" : " by its digit"));
    Give(*c.powerUp);
    DigitTick(c.digit);
    ASSERT_EQ(c.powerUp->isSelected, 1);
    if (c.byEscape)
      KeyTick(&InputSnapshot::escapePressed);
    else
      DigitTick(c.digit);
    EXPECT_EQ(c.powerUp->isSelected, 0);
    EXPECT_TRUE(Played(GameSounds::kSoundPowerUpDeselect));
    EXPECT_EQ(popupHandler.shownPopup, 0) << "Escape only cancelled";
    EXPECT_EQ(P().StoryPoints, 50000);
    EXPECT_EQ(c.powerUp->isFirstTime, 1) << "the free use is still to come";
    KeyTick(&InputSnapshot::enterPressed);
    EXPECT_EQ(c.powerUp->isRunning, 0) << "no longer aiming";
  }
}

TEST_F(KeyboardPowerUpTest, DigitsPressTheButtonsUnderTheRulesOfAClick) {
  Start(kTwoRows);
  // Three throws the explosive at once, as its button does.
  Give(g_throwExplosivePowerUp);
  DigitTick(3);
  EXPECT_EQ(g_throwExplosivePowerUp.isRunning, 1);
  EXPECT_TRUE(Played(GameSounds::kSoundThrowExplosiveStart));
  // Pressed again while it works: busy.
  DigitTick(3);
  EXPECT_TRUE(Played(GameSounds::kSoundRefused));
  EXPECT_EQ(Notices(), std::vector<std::string>{"_UNDEF_powerupbusy"});
  for (int t = 0; t < 60 && g_throwExplosivePowerUp.isRunning == 1; ++t) Ticks(1);

  // Four on a locked button without the price: not bought.
  P().StoryPoints = 10;
  DigitTick(4);
  EXPECT_EQ(g_replaceAllItemsPowerUp.isUnlocked, 0);
  EXPECT_TRUE(Played(GameSounds::kSoundRefused));

  // A button not yet offered on the player's level does not take its key.
  P().Level = g_removeLinePowerUp.offeredFromLevel - 1;
  Give(g_removeLinePowerUp);
  DigitTick(1);
  EXPECT_EQ(g_removeLinePowerUp.isSelected, 0);
  EXPECT_EQ(g_removeLinePowerUp.keyPressPending, 0) << "the key press does not linger";
}

TEST_F(KeyboardPowerUpTest, AfterTheMouseMovesTheCursorNoLongerAims) {
  Start(kTwoRows);
  Give(g_removeLinePowerUp);
  CursorTo(6, 4);
  ClickButton(g_removeLinePowerUp);  // the pointer moves onto the button
  ASSERT_EQ(g_removeLinePowerUp.isSelected, 1);
  EXPECT_FALSE(m.keyCursor.shown);
  ClearGlow();
  Tick();
  EXPECT_EQ(GlowingCellsInRow(4), 0) << "a mouse player sees no keyboard aim";
}

}  // namespace poweruptest
