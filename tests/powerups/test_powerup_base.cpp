// What the four buttons share: when they show, hovering, the hint, buying
// and paying, and which clicks a working power-up holds back.
#include "powerup_fixture.h"

namespace poweruptest {

namespace {

// One row of the table the button tests loop over: the power-up object with the first level,
// unlock price and use charge the tests expect of it, checked exactly.
struct Kind {
  const char* name;
  PowerUp* p;
  int level;   // first level that offers it
  int unlock;  // price to buy it
  int charge;  // price of a use
};

// Levels rise by two and prices grow from button to button; a level or price changed in the game
// must be changed here as well, or the buying and hint checks fail.
const Kind kKinds[] = {
    {"RemoveLine", &g_removeLinePowerUp, 3, 27500, 4500},
    {"RemoveSameItem", &g_removeSameItemPowerUp, 5, 47500, 7500},
    {"ThrowExplosive", &g_throwExplosivePowerUp, 7, 70000, 2500},
    {"ReplaceAllItems", &g_replaceAllItemsPowerUp, 9, 105000, 12500},
};

}  // namespace

using PowerUpButtonTest = PowerUpTest;

// One level early, the click passes the button by entirely: no hover, no purchase, no notice, no
// sound, and g_input.leftClicks keeps the click. At its own level the same click both hovers and
// buys, so points drop by exactly the unlock price.
TEST_F(PowerUpButtonTest, IsHiddenOneLevelBeforeItsLevelAndShownFromIt) {
  Start(kTwoRows);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    // Reset on each pass so every kind can afford its unlock whatever earlier passes spent.
    P().StoryPoints = 1000000;
    // Cleared so a notice left from the previous kind cannot show up in Notices().
    messageHandler.activeMessages.clear();
    P().Level = k.level - 1;
    ClickButton(*k.p);
    EXPECT_EQ(k.p->isAvailable, 0);
    EXPECT_EQ(k.p->isHover, 0);
    EXPECT_EQ(k.p->isUnlocked, 0);
    EXPECT_EQ(P().StoryPoints, 1000000);
    EXPECT_TRUE(Notices().empty());
    EXPECT_FALSE(Played(GameSounds::kSoundPowerUpUnlocked));
    EXPECT_FALSE(Played(GameSounds::kSoundRefused));
    EXPECT_EQ(g_input.leftClicks, 1) << "the click stays for the board";

    P().Level = k.level;
    ClickButton(*k.p);
    EXPECT_EQ(k.p->isAvailable, 1);
    EXPECT_EQ(k.p->isHover, 1);
    EXPECT_EQ(k.p->isUnlocked, 1) << "the click on the shown button buys it";
    EXPECT_EQ(P().StoryPoints, 1000000 - k.unlock);
  }
}

// One point short is refused with the not-enough-points notice and the refused sound; the exact
// price buys and leaves zero, so the purchase compares with at least the price and subtracts that
// price and no more.
TEST_F(PowerUpButtonTest, BuyingNeedsTheWholePriceAndSpendsExactlyIt) {
  Start(kTwoRows);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    messageHandler.activeMessages.clear();
    P().StoryPoints = k.unlock - 1;
    ClickButton(*k.p);
    EXPECT_EQ(k.p->isUnlocked, 0);
    EXPECT_EQ(k.p->isFirstTime, 0);
    EXPECT_EQ(P().StoryPoints, k.unlock - 1);
    EXPECT_TRUE(Played(GameSounds::kSoundRefused));
    EXPECT_FALSE(Played(GameSounds::kSoundPowerUpUnlocked));
    EXPECT_EQ(Notices(), std::vector<std::string>{"_UNDEF_powerupnotenoughpoints"});

    messageHandler.activeMessages.clear();
    P().StoryPoints = k.unlock;
    ClickButton(*k.p);
    EXPECT_EQ(k.p->isUnlocked, 1);
    EXPECT_EQ(k.p->isFirstTime, 1);
    EXPECT_EQ(P().StoryPoints, 0);
    EXPECT_TRUE(Played(GameSounds::kSoundPowerUpUnlocked));
    EXPECT_FALSE(Played(GameSounds::kSoundRefused));
    EXPECT_EQ(Notices(), std::vector<std::string>{"_UNDEF_powerupunlocked"});
    // The buying click must not fall through into selecting or starting the power-up.
    EXPECT_EQ(k.p->isSelected, 0) << "the buying click is not also a use";
    EXPECT_EQ(k.p->isRunning, 0);
  }
}

