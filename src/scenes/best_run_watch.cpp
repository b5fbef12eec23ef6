#include "scenes/best_run_watch.h"
#include "powerups/powerups.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "engine/game_flow.h"
#include "platform/frame_clock.h"
#include "player/current_player.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "effects/messages.h"
#include "ui/notices.h"
#include "engine/scene_handler.h"
#include "scenes/match3_scene.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/timing.h"
#include "player/best_run.h"
#include "player/best_times.h"
#include "player/config.h"
#include "player/profile.h"
#include "player/save_file.h"
#include "text/language.h"
#include "ui/keyboard_focus.h"
#include "ui/popup.h"

namespace {

constexpr int kFirstPlayerSlot = 1, kLastPlayerSlot = 7;
// Frames the level may run on after the run's last event before watching
// gives up on its win: the score board's OK is the run's last event, so a
// run that went its way is over long before.
constexpr int kFramesForTheWin = 200;
constexpr float kMessageY = 384;

enum class Ending { Won, Stopped, NoWin, LevelLeft };

struct Watch {
  bool active = false;
  bool levelStarted = false;
  bool stopAsked = false;
  bool closeAsked = false;
  WatchOrigin origin = WatchOrigin::Map;
  int slot = 0;
  BestRun run;
  std::unique_ptr<ScriptPlayer> feed;
  int firstFrame = 0;  // g_frameCount of the level's first frame
  // What the score board shows.
  int shownSeconds = 0, shownLevelPoints = 0, shownStoryPoints = 0;
  // What watching must leave as it found it.
  PlayerProfile player;
  int bestTime[81] = {};
  String bestTimeName[81];
  GameSettings settings;
};

Watch watch;

// Why a run cannot be watched. From the level preview a floating message
// says so beside the button; from the command line the player may not be
// looking yet, so a notice stays until dismissed, and the terminal hears it too.
void tell(const String& key, const String& logLine, WatchOrigin origin) {
  const String text = g_lang.GetText(key);
  if (origin == WatchOrigin::CommandLine) {
    g_notices.Add({g_lang.GetText(u"bestrun"), {text}});
    std::cerr << "velmora: " << ToUtf8(logLine) << ": " << ToUtf8(text) << std::endl;
  } else {
    g_addMessage(float(512 - MessageTextWidth(text) / 2), kMessageY, text);
  }
  g_log(logLine);
}

int levelFrameNow() {
  return g_frameCount - watch.firstFrame + 1;
}

void putBack() {
  Watch& w = watch;
  const int musicNow = g_config.currentMusicVolume;  // the music's fade goes on
  g_config = w.settings;
  g_config.currentMusicVolume = musicNow;
  for (int i = 0; i <= 80; ++i) {
    g_bestTime[i] = w.bestTime[i];
    g_bestTimeName[i] = w.bestTimeName[i];
  }
  g_players[w.slot] = w.player;
  g_restorePowerUps(g_players[w.slot]);
  g_holdSaves(false);
  SetDroppedInputListener(nullptr);
  SetRealInputEnabled(true);
  // Whatever the run held down is let go, so the player starts from nothing held.
  ResetInput();
  g_input.leftClicks = g_input.rightClicks = g_input.leftHeld = g_input.rightHeld = 0;
  g_input.pressRule = PressRule::kEveryPress;
  if (popupHandler.runtime > 0) popupHandler.close();
  g_paused = -1;
  w.active = false;
  w.feed.reset();
}

void endWatching(Ending ending) {
  Watch& w = watch;
  const int level = w.run.level;
  const bool closeAsked = w.closeAsked;
  const WatchOrigin origin = w.origin;
  putBack();
  switch (ending) {
    case Ending::Won:
      g_log(u"Watching the best run of level " + IntToText(level) + u": won");
      break;
    case Ending::Stopped:
      g_log(u"Watching the best run of level " + IntToText(level) + u": stopped");
      break;
    case Ending::NoWin:
      tell(u"bestrunnowin",
           u"Watching the best run of level " + IntToText(level) + u": its events ended without the win", origin);
      break;
    case Ending::LevelLeft:
      g_log(u"Watching the best run of level " + IntToText(level) + u": the level was left");
      break;
  }
  sceneHandler.FadeOut(origin == WatchOrigin::Map ? kSceneMap : kSceneMainMenu, 0, 0);
  // The window's close button stopped the watching: now it asks as always.
  if (closeAsked) InjectEvent(InputEvent::Of(InputEvent::Close));
}

// A press of the player's own: Escape, a mouse button or the close button.
void noticeDroppedInput(const InputEvent& e) {
  const bool escape = (e.kind == InputEvent::KeyDown || e.kind == InputEvent::Key) && e.a == kKeyEscape;
  const bool mouse = e.kind == InputEvent::Down || e.kind == InputEvent::Click;
  if (e.kind == InputEvent::Close) watch.closeAsked = true;
  if (escape || mouse || e.kind == InputEvent::Close) watch.stopAsked = true;
}

}  // namespace

