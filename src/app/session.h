// One run of the game: start-up in its fixed order, the main loop one frame
// at a time, and the end. main() runs it to the end; the integration tests
// boot it headless and step it frame by frame.
#pragma once

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/instance_lock.h"
#include "platform/frame_loop.h"
#include "platform/input_script.h"

class GameSession {
 public:
  GameSession() = default;
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Start-up. Returns kContinue when the main loop should run, otherwise the
  // exit status (0 for a second copy, which ends silently).
  static constexpr int kContinue = -1;
  int Boot(const CommandLine& options);
  // One pass of the main loop. False once the game has ended.
  bool Frame();
  // Screenshot, sound off, window closed. Returns the exit status.
  int Finish();
  // Boot, frames until the end, Finish. In a browser the page calls the
  // frames after this has returned (0, or a failed start's status), so the
  // session must outlive the call there.
  int Run(const CommandLine& options);
  // Whether the next frame's time has come.
  bool FrameDue() const;

  int FramesRun() const { return frame_; }
  bool Ended() const { return ended_; }

 private:
  void installLog();
  bool loadReplay(std::string& error);
  void startRecording();
  // The recorder and the demo's watch for the player's first press.
  void installInputListener();
  // True once the desktop has asked the game to end (SIGTERM and the like).
  bool endedBySignal();
  void removeScratchFolder();
  // A web page hidden or closing: the player and the settings are written.
  void keepForAPageLeaving();

  CommandLine opts_;
  InstanceLock lock_;
  std::unique_ptr<ScriptPlayer> replay_;
  std::ofstream record_;
  std::shared_ptr<std::ofstream> log_;
  int frame_ = 0;       // frames run so far
  int inputFrame_ = 1;  // the frame whose snapshot will see an event arriving now
  int sceneShown_ = -1;  // the scene of the last frame, to notice a change
  bool booted_ = false;
  // What a start leaves until its first frame is on screen: one piece is run
  // after each frame from then on.
  std::deque<std::function<void()>> afterFirstFrame_;
  bool playersLoaded_ = true;  // false until a start from the intro reads them
  bool ended_ = false;
  bool finished_ = false;
  int endSignal_ = 0;  // the end signal that stopped the main loop, or 0
  std::string scratchFolder_;  // the demo's own user folder, removed at the end
  FrameLoop loop_;
  int exitStatus_ = 0;
};
