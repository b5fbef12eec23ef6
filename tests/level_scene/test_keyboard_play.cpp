// Playing the board from the keyboard: the cursor, picks and swaps by keys,
// bombs set off by key, Escape, the mouse taking over again, and keys pressed
// faster than the frames.
#include "board_fixture.h"
#include "level/board_cursor.h"
#include "ui/popup.h"

namespace match3test {

class KeyboardPlayTest : public BoardTest {
 protected:
  // One frame in which only the given key was pressed.
  void Key(int InputSnapshot::*key) {
    g_input = InputSnapshot();
    g_input.*key = 1;
    Frame();
  }
  void Digit(int d) {
    g_input = InputSnapshot();
    g_input.digitPressed[d] = 1;
    Frame();
  }
  void Left() { Key(&InputSnapshot::leftPressed); }
  void Right() { Key(&InputSnapshot::rightPressed); }
  void Up() { Key(&InputSnapshot::upPressed); }
  void Down() { Key(&InputSnapshot::downPressed); }
  void Space() { Key(&InputSnapshot::spacePressed); }
  void Enter() { Key(&InputSnapshot::enterPressed); }
  void Escape() { Key(&InputSnapshot::escapePressed); }
  // A frame without keys.
  void Idle(int n = 1) {
    for (int i = 0; i < n; ++i) {
      g_input = InputSnapshot();
      Frame();
    }
  }

