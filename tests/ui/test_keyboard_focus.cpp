// The keyboard focus in the popups: Tab and the arrows move it, Enter and
// Space use the focused control, the sliders and switches take their keys,
// and the mark goes away when the pointer moves.
#include <utility>
#include <vector>

#include "popup_fixture.h"

namespace popuptest {
namespace {

struct Place {
  float x, y;
};

// The options popup's controls in reading order: the two sliders (known by
// their tracks), the three switches, Credits and OK.
constexpr Place kMusic{512, 289}, kSound{512, 384}, kFullscreen{302, 434}, kShowHelp{552, 434},
    kOwnPointer{442, 484}, kCredits{362, 614}, kOk{662, 614};
// The resume question: Back above, New game and Resume below.
constexpr Place kResumeBack{512, 439}, kNewGame{427, 504}, kResume{597, 504};

class KeyboardFocusTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    g_config.SetFilePath(g_userFolder + u"settings.txt");
    g_paused = -1;
    MoveTo(5, 5);  // the pointer rests away from every control
    Frame();
  }

  // A key pressed and let go, then the frame that reads it.
  void Press(int code) {
    Key(code);
    Frame();
  }
  void ShiftTab() {
    InjectEvent(InputEvent::Of(InputEvent::KeyDown, kKeyShift));
    Key(kKeyTab);
    Frame();
    InjectEvent(InputEvent::Of(InputEvent::KeyUp, kKeyShift));
  }
  // Enter held down for a while, as a hand presses it, then let go.
  void HoldEnter(int frames) {
    InjectEvent(InputEvent::Of(InputEvent::KeyDown, kKeyEnter));
    Frames(frames);
    InjectEvent(InputEvent::Of(InputEvent::KeyUp, kKeyEnter));
    Frame();
  }
  static bool Marked(Place p) { return g_keyboardFocus.Marked(p.x, p.y); }
  // Tab until the focus is on p; false when a round of Tab never gets there.
  bool TabTo(Place p) {
    for (int i = 0; i < 10 && !Marked(p); ++i) Press(kKeyTab);
    return Marked(p);
  }
  static bool StillOpen(int popup) {
    return popupHandler.shownPopup == popup && popupHandler.direction == 1 && popupHandler.runtime == 16;
  }
  void OpenResumeQuestion() {
    MakePlayer(2, u"Ada", 500, 7);
    g_currentPlayer = 2;
    Open(kPopupResume);
    Frame();
  }
};

TEST_F(KeyboardFocusTest, TabVisitsTheOptionsInReadingOrderAndShiftTabGoesBack) {
  Open(kPopupOptions);
  Frame();
  const std::vector<Place> order = {kMusic, kSound, kFullscreen, kShowHelp, kOwnPointer, kCredits, kOk, kMusic};
  for (size_t i = 0; i < order.size(); ++i) {
    Press(kKeyTab);
    EXPECT_TRUE(Marked(order[i])) << "Tab " << i + 1;
  }
  ShiftTab();
  EXPECT_TRUE(Marked(kOk));
  ShiftTab();
  EXPECT_TRUE(Marked(kCredits));
}

TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestControlThatWay) {
  struct Case {
    Place from;
    int key;
    Place to;
  };
  const Case cases[] = {
      {kMusic, kKeyDown, kSound},        {kSound, kKeyUp, kMusic},        {kFullscreen, kKeyRight, kShowHelp},
      {kShowHelp, kKeyLeft, kFullscreen}, {kShowHelp, kKeyDown, kOwnPointer}, {kOwnPointer, kKeyDown, kCredits},
      {kCredits, kKeyRight, kOk},         {kOk, kKeyLeft, kCredits},        {kOk, kKeyDown, kOk},  // nothing below
  };
  Open(kPopupOptions);
  Frame();
  for (const Case& c : cases) {
    ASSERT_TRUE(TabTo(c.from));
    Press(c.key);
    EXPECT_TRUE(Marked(c.to)) << "from (" << c.from.x << ", " << c.from.y << ") key " << c.key;
  }
}

TEST_F(KeyboardFocusTest, EnterUsesTheFocusedButtonInsteadOfThePopupsOwnEnter) {
  // Untouched, Enter answers the resume question with Back as it always did.
  OpenResumeQuestion();
  HoldEnter(3);
  EXPECT_EQ(popupHandler.direction, 2);

  // With the focus on New game, Enter takes that button only: held on, it
  // neither closes the question nor answers the new-game one that follows.
  OpenResumeQuestion();
  Press(kKeyTab);
  EXPECT_TRUE(Marked(kResumeBack));
  Press(kKeyTab);
  EXPECT_TRUE(Marked(kNewGame));
  HoldEnter(30);
  EXPECT_TRUE(StillOpen(kPopupNewGame));

  // Space presses a focused button as well.
  Open(kPopupResume);
  Frame();
  Press(kKeyTab);  // a new popup: the first Tab goes to its first button, Back
  Press(kKeyRight);
  EXPECT_TRUE(Marked(kResume));
  Press(kKeyLeft);
  EXPECT_TRUE(Marked(kNewGame));
  Press(kKeySpace);
  Frames(3);
  EXPECT_EQ(popupHandler.shownPopup, kPopupNewGame);
}