// Walks the throw explosive through its prices: 70000 buys it and leaves 0, the free use costs
// nothing, a busy click with 2500 is refused unpaid, 2499 after the run is short of the 2500
// charge, and 2500 is paid down to 0.
TEST_F(PowerUpButtonTest, FirstUseAfterBuyingIsFreeAndLaterUsesCostTheCharge) {
  Start(kTwoRows);
  PowerUp& powerUpEntry = g_throwExplosivePowerUp;
  P().StoryPoints = 70000;
  ClickButton(powerUpEntry);
  ASSERT_EQ(powerUpEntry.isUnlocked, 1);
  ASSERT_EQ(P().StoryPoints, 0);
  // Readiness is worked out during a frame, not at the click, so a tick must pass before isReady
  // can be read.
  Tick();
  EXPECT_EQ(powerUpEntry.isReady, 1) << "ready with no points: the first use is free";

  ClickButton(powerUpEntry);
  EXPECT_EQ(powerUpEntry.isRunning, 1);
  EXPECT_EQ(P().StoryPoints, 0);
  EXPECT_EQ(powerUpEntry.isFirstTime, 0);

  // Clicked again while it works: refused, nothing paid.
  messageHandler.activeMessages.clear();
  P().StoryPoints = 2500;
  ClickButton(powerUpEntry);
  EXPECT_EQ(Notices(), std::vector<std::string>{"_UNDEF_powerupbusy"});
  EXPECT_TRUE(Played(GameSounds::kSoundRefused));
  EXPECT_EQ(P().StoryPoints, 2500);

  // Up to 60 ticks for the throw to finish; the assertion stops the test if it never does.
  for (int i = 0; i < 60 && powerUpEntry.isRunning; ++i) Tick();
  ASSERT_EQ(powerUpEntry.isRunning, 0);

  messageHandler.activeMessages.clear();
  P().StoryPoints = 2499;
  ClickButton(powerUpEntry);
  // With 2499 the tick inside ClickButton leaves it not ready, so the click only brings the
  // not-ready notice.
  EXPECT_EQ(powerUpEntry.isReady, 0);
  EXPECT_EQ(powerUpEntry.isRunning, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"_UNDEF_powerupnotready"});
  EXPECT_TRUE(Played(GameSounds::kSoundRefused));
  EXPECT_EQ(P().StoryPoints, 2499);

  P().StoryPoints = 2500;
  // The tick recomputes readiness with the new points before the paying click.
  Tick();
  EXPECT_EQ(powerUpEntry.isReady, 1);
  ClickButton(powerUpEntry);
  EXPECT_EQ(powerUpEntry.isRunning, 1);
  EXPECT_EQ(P().StoryPoints, 0);
}

// Offsets are from the point PointAtButton aims at; hover holds only strictly inside, -50 < dx <
// 50 and -60 < dy < 50, so 49.9 hovers and 50 does not, -59.9 hovers and -60 does not.
TEST_F(PowerUpButtonTest, HoverAreaHasStrictEdges) {
  struct {
    float dx, dy;
    int hover;
  } const cases[] = {{0, 0, 1},      {49.9f, 0, 1},  {50, 0, 0},     {-49.9f, 0, 1}, {-50, 0, 0},
                     {0, -59, 1},    {0, -59.9f, 1}, {0, -60, 0},    {0, 49.9f, 1},  {0, 50, 0},
                     {49.9f, -59.9f, 1}, {50, 50, 0}};
  // Level 12 is past the highest first level, 9, so all four buttons show.
  P().Level = 12;
  for (const Kind& k : kKinds)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
      PointAtButton(*k.p, c.dx, c.dy);
      Step();
      EXPECT_EQ(k.p->isHover, c.hover);
    }
}

