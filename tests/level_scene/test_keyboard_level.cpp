// The game played headless with key events alone: no pointer move and no
// click reaches it. Keys take a new player from the intro through the story
// and the map into the first level, and a swap made with the keys removes a
// line; a level started straight away plays the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "scenes/best_run_watch.h"
#include "app/globals.h"
#include "engine/scene_handler.h"
#include "bot/board_view.h"
#include "bot/move_finder.h"
#include "level/board_cursor.h"
#include "scenes/match3_scene.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "player/best_run.h"
#include "player/profile.h"
#include "legal_swap.h"
#include "support/game_harness.h"
#include "ui/popup.h"

namespace {

constexpr int kFramesToStart = 1200;  // boot, fade-in and the start sign
constexpr int kMostSteps = 60;        // arrow presses to reach any cell

int gridColumn(const Board& board, int cell) {
  return int(std::lround((board.cellX[cell] - kCellOffsetX) / kCellPitch));
}
int gridRow(const Board& board, int cell) {
  return int(std::lround((board.cellY[cell] - kCellOffsetY) / kCellPitch));
}

// The arrow that brings the cursor nearer to a cell: columns first.
int arrowTowards(const Board& board, int from, int to) {
  const int dc = gridColumn(board, to) - gridColumn(board, from), dr = gridRow(board, to) - gridRow(board, from);
  if (dc != 0) return dc > 0 ? kKeyRight : kKeyLeft;
  return dr > 0 ? kKeyDown : kKeyUp;
}

// Steps until the level is in play with no popup over it.
void StepIntoPlay(GameHarness& game, int most) {
  for (int f = 0; f < most; ++f) {
    ASSERT_TRUE(game.Step());
    if (g_currentScene == kSceneMatch3 && g_match3.elapsedFrames > Match3Scene::kFramesBeforePlay + 10 &&
        popupHandler.runtime == 0)
      return;
  }
}

// Walks the cursor to a legal swap by arrows, picks the gem with Space and
// swaps it with an arrow; every key goes through the input layer.
void SwapByKeys(GameHarness& game) {
  ASSERT_EQ(g_currentScene, kSceneMatch3);
  ASSERT_GT(g_match3.elapsedFrames, Match3Scene::kFramesBeforePlay);
  const Board& board = g_match3.board;

  const LegalSwap swap = FirstLegalSwap(board);
  const int from = swap.from, to = swap.to;
  ASSERT_GT(from, 0);
  ASSERT_GT(to, 0);

  game.Key(kKeyRight);  // brings the cursor up
  ASSERT_TRUE(game.Step());
  ASSERT_TRUE(g_match3.keyCursor.shown);
  for (int n = 0; n < kMostSteps && g_match3.keyCursor.cell != from; ++n) {
    game.Key(arrowTowards(board, g_match3.keyCursor.cell, from));
    ASSERT_TRUE(game.Step());
  }
  ASSERT_EQ(g_match3.keyCursor.cell, from) << "the cursor reaches every cell by arrows";

  const int steps = g_playerInPlay().removalStepCount;
  const int points = g_playerInPlay().LevelPoints;
  game.Key(kKeySpace);
  ASSERT_TRUE(game.Step());
  ASSERT_EQ(g_match3.board.pickedItem, board.cellItem[from]);
  game.Key(arrowTowards(board, from, to));
  ASSERT_TRUE(game.Step(20));
  EXPECT_GT(g_playerInPlay().removalStepCount, steps) << "the swap removed a line";
  EXPECT_GE(g_playerInPlay().LevelPoints, points + 3 * g_match3.gemPoints);
  EXPECT_EQ(g_match3.keyCursor.cell, to) << "the cursor went along with the gem";
}

// One move by keys once the board has settled: the cursor walks to a legal
// swap, Space picks the gem, an arrow swaps it. False when there is none.
bool MoveByKeys(GameHarness& game) {
  const Board& board = g_match3.board;
  const BoardView view = g_readBoard(board, g_playerInPlay());
  const std::vector<BotMove> swaps = g_findSwaps(view);
  if (swaps.empty()) return false;
  const BotMove& move = swaps.front();
  const int from = g_cellAtPoint(board, BoardView::X(move.column), BoardView::Y(move.row));
  const int to = g_cellAtPoint(board, BoardView::X(move.toColumn), BoardView::Y(move.toRow));
  if (from <= 0 || to <= 0) return false;
  if (!g_match3.keyCursor.shown) {
    game.Key(kKeyRight);
    if (!game.Step()) return false;
  }
  for (int n = 0; n < kMostSteps && g_match3.keyCursor.cell != from; ++n) {
    game.Key(arrowTowards(board, g_match3.keyCursor.cell, from));
    if (!game.Step()) return false;
  }
  game.Key(kKeySpace);
  if (!game.Step()) return false;
  game.Key(arrowTowards(board, from, to));
  return game.Step();
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path TempPath(const std::string& stem) {
  std::random_device rd;
  return std::filesystem::temp_directory_path() /
         (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + ".txt");
}

// From the intro to the first level, for a player without a mouse. Frames
// follow the intro, the loading screen and the fades; each key comes a
// little after the screen it is meant for has settled.
constexpr const char* kIntroToLevelOne = R"(# the intro skipped with Space (held for a frame, as a hand does)
30 keydown 32
31 keyup 32
# main menu: Tab shows the focus on Start, Enter presses it; a first player is named
700 key 9
705 key 13
740 text Ada
760 key 13
# Start again: the resume question; Tab to Back, Tab to New game, Enter
800 key 13
840 key 9
845 key 9
850 key 13
# the new-game question: Tab to Yes, Enter
890 key 9
895 key 13
# story page 1: Continue has the focus already
1000 key 13
# the map: its help for a new player closes with Escape, then Right finds
# level 1 on the road and Enter opens its preview, whose Play has the focus
1120 key 27
1160 key 39
1165 key 13
1200 key 13
# story page 2, which sets up level 1: Continue
1300 key 13
)";
constexpr int kFramesToLevelOne = 1400;
constexpr int kTenMinutes = 24000;  // frames of game time
constexpr int kSettledFrames = 30;  // a look over the board before each move
// Level 1 opens with a help page for a new player; it is left with Escape.
constexpr int kFramesToHelp = 200;

}  // namespace