  // Starts the level; no rescue bomb may turn a gem of the test's board into a bomb.
  void Begin(const Map& map) {
    Start(map);
    m.board.rescueBombGiven = 1;
  }
  int CursorCell() const { return m.keyCursor.shown ? m.keyCursor.cell : -1; }
  void SettleSwap() {
    for (int i = 0; i < 20 && m.board.swapProgress != 0; ++i) Idle();
  }
};

TEST_F(KeyboardPlayTest, ArrowsAndSpaceAloneMakeASwapThatRemovesALine) {
  Begin(kSquare);
  // Moving the 5 at (4,4) up to (4,3) completes 5 5 5 in row 3.
  Kinds({"", "", "  52512", "  35123", "  31231", "  12312", "  23123"});
  Right();  // the first key only shows the cursor, on the board's centre
  EXPECT_EQ(CursorCell(), CellAt(5, 5));
  Left();
  Up();
  EXPECT_EQ(CursorCell(), CellAt(4, 4));
  const int gem = ItemAt(4, 4);
  Idle(5);
  Space();
  EXPECT_EQ(m.board.pickedItem, gem);
  EXPECT_EQ(m.board.idleFrames, 1) << "the hints count idle frames from the press on, as with the mouse";
  Up();
  EXPECT_EQ(m.board.swapPartner, ItemAt(4, 3));
  EXPECT_EQ(CursorCell(), CellAt(4, 3)) << "the cursor follows the gem";
  SettleSwap();
  EXPECT_EQ(m.board.pickedItem, 0);
  EXPECT_EQ(P().LevelPoints, 3 * m.gemPoints) << "one line of three, as with the mouse";
  EXPECT_EQ(P().removalStepCount, 1);
}

TEST_F(KeyboardPlayTest, ASwapWithoutALineGoesBackAndTheKindsStay) {
  Begin(kSquare);
  Kinds(kNoLines);
  Right();
  const int picked = ItemAt(5, 5), partner = ItemAt(6, 5);
  const int kindPicked = m.board.itemKind[picked], kindPartner = m.board.itemKind[partner];
  Enter();
  Right();
  ASSERT_EQ(m.board.swapPartner, partner);
  SettleSwap();
  EXPECT_EQ(m.board.itemKind[picked], kindPicked);
  EXPECT_EQ(m.board.itemKind[partner], kindPartner);
  EXPECT_EQ(P().LevelPoints, 0);
}

TEST_F(KeyboardPlayTest, SpaceOnANeighbourSwapsAndAwayFromThePickMovesIt) {
  Begin(kSquare);
  Kinds(kNoLines);
  Right();
  Space();  // picks (5,5)
  m.keyCursor.cell = CellAt(5, 4);
  Space();
  EXPECT_EQ(m.board.swapPartner, ItemAt(5, 4));
  EXPECT_LT(m.board.pickedOffsetY, 0.0f) << "the picked gem moves up";
  SettleSwap();
  ASSERT_EQ(m.board.pickedItem, 0);

  // Space on a gem two cells away moves the pick there, as a held button does.
  Space();
  const int first = m.board.pickedItem;
  ASSERT_GT(first, 0);
  m.keyCursor.cell = CellAt(3, 3);
  Space();
  EXPECT_EQ(m.board.pickedItem, ItemAt(3, 3));
  EXPECT_EQ(m.board.swapProgress, 0);
  // Space on the picked gem itself drops it; so does Escape.
  Space();
  EXPECT_EQ(m.board.pickedItem, 0);
  Space();
  ASSERT_EQ(m.board.pickedItem, ItemAt(3, 3));
  Escape();
  EXPECT_EQ(m.board.pickedItem, 0);
  EXPECT_EQ(popupHandler.shownPopup, 0) << "Escape only dropped the pick";
}

TEST_F(KeyboardPlayTest, AnArrowTowardsAHoleOrTheEdgeLeavesThePickAlone) {
  Begin({"", "", "  o.o", "  ooo"});
  Kinds({"", "", "  1.2", "  231"});
  Right();
  m.keyCursor.cell = CellAt(3, 3);
  Space();
  const int picked = ItemAt(3, 3);
  ASSERT_EQ(m.board.pickedItem, picked);
  Right();  // a hole
  Up();     // the board's edge
  Left();
  EXPECT_EQ(m.board.pickedItem, picked);
  EXPECT_EQ(m.board.swapProgress, 0);
  EXPECT_EQ(CursorCell(), CellAt(3, 3));
}

TEST_F(KeyboardPlayTest, SpaceOnABombSetsItOffAndAGemThenABombToo) {
  // The second bomb sits in a corner, out of the first one's reach.
  Begin(kSquare);
  Kinds({"", "", "  12312", "  23123", "  31B31", "  12312", "  2312B"});
  Right();
  ASSERT_EQ(CursorCell(), CellAt(5, 5));
  Space();
  EXPECT_EQ(KindAt(5, 5), 0) << "the bomb went off and was taken";
  EXPECT_GT(P().LevelPoints, 0);
  ASSERT_EQ(KindAt(7, 7), kItemBomb);

  // A picked gem and then its neighbouring bomb: the bomb goes off.
  Idle(60);
  const int points = P().LevelPoints;
  m.keyCursor.cell = CellAt(6, 7);
  ASSERT_TRUE(isGem(KindAt(6, 7)));
  Space();
  ASSERT_GT(m.board.pickedItem, 0);
  Right();
  EXPECT_EQ(m.board.pickedItem, 0);
  EXPECT_NE(KindAt(7, 7), kItemBomb);
  EXPECT_GT(P().LevelPoints, points);
}

TEST_F(KeyboardPlayTest, TheMouseHidesTheCursorAndTheNextKeyBringsItBackUnderThePointer) {
  Begin(kSquare);
  Kinds(kNoLines);
  Right();
  Right();
  ASSERT_EQ(CursorCell(), CellAt(6, 5));
  PointAt(3, 7);
  Idle();
  EXPECT_FALSE(m.keyCursor.shown);
  // Hidden, the first key acts on nothing: it shows the cursor where the pointer is.
  Space();
  EXPECT_EQ(CursorCell(), CellAt(3, 7));
  EXPECT_EQ(m.board.pickedItem, 0);
  Up();
  EXPECT_EQ(CursorCell(), CellAt(3, 6));
  // Off the board, the pointer leaves the cursor where it was.
  mousePointer.posX = 10;
  mousePointer.posY = 700;
  Idle();
  EXPECT_FALSE(m.keyCursor.shown);
  Down();
  EXPECT_EQ(CursorCell(), CellAt(3, 6));
}

TEST_F(KeyboardPlayTest, KeysWaitForThePlayAndLeaveOpenPopupsTheirKeys) {
  Begin(kSquare);
  Kinds({"", "", "  12312", "  23123", "  31B31", "  12312", "  23123"});
  popupHandler.runtime = 16;
  popupHandler.shownPopup = kPopupIngameMenu;
  g_input = InputSnapshot();
  g_input.rightPressed = g_input.spacePressed = g_input.escapePressed = 1;
  Frame();
  EXPECT_FALSE(m.keyCursor.shown);
  EXPECT_EQ(KindAt(5, 5), kItemBomb);
  EXPECT_EQ(g_input.escapePressed, 1) << "left for the popup";
  EXPECT_EQ(g_input.spacePressed, 1);
  popupHandler.runtime = 0;
  popupHandler.shownPopup = 0;

  // Before the level's start sign is gone, the board takes no keys.
  m.elapsedFrames = 100;
  Right();
  Space();
  EXPECT_FALSE(m.keyCursor.shown);
  EXPECT_EQ(KindAt(5, 5), kItemBomb);
}

TEST_F(KeyboardPlayTest, EscapeWithNothingToCancelOpensTheLevelMenu) {
  Begin(kSquare);
  Kinds(kNoLines);
  Escape();
  EXPECT_EQ(popupHandler.shownPopup, kPopupIngameMenu);
  EXPECT_EQ(g_input.escapePressed, 0) << "taken, so the menu does not close at once";
}

// Keys pressed faster than the frames come: each press is a step or a press of
// its own, the arrows first; the first key after the mouse only brings the
// cursor back. A run kept before every press counted plays back with the
// first arrow alone, as it was played.
struct PiledKeys {
  const char* name;
  PressRule rule;
  bool cursorShown;  // shown in an earlier frame, on (3,5); else hidden, coming back on the centre (5,5)
  int rights, ups, spaces;
  int column, row;  // where the cursor ends
  bool picked;      // the gem there is picked
};

class KeysInOneFrame : public KeyboardPlayTest, public ::testing::WithParamInterface<PiledKeys> {};

TEST_P(KeysInOneFrame, ActOncePerPress) {
  const PiledKeys& c = GetParam();
  Begin(kSquare);
  Kinds(kNoLines);
  if (c.cursorShown) {
    Right();
    m.keyCursor.cell = CellAt(3, 5);
  }
  g_input = InputSnapshot();
  g_input.pressRule = c.rule;
  g_input.rightPressed = c.rights;
  g_input.upPressed = c.ups;
  g_input.spacePressed = c.spaces;
  Frame();
  EXPECT_EQ(CursorCell(), CellAt(c.column, c.row));
  EXPECT_EQ(m.board.pickedItem, c.picked ? ItemAt(c.column, c.row) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, KeysInOneFrame,
    ::testing::Values(
        PiledKeys{"ThreeRightsThreeCells", PressRule::kEveryPress, true, 3, 0, 0, 6, 5, false},
        PiledKeys{"TheFirstOfThreeBringsTheCursorBack", PressRule::kEveryPress, false, 3, 0, 0, 7, 5, false},
        PiledKeys{"ArrowsThenSpace", PressRule::kEveryPress, true, 1, 1, 1, 4, 4, true},
        PiledKeys{"OnePerFrameTakesTheFirstArrowAlone", PressRule::kOnePerFrame, true, 3, 1, 1, 4, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace match3test
