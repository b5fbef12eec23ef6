// A player made of code: between two frames it looks at the level as a player
// would and makes the next bit of input, through the same event path as the
// mouse. It answers the level-start help, swaps gems by pressing on one and
// dragging onto its neighbour, clicks bombs, presses OK on the score board,
// and leaves the power-ups alone. Outside a level it finds its way through
// the intro, the menus, the story and the map (front_end_player.h). It is
// paced like a quick human: it waits until the board has settled, thinks a
// moment, and leaves a few frames between pointer moves.
#pragma once

#include <deque>
#include <functional>

#include "platform/input.h"

class PlayerBot {
 public:
  struct Pace {
    int think = 48;  // settled frames before acting: a look over the board
    int step = 4;    // frames between pointer moves and button changes
    int read = 40;   // frames a menu, story page or popup is looked at
  };

  PlayerBot() = default;
  explicit PlayerBot(Pace pace) : pace_(pace) {}

  // Called once after every frame; injects the input the next frame will see.
  void Act();
  // Forgets any half-made move. With releaseButton it lets go of the mouse
  // button it holds; without, whoever pressed it last lets go.
  void Stop(bool releaseButton = true);

  // Swaps started and bombs clicked since the last ResetCount.
  int Moves() const { return moves_; }
  void ResetCount() { moves_ = 0; }
  bool HoldsButton() const { return holding_; }

  // Where the bot's events go; InjectEvent unless replaced.
  void SetSink(std::function<void(const InputEvent&)> sink) { sink_ = std::move(sink); }

 private:
  struct Step {
    int wait;  // frames after the previous step
    InputEvent event;
  };

  void decide();
  void playLevel();
  void playFrontEnd();
  void moveTo(float x, float y, int wait);
  void press(int wait);
  void release(int wait);
  void clickAt(float x, float y);
  void send(const InputEvent& e);

  Pace pace_;
  std::deque<Step> plan_;
  int waitLeft_ = 0;
  int settledFrames_ = 0;
  int moves_ = 0;
  bool holding_ = false;
  std::function<void(const InputEvent&)> sink_;
};
