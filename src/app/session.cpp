#include "app/session.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "scenes/best_run_recorder.h"
#include "scenes/best_run_watch.h"
#include "ui/display.h"
#include "app/game.h"
#include "app/globals.h"
#include "app/input_polling.h"
#include "platform/log.h"
#include "engine/mouse_pointer.h"
#include "scenes/quick_play.h"
#include "bot/demo.h"
#include "scenes/match3_scene.h"
#include "platform/audio.h"
#include "platform/browser.h"
#include "platform/draw.h"
#include "platform/end_signals.h"
#include "platform/files.h"
#include "platform/frame_clock.h"
#include "platform/input.h"
#include "platform/memory.h"
#include "platform/timing.h"
#include "platform/window.h"
#include "player/config.h"
#include "scenes/scenes.h"
#include "text/game_fonts.h"
#include "text/language.h"

namespace fs = std::filesystem;

namespace {

std::string absolutePath(const std::string& p) {
  if (p.empty()) return p;
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  return ec ? p : a.lexically_normal().string();
}

}  // namespace

GameSession::~GameSession() {
  if (booted_ && !finished_) Finish();
  removeScratchFolder();
}

void GameSession::removeScratchFolder() {
  if (scratchFolder_.empty()) return;
  std::error_code ec;
  fs::remove_all(scratchFolder_, ec);
  scratchFolder_.clear();
}

void GameSession::installLog() {
  if (opts_.logFile.empty()) {
    SetDebugLogSink(nullptr);
    return;
  }
  log_ = std::make_shared<std::ofstream>(opts_.logFile, std::ios::out | std::ios::trunc);
  if (!*log_) {
    std::cerr << "velmora: cannot write the log file " << opts_.logFile << "\n";
    log_.reset();
    SetDebugLogSink(nullptr);
    return;
  }
  auto file = log_;
  SetDebugLogSink([file](const std::string& line) { *file << line << '\n' << std::flush; });
}