// hoverFrames counts each hovered tick; ticks 1 to 20 show no text and tick 21 shows one line. A
// bought button hints its use charge, a locked one its unlock price and turns the pointer into the
// unlock pointer. Stepping out to dy 50, just past the lower edge, sets the count back to 0, so
// the second round waits the full 20 frames again.
TEST_F(PowerUpButtonTest, HintAppearsOnTheTwentyFirstHoveredFrameAndStartsOverAfterLeaving) {
  CopyPowerUpPictures();
  Start(kTwoRows);
  Give(g_removeLinePowerUp);
  struct {
    const char* name;
    PowerUp* p;
    std::string hint;
  } const cases[] = {
      {"bought", &g_removeLinePowerUp, "_UNDEF_useitfor 4500"},
      {"locked", &g_removeSameItemPowerUp, "_UNDEF_unlockitfor 47500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PowerUp& powerUpEntry = *c.p;
    // Loaded after the pictures are copied, so readyPicture has the y1 the hint position is
    // measured from.
    powerUpEntry.loadImages();
    ASSERT_EQ(powerUpEntry.readyPicture.isLoaded, 1);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "first visit" : "back after leaving");
      PointAtButton(powerUpEntry, 10, 0);
      for (int frame = 1; frame <= 20; ++frame) {
        Tick();
        ASSERT_EQ(powerUpEntry.hoverFrames, frame);
        ASSERT_TRUE(text_->lines.empty()) << "hint shown on hovered frame " << frame;
      }
      Tick();
      ASSERT_EQ(text_->lines.size(), 1u);
      EXPECT_EQ(ToUtf8(text_->lines[0].Text), c.hint);
      // The box hangs 60 pixels above the button's picture, at the pointer.
      EXPECT_FLOAT_EQ(text_->lines[0].Y, powerUpEntry.readyPicture.y1 - 60 + 15 + FontDialog.Kerning.GetVKerning());
      EXPECT_EQ(mousePointer.pointerKind,
                powerUpEntry.isUnlocked ? MousePointer::kPointerNormal : MousePointer::kPointerUnlock);

      PointAtButton(powerUpEntry, 0, 50);
      Tick();
      EXPECT_EQ(powerUpEntry.hoverFrames, 0);
      EXPECT_TRUE(text_->lines.empty());
      // Puts the pointer back to normal so the next round's pointer check starts fresh.
      mousePointer.SetPointer(MousePointer::kPointerNormal);
    }
  }
}

// g_drawHintBox pulls the box back only when it would cross the right or bottom of a 1024 by 768
// screen: x is capped at 1024 - w * scale and y at 768 - h * scale, so 1500 becomes 1024 - w,
// doubled size gives 1024 - 2w, and negative x and y stay as given.
TEST_F(PowerUpButtonTest, HintBoxIsPushedInsideAtTheRightAndBottomEdgesOnly) {
  CopyPowerUpPictures();
  Picture picture;
  // The real picture is read only for its width and height.
  picture.LoadFromDisk(u"data/UI/popupmini.png", 1, -1);
  ASSERT_EQ(picture.isLoaded, 1);
  const float w = picture.W, h = picture.H;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  // A stand-in of the same size that is not loaded, so its drawing reports
  // where it went.
  Picture& box = popupHandler.imgPopupMini;
  box = Picture();
  box.filePath = u"popupmini";
  box.W = w;
  box.H = h;
  ASSERT_EQ(FontDialog.GetTextWidth(u"Hint"), 0) << "no font loaded: a line starts at its centre";

  struct {
    const char* name;
    float x, y, scale, offset;
    float wantX, wantY;
  } const cases[] = {
      {"inside", 300, 200, 1, 0, 300, 200},
      {"touching the right edge", 1024 - w, 200, 1, 0, 1024 - w, 200},
      {"over the right edge", 1024 - w + 1, 200, 1, 0, 1024 - w, 200},
      {"far over the right edge", 1500, 200, 1, 0, 1024 - w, 200},
      {"over the bottom edge", 300, 768 - h + 0.5f, 1, 0, 300, 768 - h},
      {"over both", 1010, 760, 1, 0, 1024 - w, 768 - h},
      {"over the left and top edges", -40, -30, 1, 0, -40, -30},
      {"doubled size", 1024 - w, 768 - h, 2, 0, 1024 - 2 * w, 768 - 2 * h},
      {"text moved right", 300, 200, 1, 12, 300, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    text_->lines.clear();
    g_drawHintBox(u"Hint", c.x, c.y, c.scale, c.scale, c.offset);
    const std::vector<Drawn> drawn = DrawnPictures("popupmini");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].x, c.wantX, 0.01);
    EXPECT_NEAR(drawn[0].y, c.wantY, 0.01);
    ASSERT_EQ(text_->lines.size(), 1u);
    // The offset moves the text alone: its X is the box x plus offset plus half the scaled width,
    // while the box itself stays put.
    EXPECT_NEAR(text_->lines[0].X, c.wantX + c.offset + w / 2 * c.scale, 0.01) << "text centred on the box";
    EXPECT_NEAR(text_->lines[0].Y, c.wantY + 15 * c.scale + FontDialog.Kerning.GetVKerning(), 0.01);
  }
}