bool g_startWatchingBestRun(int level, WatchOrigin origin) {
  if (watch.active) return false;
  const int slot = g_currentPlayer;
  const String levelText = IntToText(level);
  if (slot < kFirstPlayerSlot || slot > kLastPlayerSlot || g_players[slot].name.empty()) {
    tell(u"bestrunnoplayer", u"Best run of level " + levelText + u": no player chosen", origin);
    return false;
  }
  BestRun run;
  switch (g_loadBestRun(g_userFolder, slot, level, run)) {
    case BestRunProblem::None:
      break;
    case BestRunProblem::Missing:
      tell(u"bestrunmissing", u"Best run of level " + levelText + u": none kept", origin);
      return false;
    case BestRunProblem::Unreadable:
      tell(u"bestrununreadable", u"Best run of level " + levelText + u" refused: unreadable", origin);
      return false;
    case BestRunProblem::OtherVersion:
    case BestRunProblem::OtherLevelFile:
    case BestRunProblem::OtherLevel:
      tell(u"bestrunrefused",
           u"Best run of level " + levelText + u" refused: played on another version of the game or the level", origin);
      return false;
  }
  // Checked before anything changes: a run the level cannot start from is refused whole.
  PlayerProfile probe = g_players[slot];
  const std::string randomNow = SaveRandomState();
  const bool randomReadable = RestoreRandomState(run.randomState);
  RestoreRandomState(randomNow);
  if (!g_applyLevelStartProfile(run.profile, level, probe) || !randomReadable) {
    tell(u"bestrununreadable", u"Best run of level " + levelText + u" refused: its start cannot be read", origin);
    return false;
  }
  Watch& w = watch;
  w = Watch();
  w.active = true;
  w.origin = origin;
  w.slot = slot;
  w.run = std::move(run);
  w.player = g_players[slot];
  for (int i = 0; i <= 80; ++i) {
    w.bestTime[i] = g_bestTime[i];
    w.bestTimeName[i] = g_bestTimeName[i];
  }
  w.settings = g_config;
  g_holdSaves(true);
  SetRealInputEnabled(false);
  SetDroppedInputListener(noticeDroppedInput);
  g_players[slot].Level = level;
  g_log(u"Watching the best run of level " + levelText);
  sceneHandler.FadeOut(kSceneMatch3, 0, 0);
  return true;
}

bool g_watchingBestRun() {
  return watch.active;
}

void g_watchLevelStarting(PlayerProfile& p) {
  Watch& w = watch;
  if (!w.active || w.levelStarted) return;
  w.levelStarted = true;
  // Checked when watching started; the level file may still have gone since.
  if (!RestoreRandomState(w.run.randomState) || !g_applyLevelStartProfile(w.run.profile, w.run.level, p)) {
    g_log(u"Best run of level " + IntToText(w.run.level) + u": its start cannot be restored");
  }
  p.hasSuspendedLevel = 0;  // the player's parked game waits in the saved copy
  g_keyboardFocus.StartOver(w.run.keyboardMark != 0);
  // The level's first frame runs in this frame, on input already read: the
  // run's input starts with the pointer and buttons as they stood.
  ResetInput();
  InjectEvent(InputEvent::Of(InputEvent::Move, w.run.pointerX, w.run.pointerY));
  if (w.run.leftHeld) InjectEvent(InputEvent::Of(InputEvent::Down, 1));
  if (w.run.rightHeld) InjectEvent(InputEvent::Of(InputEvent::Down, 2));
  g_input.leftClicks = g_input.rightClicks = 0;
  // Its presses are read as they were read while it was played.
  g_input.pressRule = w.run.pressRule;
  w.firstFrame = g_frameCount;
  w.feed = std::make_unique<ScriptPlayer>(w.run.events);
  w.feed->Feed(1);
}

void g_watchLevelPrepared() {
  // The level starts as far faded in as it was when it was played: a level
  // started from the map begins dark, one started straight from the command
  // line a step brighter, and the level's start counts from there.
  if (watch.active) sceneHandler.fadeBrightness = watch.run.startBrightness;
}

void g_watchBeforeFrame() {
  Watch& w = watch;
  if (!w.active || !w.levelStarted || !w.feed) return;
  // The events that reach the coming frame's input.
  w.feed->Feed(g_frameCount + 1 - w.firstFrame + 1);
}

void g_watchAfterFrame() {
  Watch& w = watch;
  if (!w.active) return;
  if (w.stopAsked) {
    endWatching(Ending::Stopped);
    return;
  }
  if (!w.levelStarted) return;
  if (g_currentScene != kSceneMatch3 || g_match3.levelLoaded == 0) {
    endWatching(Ending::LevelLeft);
    return;
  }
  const PlayerProfile& p = g_players[w.slot];
  if (g_match3.winSequenceFrame > 0) {
    w.shownSeconds = p.time;
    w.shownLevelPoints = p.LevelPoints;
    w.shownStoryPoints = p.StoryPoints;
  } else if (g_match3.winSequenceFrame < 0) {
    const bool same = w.shownSeconds == w.run.seconds && w.shownLevelPoints == w.run.levelPoints &&
                      w.shownStoryPoints == w.run.storyPoints;
    g_log(u"Watched best run of level " + IntToText(w.run.level) + u" won: " + IntToText(w.shownSeconds) +
          u" seconds, " + IntToText(w.shownLevelPoints) + u" points in the level, " + IntToText(w.shownStoryPoints) +
          u" in the game" +
          (same ? u""
                : u" (played: " + IntToText(w.run.seconds) + u" seconds, " + IntToText(w.run.levelPoints) + u", " +
                      IntToText(w.run.storyPoints) + u")"));
    endWatching(Ending::Won);
    return;
  }
  if (w.feed && w.feed->Finished() && levelFrameNow() > w.feed->LastFrame() + kFramesForTheWin)
    endWatching(Ending::NoWin);
}

bool g_watchClockTicks() {
  const Watch& w = watch;
  if (!w.active || !w.levelStarted) return false;
  // The frames were kept in the order they came.
  return std::binary_search(w.run.clockFrames.begin(), w.run.clockFrames.end(), levelFrameNow());
}

void g_stopWatchingBestRun() {
  if (watch.active) putBack();
}