TEST(KeyboardOnlyRun, KeysAloneTakeANewPlayerFromTheIntroIntoLevelOneAndRemoveALine) {
  const std::filesystem::path script = TempPath("velmora-keys"), recorded = TempPath("velmora-keys-recorded");
  std::ofstream(script) << kIntroToLevelOne;
  int frames = 0;
  {
    GameHarness game({"--data-dir", VELMORA_BINARY_DIR, "--replay", script.string(), "--record", recorded.string()});
    ASSERT_TRUE(game.Boot());
    while (frames < kFramesToLevelOne && g_currentScene != kSceneMatch3 && game.Step()) ++frames;
    ASSERT_EQ(g_currentScene, kSceneMatch3) << "after " << frames << " frames";
    EXPECT_TRUE(std::filesystem::exists(game.UserDir() / "players1.ppp"));
    EXPECT_EQ(g_players[1].name, u"Ada");
    EXPECT_EQ(g_playerInPlay().Level, 1);

    for (int f = 0; f < kFramesToHelp && !(popupHandler.shownPopup != 0 && popupHandler.runtime == 16); ++f)
      ASSERT_TRUE(game.Step());
    ASSERT_NE(popupHandler.shownPopup, 0) << "level 1 greets a new player with its help";
    game.Key(kKeyEscape);
    ASSERT_NO_FATAL_FAILURE(StepIntoPlay(game, kFramesToHelp));
    ASSERT_NO_FATAL_FAILURE(SwapByKeys(game));
    frames = int(g_frameCount);
  }

  // What reached the game was keys and typed text only, and played again
  // from a fresh start it does the same.
  std::vector<ScriptedEvent> events;
  ScriptError error;
  ASSERT_TRUE(ParseInputScript(ReadText(recorded), events, error)) << error.message;
  for (const ScriptedEvent& e : events) {
    const bool keys = e.event.kind == InputEvent::Key || e.event.kind == InputEvent::KeyDown ||
                      e.event.kind == InputEvent::KeyUp || e.event.kind == InputEvent::Text;
    EXPECT_TRUE(keys) << FormatScriptLine(e);
  }
  {
    GameHarness again({"--data-dir", VELMORA_BINARY_DIR, "--replay", recorded.string()});
    ASSERT_TRUE(again.Boot());
    ASSERT_TRUE(again.Step(frames));
    EXPECT_EQ(g_currentScene, kSceneMatch3);
    EXPECT_GT(g_playerInPlay().removalStepCount, 0) << "the replayed keys removed a line";
  }
  std::filesystem::remove(script);
  std::filesystem::remove(recorded);
}