// While replace all items works, every button still hovers, but only the two removal buttons
// select and use up the click; the explosive's click does nothing, keeps its free use and is left
// in leftClicks.
TEST_F(PowerUpButtonTest, WhileReplaceAllItemsWorksOnlyTheButtonsUpdatedBeforeItTakeClicks) {
  Start(kTwoRows);
  for (const Kind& k : kKinds) Give(*k.p);
  ClickButton(g_replaceAllItemsPowerUp);
  ASSERT_EQ(g_replaceAllItemsPowerUp.isRunning, 1);

  struct {
    const char* name;
    PowerUp* p;
    bool taken;
  } const cases[] = {
      {"RemoveLine", &g_removeLinePowerUp, true},
      {"RemoveSameItem", &g_removeSameItemPowerUp, true},
      {"ThrowExplosive", &g_throwExplosivePowerUp, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messageHandler.activeMessages.clear();
    ClickButton(*c.p);
    EXPECT_EQ(c.p->isHover, 1);
    if (c.taken) {
      EXPECT_EQ(c.p->isSelected, 1);
      EXPECT_TRUE(Played(GameSounds::kSoundPowerUpSelect));
      EXPECT_EQ(g_input.leftClicks, 0);
    } else {
      EXPECT_EQ(c.p->isSelected, 0);
      EXPECT_EQ(c.p->isRunning, 0);
      EXPECT_EQ(c.p->isFirstTime, 1) << "not used";
      EXPECT_FALSE(Played(GameSounds::kSoundThrowExplosiveStart));
      EXPECT_TRUE(Notices().empty());
      EXPECT_EQ(g_input.leftClicks, 1);
    }
  }
  // None of these clicks ends or restarts the replace run.
  EXPECT_EQ(g_replaceAllItemsPowerUp.isRunning, 1);
}

// Unlike a busy click on its own button, replace all items clicked during a same-kind run is
// silently held back: it hovers but starts no run, spends no free use, makes no guide sparks and
// gives no notice.
TEST_F(PowerUpButtonTest, WhileRemoveSameItemWorksReplaceAllItemsIgnoresClicks) {
  Start(kTwoRows);
  Give(g_removeSameItemPowerUp);
  Give(g_replaceAllItemsPowerUp);
  ClickButton(g_removeSameItemPowerUp);
  // Clicking the gem at column 3, row 4 confirms the target, so the same-kind removal is running
  // before the other button is clicked.
  ClickItem(3, 4);
  ASSERT_EQ(g_removeSameItemPowerUp.isRunning, 1);

  ClickButton(g_replaceAllItemsPowerUp);
  ASSERT_EQ(g_removeSameItemPowerUp.isRunning, 1) << "still working in the frame of the click";
  EXPECT_EQ(g_replaceAllItemsPowerUp.isHover, 1);
  EXPECT_EQ(g_replaceAllItemsPowerUp.isRunning, 0);
  EXPECT_EQ(g_replaceAllItemsPowerUp.isFirstTime, 1);
  EXPECT_EQ(LiveEffects(kEffectGuideSpark), 0);
  EXPECT_TRUE(Notices().empty());
}

}  // namespace poweruptest
