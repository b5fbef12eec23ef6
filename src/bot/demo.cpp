#include "bot/demo.h"

#include "platform/log.h"
#include "scenes/best_run_recorder.h"
#include "scenes/quick_play.h"
#include "bot/player_bot.h"
#include "platform/text.h"
#include "player/profile.h"

namespace {

PlayerBot g_demoBot;
bool g_running = false;
bool g_botSending = false;  // the events arriving now are the bot's own

// A press of a key or a mouse button; pointer moves alone do not count, so
// a nudged mouse leaves the demo running.
bool isPress(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Down:
    case InputEvent::Click:
    case InputEvent::KeyDown:
    case InputEvent::Key:
      return true;
    default:
      return false;
  }
}

}  // namespace

int g_startDemo(int level) {
  g_demoBot = PlayerBot();
  g_demoBot.SetSink([](const InputEvent& e) {
    g_botSending = true;
    InjectEvent(e);
    g_botSending = false;
  });
  g_running = true;
  if (level <= 0) {
    // The whole game: the bot goes through the intro and the menus like a
    // player and takes up the campaign where the current player left it.
    g_log(u"Demo: the bot plays the game from its start");
    return 1;
  }
  g_log(u"Demo: the bot plays from level " + IntToText(level));
  if (g_startQuickPlay(level) == 0) {
    g_running = false;
    return 0;
  }
  return 1;
}

void g_demoFrame() {
  if (!g_running) return;
  // Past the last level the demo starts the campaign over instead of
  // asking quick play for a level that does not exist.
  PlayerProfile& p = g_playerInPlay();
  if (p.Level > kCampaignLevels) p.Level = 1;
  g_demoBot.Act();
}

void g_demoNoticeInput(const InputEvent& event) {
  if (!g_running || g_botSending || !isPress(event)) return;
  g_log(u"Demo: the player takes over");
  // A player who pressed the mouse button lets go of it themselves.
  const bool mouse = event.kind == InputEvent::Down || event.kind == InputEvent::Click;
  g_running = false;
  g_demoBot.Stop(!mouse);
}

bool g_demoRunning() { return g_running; }

void g_stopDemo() {
  if (!g_running) return;
  g_running = false;
  g_demoBot.Stop();
}

// The runs the bot plays are not the player's to keep.
const bool kRecorderToldOfTheBot = (g_gamePlaysItself = g_demoRunning, true);