TEST_F(KeyboardFocusTest, MovingThePointerHidesTheMarkAndGivesEnterBackToThePopup) {
  OpenResumeQuestion();
  Press(kKeyTab);
  Press(kKeyTab);
  ASSERT_TRUE(Marked(kNewGame));
  MoveTo(6, 6);
  Frame();
  EXPECT_FALSE(Marked(kNewGame));
  EXPECT_FALSE(g_keyboardFocus.MarkVisible());
  HoldEnter(3);
  EXPECT_EQ(popupHandler.direction, 2) << "Enter answered the question as for a mouse player";

  // The next Tab shows the mark again where it was.
  OpenResumeQuestion();
  Press(kKeyTab);
  EXPECT_TRUE(Marked(kNewGame));
}

TEST_F(KeyboardFocusTest, FocusedSlidersTakeLeftAndRightWithinTheirRange) {
  g_config.musicVolume = 140;
  g_config.effectsVolume = 10;
  Open(kPopupOptions);
  Frame();
  Press(kKeyTab);
  ASSERT_TRUE(Marked(kMusic));
  Press(kKeyRight);
  Press(kKeyRight);
  Press(kKeyLeft);
  Press(kKeyRight);
  EXPECT_EQ(g_config.musicVolume, 140 + 2 * 14);
  EXPECT_TRUE(Marked(kMusic)) << "Left and Right move the knob, not the focus";

  Press(kKeyDown);
  ASSERT_TRUE(Marked(kSound));
  Press(kKeyLeft);
  Press(kKeyLeft);
  EXPECT_EQ(g_config.effectsVolume, 0);
  for (int i = 0; i < 25; ++i) Press(kKeyRight);
  EXPECT_EQ(g_config.effectsVolume, 280);

  // Enter on a slider is the popup's own: OK, which stores the volumes.
  HoldEnter(3);
  EXPECT_EQ(popupHandler.direction, 2);
  GameSettings stored;
  stored.SetFilePath(g_userFolder + u"settings.txt");
  stored.LoadFromDisk();
  EXPECT_EQ(stored.musicVolume, 168);
  EXPECT_EQ(stored.effectsVolume, 280);
}

TEST_F(KeyboardFocusTest, SpaceFlipsTheFocusedSwitchAndLeavesTheOptionsOpen) {
  MakePlayer(1, u"Ada");
  g_currentPlayer = 1;
  g_players[1].helpEnabled = 1;
  Open(kPopupOptions);
  Frame();
  ASSERT_TRUE(TabTo(kShowHelp));
  Press(kKeySpace);
  EXPECT_EQ(g_players[1].helpEnabled, 0);
  Press(kKeySpace);
  EXPECT_EQ(g_players[1].helpEnabled, 1);
  EXPECT_TRUE(StillOpen(kPopupOptions));
  // Space without the mark is nobody's.
  MoveTo(7, 7);
  Frame();
  Press(kKeySpace);
  EXPECT_EQ(g_players[1].helpEnabled, 1);
}

TEST_F(KeyboardFocusTest, NameEntryKeepsItsKeysAndTabReachesBackAndOk) {
  g_startFirstPlayer();
  const int slot = g_currentPlayer;
  ASSERT_GE(slot, 1);
  Open(kPopupNewPlayer);
  Frame();
  constexpr Place kBack{422, 484}, kNameOk{602, 484};
  Press(kKeyTab);
  EXPECT_TRUE(Marked(kBack));
  Press(kKeyTab);
  EXPECT_TRUE(Marked(kNameOk));
  // Space is a letter of the name here, not a press.
  Type("Al");
  Frames(2);
  Type(" ");
  Press(kKeySpace);
  Type("X");
  Frames(3);
  EXPECT_EQ(g_players[slot].name, u"Al X");
  EXPECT_TRUE(StillOpen(kPopupNewPlayer));

  // Enter on the focused Back leaves the entry; it does not also take the name.
  Press(kKeyLeft);
  ASSERT_TRUE(Marked(kBack));
  Press(kKeyEnter);
  Frames(3);
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_TRUE(g_players[slot].name.empty());
  EXPECT_FALSE(fs::exists(user_ / ("players" + std::to_string(slot) + ".ppp")));
}

TEST_F(KeyboardFocusTest, EscapePressesTheBackButtonOfTheNameEntry) {
  g_startFirstPlayer();
  Open(kPopupNewPlayer);
  Frame();
  Type("Bo");
  Frames(3);
  Press(kKeyEscape);
  Frames(2);
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(g_currentPlayer, -1) << "a new player left unnamed is given up";
}

}  // namespace
}  // namespace popuptest