bool GameSession::loadReplay(std::string& error) {
  std::ifstream in(opts_.replayFile, std::ios::binary);
  if (!in) {
    error = "cannot read the input script " + opts_.replayFile;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ScriptedEvent> events;
  ScriptError e;
  if (!ParseInputScript(text.str(), events, e)) {
    error = opts_.replayFile + ":" + std::to_string(e.line) + ": " + e.message;
    return false;
  }
  replay_ = std::make_unique<ScriptPlayer>(std::move(events));
  return true;
}

void GameSession::startRecording() {
  record_.open(opts_.recordFile, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!record_) {
    std::cerr << "velmora: cannot write the input script " << opts_.recordFile << "\n";
    return;
  }
  record_ << "# Velmora input script\n" << std::flush;
}

void GameSession::installInputListener() {
  SetInputListener([this](const InputEvent& e) {
    if (record_.is_open()) record_ << FormatScriptLine({inputFrame_, e}) << '\n' << std::flush;
    g_demoNoticeInput(e);
    g_recordNoticeInput(e);
  });
}

int GameSession::Boot(const CommandLine& options) {
  opts_ = options;
  if (opts_.help) {
    std::cout << CommandLineHelp();
    return 0;
  }
  // Paths on the command line are the player's, taken from the working folder.
  opts_.screenshot = absolutePath(opts_.screenshot);
  opts_.userDir = absolutePath(opts_.userDir);
  if (!opts_.replayFile.empty()) {
    std::string error;
    if (!loadReplay(error)) {
      std::cerr << "velmora: " << error << "\n";
      return 2;
    }
  }
  installLog();
  // The program's main() has found and checked the data root; a session
  // started without one (the tests') reads the working folder.
  SetFileRoot(absolutePath(opts_.dataDir.empty() ? "." : opts_.dataDir));
  UseVirtualClock(opts_.headless);

  SetAppTitle(u"Velmora");
  SeedRandom(opts_.haveSeed ? opts_.seed : int64_t(ClockMillis()));

  // A demo started by a player plays in a scratch folder of its own, so it
  // never touches the player's profiles, best times or settings.
  if (opts_.demo && opts_.userDir.empty()) {
    scratchFolder_ = MakeScratchFolder("velmora-demo");
    if (scratchFolder_.empty()) {
      std::cerr << "velmora: no scratch folder for the demo could be made\n";
      return 1;
    }
    opts_.userDir = scratchFolder_;
    DebugLogWrite("The demo plays in " + scratchFolder_);
  }

  String userFolder = g_userFolderFor(FromUtf8(opts_.userDir));
  // Caught before the lock is taken: from then on a second start may ask.
  CatchRaiseSignal();
  if (!lock_.Acquire(ResolvePath(userFolder))) {
    // Another copy runs on this folder: it is brought to the front instead.
    if (lock_.AskHolderToShowItself())
      std::cout << "Velmora is already running; its window was brought to the front." << std::endl;
    else
      std::cout << "Velmora is already running on " << ResolvePath(userFolder) << "." << std::endl;
    return 0;
  }

  g_resetGame();
  g_userFolderOverride = FromUtf8(opts_.userDir);
  ResetInput();

  // Straight into a level, without the intro.
  const bool straightIn = opts_.demo || opts_.level > 0 || opts_.watchLevel > 0;
  // The intro's first picture decodes while the window opens.
  if (!straightIn) IntroScene::ReadFirstPageAhead();
  // Before SDL starts, so that SIGTERM ends the game instead of asking.
  CatchEndSignals();
  std::string error;
  if (!InitVideo(opts_.headless, &error)) {
    std::cerr << "velmora: " << error << "\n";
    return 1;
  }
  booted_ = true;
  // In a window the output opens on its own thread while the game loads and
  // shows its first frames; sounds played before it is open are heard from
  // then on. Without any output the game runs silent. After the video, which
  // sets every SDL hint the game uses, so the thread reads them undisturbed.
  StartAudio(opts_.headless);
  if (g_checkGraphicsMode(1024, 768, 0) == 0) {
    Notify(u"Failure: System does not support 1024.00000x768.000000 resolution!", 1);
    return 1;
  }
  if (g_lang.LoadFile(u"data/texts/codetexts.txt", u"=") == 0)
    Notify(u"Language-File (data/texts/codetexts.txt) not found!", 1);
  // Standard output gets the same line as --version, so a script reads either.
  for (int i = 0; i < opts_.versionRequests; ++i) {
    std::cout << VersionLine() << std::endl;
    Notify(FromUtf8(GameVersion()), 0);
  }
  mousePointer.EnableOwnPointer();
  const bool newUserFolder = g_initGameForFirstFrame();
  // The intro's first frame needs only the settings: the rest of the start
  // (players, fonts, the power-ups) follows once that frame is on screen.
  if (!straightIn) {
    playersLoaded_ = false;
    afterFirstFrame_.emplace_back([this, newUserFolder] {
      g_finishInitGame(newUserFolder);
      playersLoaded_ = true;
    });
  } else {
    g_finishInitGame(newUserFolder);
  }
  g_openGraphics();
  // Unnumbered, like the picture lines: the numbered trace stays as it always was.
  const bool unexpectedRenderer = ActiveDrawingPath() == DrawingPath::OpenGl && !RendererIsOpenGL();
  DebugLogWrite("Renderer: " + RendererName() + (unexpectedRenderer ? " (not OpenGL: pictures may be off)" : ""));

  SetPageLeavingHandler([this] { keepForAPageLeaving(); });
  if (replay_) SetRealInputEnabled(false);
  if (!opts_.recordFile.empty()) startRecording();
  installInputListener();

  if (opts_.watchLevel > 0) {
    g_startWatchFromCommandLine(opts_.watchLevel);
    return kContinue;
  }
  if (opts_.demo && g_startDemo(opts_.level) == 0) {
    std::cerr << "velmora: the demo level could not be loaded\n";
    return 1;
  }
  if (opts_.demo && opts_.level > 0) return kContinue;
  if (opts_.level > 0) {
    // The board's first frame comes before the sound effects and the map's data are read.
    if (g_startQuickPlay(opts_.level, true) == 0) {
      std::cerr << "velmora: level " << opts_.level << " could not be loaded\n";
      return 1;
    }
    for (auto& piece : g_quickPlayStartRest()) afterFirstFrame_.push_back(std::move(piece));
    return kContinue;
  }
  g_introScene.SetNextPage(1);
  g_introScene.Prepare();
  return kContinue;
}

bool GameSession::Frame() {
  if (ended_) return false;
  if (endedBySignal()) return false;
  frame_ += 1;
  inputFrame_ = frame_;
  if (replay_) replay_->Feed(frame_);
  g_watchBeforeFrame();

  if (TakeRaiseRequest()) {
    RaiseGameWindow();
    DebugLogWrite("A second start asked for the window: brought to the front");
  }
  PollAudioStart();
  ClearScreen();
  g_pollInput();
  g_debugKeys();
  g_updateFrame();
  g_recordAfterFrame();
  g_watchAfterFrame();
  if (g_languageDebug == 1) FontText24.DrawText(u"Babelfish! F6 = Texte neu laden", 0, 0, 1, 0);
  Flip(1);
  if (frame_ == 1 && !IsVirtualClock()) {
    // How long a start takes until the player sees something (bench/report.sh
    // reads it). Not on the virtual clock: there it would mean nothing, and a
    // replay must log exactly what its recording logged.
    const double seconds = SecondsSinceProcessStart();
    if (seconds >= 0) DebugLogWrite("First frame shown " + std::to_string(int(seconds * 1000)) + " ms after start");
  }
  if (!afterFirstFrame_.empty()) {
    // One piece a frame, so that no frame waits for all of them.
    const std::function<void()> piece = std::move(afterFirstFrame_.front());
    afterFirstFrame_.pop_front();
    piece();
    g_recordNoticeLateLoading();
  }
  if (g_currentScene != sceneShown_) {
    // The last scene's pictures and sounds are gone by now.
    sceneShown_ = g_currentScene;
    ReturnFreedMemory();
  }
  if (g_frameTimer) WaitTimer(*g_frameTimer);
  mousePointer.SetPointer(MousePointer::kPointerNormal);

  inputFrame_ = frame_ + 1;
  g_demoFrame();
  if (g_quitRequested == 1 || (opts_.frames > 0 && frame_ >= opts_.frames)) ended_ = true;
  return !ended_ && !endedBySignal();
}

bool GameSession::endedBySignal() {
  if (EndSignalReceived() == 0) return false;
  if (!endSignal_) {
    endSignal_ = EndSignalReceived();
    DebugLogWrite("Signal " + std::to_string(endSignal_) + ": the game ends and saves");
  }
  ended_ = true;
  return true;
}

int GameSession::Finish() {
  if (finished_) return 0;
  finished_ = true;
  int status = 0;
  if (!opts_.screenshot.empty()) {
    PixmapPtr shot = CaptureFrame();
    if (!shot || !SavePixmapPNG(*shot, FromUtf8(opts_.screenshot))) {
      std::cerr << "velmora: cannot write the screenshot " << opts_.screenshot << "\n";
      status = 1;
    }
  }
  // Ending during a level parks it for resuming and keeps the player and the
  // settings, as the quit question does. Told to end by the desktop (a
  // logout, a shutdown), the game keeps the player wherever it is.
  // Ended before the players were loaded (on the very first frame): there is
  // nobody to keep, and saving would write empty players over the real ones.
  // A run being watched is nobody's game: nothing of it is kept.
  const bool watching = g_watchingBestRun();
  g_stopWatchingBestRun();
  const bool havePlayer = !watching && playersLoaded_ && g_currentPlayer >= 1 && g_currentPlayer <= 8;
  if (havePlayer && (g_currentScene == kSceneMatch3 || endSignal_ != 0)) g_savePlayer(g_currentPlayer);
  const bool resized = g_rememberWindowSize();
  if (!watching && (g_currentScene == kSceneMatch3 || endSignal_ != 0 || resized)) g_config.SaveToDisk();
  g_quitProgram();
  ShutdownAudio();
  SetInputListener(nullptr);
  SetPageLeavingHandler(nullptr);
  g_stopDemo();
  SetRealInputEnabled(true);
  if (record_.is_open()) record_.close();
  ShutdownVideo();
  lock_.Release();
  removeScratchFolder();
  SetDebugLogSink(nullptr);
  // The signal handlers stay: a signal still arriving now, the saves done,
  // must not turn a clean end into a killed process.
  return status;
}

int GameSession::Run(const CommandLine& options) {
  int status = Boot(options);
  if (status != kContinue) {
    if (booted_) Finish();
    return status;
  }
  loop_.frame = [this] { return Frame(); };
  loop_.due = [this] { return FrameDue(); };
  loop_.finished = [this] {
    exitStatus_ = Finish();
    TellPageTheGameEnded(exitStatus_);
  };
  RunFrameLoop(loop_);
  return exitStatus_;
}

void GameSession::keepForAPageLeaving() {
  // As the game keeps things when the desktop ends it, but play goes on:
  // the level is parked in the player's file, not in the game.
  if (finished_ || !playersLoaded_ || g_watchingBestRun()) return;
  DebugLogWrite("The page is hidden or closing: the player and the settings are kept");
  if (g_currentPlayer >= 1 && g_currentPlayer <= 8) g_savePlayerAsItStands(g_currentPlayer);
  g_config.SaveToDisk();
}

bool GameSession::FrameDue() const {
  // The virtual clock moves with the frames: the next one is always due.
  return IsVirtualClock() || !g_frameTimer || TimerDue(*g_frameTimer);
}
