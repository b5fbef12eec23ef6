#include "bot/player_bot.h"

#include <optional>

#include "engine/game_flow.h"
#include "engine/mouse_pointer.h"
#include "bot/board_view.h"
#include "bot/front_end_player.h"
#include "bot/move_finder.h"
#include "scenes/match3_scene.h"
#include "player/profile.h"
#include "ui/popup.h"

namespace {

// The buttons the bot presses, where the game draws them: the OK of the
// level-start help and the OK of the score board.
constexpr float kHelpOkX = 512, kHelpOkY = 610;
constexpr float kScoreOkX = 512, kScoreOkY = 580;
// A spot on the bottom bar between the power-up buttons, for the click that
// ends a pause without touching anything.
constexpr float kQuietX = 512, kQuietY = 740;

// The score board's OK is there from this frame of the win sequence on.
int scoreBoardOkFrame() {
  PlayerProfile& p = g_playerInPlay();
  return (p.IsChapterFinale(p.Level) == 1 ? 240 : 40) + 80;
}

}  // namespace

void PlayerBot::send(const InputEvent& e) {
  if (e.kind == InputEvent::Down && e.a == 1) holding_ = true;
  if (e.kind == InputEvent::Up && e.a == 1) holding_ = false;
  if (sink_)
    sink_(e);
  else
    InjectEvent(e);
}

void PlayerBot::moveTo(float x, float y, int wait) {
  // Events are in window pixels; the game scales them to its screen.
  const float rx = mousePointer.ratioX != 0 ? mousePointer.ratioX : 1.0f;
  const float ry = mousePointer.ratioY != 0 ? mousePointer.ratioY : 1.0f;
  plan_.push_back({wait, InputEvent::Of(InputEvent::Move, int(x / rx + 0.5f), int(y / ry + 0.5f))});
}
void PlayerBot::press(int wait) { plan_.push_back({wait, InputEvent::Of(InputEvent::Down, 1)}); }
void PlayerBot::release(int wait) { plan_.push_back({wait, InputEvent::Of(InputEvent::Up, 1)}); }

void PlayerBot::clickAt(float x, float y) {
  moveTo(x, y, 0);
  press(pace_.step);
  release(1);
}

void PlayerBot::Stop(bool releaseButton) {
  plan_.clear();
  waitLeft_ = 0;
  settledFrames_ = 0;
  if (holding_ && releaseButton) send(InputEvent::Of(InputEvent::Up, 1));
  holding_ = false;
}

void PlayerBot::Act() {
  if (!plan_.empty()) {
    if (waitLeft_ > 0 && --waitLeft_ > 0) return;
    // Steps without a wait follow at once, in the same gap between frames.
    do {
      send(plan_.front().event);
      plan_.pop_front();
    } while (!plan_.empty() && plan_.front().wait <= 0);
    if (!plan_.empty()) waitLeft_ = plan_.front().wait;
    return;
  }
  decide();
  if (!plan_.empty()) waitLeft_ = plan_.front().wait;
}

void PlayerBot::decide() {
  if (g_currentScene != kSceneMatch3) {
    playFrontEnd();
    return;
  }
  const Match3Scene& m = g_match3;
  if (g_paused == 1) {
    clickAt(kQuietX, kQuietY);
    return;
  }
  if (popupHandler.shownPopup != 0) {
    // The level-start help: read it a moment, then OK.
    if (popupHandler.shownPopup == kPopupInstructions && popupHandler.runtime == 16 &&
        ++settledFrames_ >= pace_.think) {
      settledFrames_ = 0;
      clickAt(kHelpOkX, kHelpOkY);
    }
    return;
  }
  if (m.winSequenceFrame > 0) {
    if (m.winSequenceFrame > scoreBoardOkFrame() && m.winSequenceFrame < 500 && ++settledFrames_ >= pace_.think) {
      settledFrames_ = 0;
      clickAt(kScoreOkX, kScoreOkY);
    }
    return;
  }
  if (m.winSequenceFrame == 0 && m.elapsedFrames > 150) playLevel();
}

void PlayerBot::playLevel() {
  const Match3Scene& m = g_match3;
  const BoardView board = g_readBoard(m.board, g_playerInPlay());
  if (!board.settled) {
    settledFrames_ = 0;
    return;
  }
  if (++settledFrames_ < pace_.think) return;
  settledFrames_ = 0;

  // A gem left picked (it sits enlarged) would swap with the next press next
  // to it: pressing it again drops it.
  if (m.board.pickedItem > 0) {
    const int p = m.board.pickedItem;
    moveTo(m.board.itemX[p], m.board.itemY[p], 0);
    press(pace_.step);
    release(1);
    return;
  }

  const std::optional<BotMove> move = g_chooseMove(board);
  if (!move) return;  // nothing to do: wait for the board to offer something
  moves_ += 1;
  moveTo(BoardView::X(move->column), BoardView::Y(move->row), 0);
  press(pace_.step);
  if (move->kind == BotMove::Bomb) {
    // Let go at once, so nothing that falls under the pointer gets picked.
    release(1);
    return;
  }
  moveTo(BoardView::X(move->toColumn), BoardView::Y(move->toRow), pace_.step);
  release(pace_.step);
}

void PlayerBot::playFrontEnd() {
  const FrontEndAction action = g_frontEndAction();
  if (action.kind == FrontEndAction::Wait) {
    settledFrames_ = 0;
    return;
  }
  // A player looks at a screen for a moment before answering it.
  if (++settledFrames_ < pace_.read) return;
  settledFrames_ = 0;
  switch (action.kind) {
    case FrontEndAction::Click: clickAt(action.x, action.y); break;
    case FrontEndAction::Key: plan_.push_back({0, InputEvent::Of(InputEvent::Key, action.key)}); break;
    case FrontEndAction::Type: {
      InputEvent typed = InputEvent::Of(InputEvent::Text);
      typed.text = action.text;
      plan_.push_back({0, typed});
      break;
    }
    case FrontEndAction::Wait: break;
  }
}
