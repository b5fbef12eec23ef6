#include "scenes/best_run_recorder.h"

#include <utility>
#include <vector>

#include "platform/game_version.h"
#include "engine/game_flow.h"
#include "platform/frame_clock.h"
#include "player/current_player.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "engine/scene_handler.h"
#include "scenes/match3_scene.h"
#include "platform/timing.h"
#include "player/best_run.h"
#include "player/profile.h"
#include "ui/keyboard_focus.h"

bool (*g_gamePlaysItself)() = nullptr;

namespace {

constexpr int kFirstPlayerSlot = 1, kLastPlayerSlot = 7;

struct Recording {
  bool active = false;
  int slot = 0;
  BestRun run;
  // g_frameCount of the level's first frame; 0 until that frame has run.
  int firstFrame = 0;
  // Each event with the frame (g_frameCount) whose input it reaches.
  std::vector<std::pair<int, InputEvent>> events;
  int lastSeconds = 0;
};

Recording recording;

// The level frame that an event reaching frame `frame` belongs to: the
// level's first frame is 1.
int levelFrame(int frame) {
  const int n = frame - recording.firstFrame + 1;
  return n < 1 ? 1 : n;
}

void keepIfFaster() {
  Recording& r = recording;
  r.active = false;
  for (const auto& [frame, event] : r.events) {
    if (frame > g_frameCount) break;  // after the OK: not part of the level
    r.run.events.push_back({levelFrame(frame), event});
  }
  BestRun kept;
  if (g_loadBestRun(g_userFolder, r.slot, r.run.level, kept) == BestRunProblem::None && kept.seconds <= r.run.seconds) {
    g_log(u"Best run of level " + IntToText(r.run.level) + u" not kept: " + IntToText(r.run.seconds) +
          u" seconds, the kept run took " + IntToText(kept.seconds));
    return;
  }
  if (g_saveBestRun(g_userFolder, r.slot, r.run) == 1)
    g_log(u"Best run of level " + IntToText(r.run.level) + u" kept: " + IntToText(r.run.seconds) + u" seconds");
}

}  // namespace

void g_recordLevelStarting(const PlayerProfile& p) {
  Recording& r = recording;
  r = Recording();
  const int slot = g_currentPlayer;
  if (slot < kFirstPlayerSlot || slot > kLastPlayerSlot || &p != &g_players[slot]) return;
  // A level resumed from a parked game does not start at the level's start:
  // its board and clock come from the park, so it cannot be played again
  // from the start the way it went. Neither is the demo's bot a player.
  if (p.hasSuspendedLevel == 1 || (g_gamePlaysItself && g_gamePlaysItself())) return;
  r.active = true;
  r.slot = slot;
  r.run.level = p.Level;
  r.run.version = GameVersion();
  r.run.levelChecksum = g_levelFileChecksum(p.Level);
  r.run.randomState = SaveRandomState();
  r.run.keyboardMark = g_keyboardFocus.MarkVisible() ? 1 : 0;
  r.run.profile = g_levelStartProfile(p, p.Level);
  r.run.pointerX = MouseX();
  r.run.pointerY = MouseY();
  r.run.leftHeld = MouseDown(1);
  r.run.rightHeld = MouseDown(2);
  r.run.pressRule = g_input.pressRule;
  r.lastSeconds = p.time;
}

void g_recordNoticeInput(const InputEvent& event) {
  if (recording.active) recording.events.emplace_back(g_frameCount + 1, event);
}

void g_recordAfterFrame() {
  Recording& r = recording;
  if (!r.active) return;
  if (g_currentScene != kSceneMatch3 || g_match3.levelLoaded == 0) {
    r.active = false;  // the level was left without a win
    return;
  }
  if (r.firstFrame == 0) {
    r.firstFrame = g_frameCount;
    r.run.startBrightness = sceneHandler.fadeBrightness;
  }
  const PlayerProfile& p = g_players[r.slot];
  if (p.time > r.lastSeconds) r.run.clockFrames.push_back(levelFrame(g_frameCount));
  r.lastSeconds = p.time;
  const int win = g_match3.winSequenceFrame;
  if (win > 0) {
    // What the score board shows; the OK's frame moves the profile on.
    r.run.seconds = p.time;
    r.run.levelPoints = p.LevelPoints;
    r.run.storyPoints = p.StoryPoints;
  } else if (win < 0) {
    keepIfFaster();
  }
}

void g_recordNoticeLateLoading() {
  if (recording.active) {
    recording.active = false;
    g_log(u"Best run of level " + IntToText(recording.run.level) + u" not kept: the game was still loading");
  }
}

void g_resetBestRunRecorder() {
  recording = Recording();
}