TEST(KeyboardLevel, KeysAloneWalkTheCursorPickAGemAndSwapItIntoALine) {
  GameHarness game({"--level", "12", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  ASSERT_NO_FATAL_FAILURE(StepIntoPlay(game, kFramesToStart));
  SwapByKeys(game);
}

// A level won with the keys alone is kept as the player's best run and
// watched to the same score board: keys, the keyboard's focus and the board
// cursor play back exactly as they were played.
TEST(KeyboardOnlyRun, ALevelWonWithKeysIsKeptAndWatchedToTheSameWin) {
  const std::filesystem::path script = TempPath("velmora-keys"), log = TempPath("velmora-keys-log");
  const std::filesystem::path user = TempPath("velmora-keys-user");
  std::ofstream(script) << kIntroToLevelOne;
  {
    GameHarness game({"--data-dir", VELMORA_BINARY_DIR, "--replay", script.string()}, user);
    ASSERT_TRUE(game.Boot());
    int frame = 0;
    while (frame < kFramesToLevelOne && g_currentScene != kSceneMatch3 && game.Step()) ++frame;
    ASSERT_EQ(g_currentScene, kSceneMatch3);
    for (int f = 0; f < kFramesToHelp && !(popupHandler.shownPopup != 0 && popupHandler.runtime == 16); ++f)
      ASSERT_TRUE(game.Step());
    game.Key(kKeyEscape);
    int settled = 0;
    for (frame = 0; frame < kTenMinutes && g_match3.winSequenceFrame == 0; ++frame) {
      ASSERT_TRUE(game.Step());
      const bool calm = popupHandler.runtime == 0 && g_match3.elapsedFrames > Match3Scene::kFramesBeforePlay &&
                        g_readBoard(g_match3.board, g_playerInPlay()).settled;
      settled = calm ? settled + 1 : 0;
      if (settled > kSettledFrames) {
        ASSERT_TRUE(MoveByKeys(game));
        settled = 0;
      }
    }
    ASSERT_GT(g_match3.winSequenceFrame, 0) << "level 1 not won by keys";
    // The score board's OK takes a held Enter once it is offered.
    for (frame = 0; frame < kTenMinutes && g_match3.winSequenceFrame != -1; frame += 10) {
      game.Press(kKeyEnter);
      ASSERT_TRUE(game.Step(5));
      game.Release(kKeyEnter);
      ASSERT_TRUE(game.Step(5));
    }
    ASSERT_EQ(g_match3.winSequenceFrame, -1);
  }
  const std::filesystem::path runFile = user / "replays" / "1" / "level01.txt";
  ASSERT_TRUE(std::filesystem::exists(runFile));
  BestRun kept;
  std::string why;
  ASSERT_TRUE(ParseBestRun(ReadText(runFile), kept, why)) << why;
  EXPECT_EQ(kept.keyboardMark, 1) << "the keys showed the focus before the level";
  for (const ScriptedEvent& e : kept.events)
    EXPECT_TRUE(e.event.kind == InputEvent::Key || e.event.kind == InputEvent::KeyDown ||
                e.event.kind == InputEvent::KeyUp)
        << FormatScriptLine(e);

  {
    GameHarness watch({"--data-dir", VELMORA_BINARY_DIR, "--watch", "1", "--log", log.string()}, user);
    ASSERT_TRUE(watch.Boot());
    for (int f = 0; f < kTenMinutes && (g_watchingBestRun() || g_currentScene != kSceneMainMenu); ++f)
      ASSERT_TRUE(watch.Step());
  }
  std::ostringstream won;
  won << "Watched best run of level 1 won: " << kept.seconds << " seconds, " << kept.levelPoints
      << " points in the level, " << kept.storyPoints << " in the game\n";
  EXPECT_NE(ReadText(log).find(won.str()), std::string::npos) << ReadText(log);
  std::filesystem::remove(script);
  std::filesystem::remove(log);
  std::filesystem::remove_all(user);
}
