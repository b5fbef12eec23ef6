#include "fuzz/reader_feeds.h"
#include "powerups/powerups.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/game.h"
#include "app/globals.h"
#include "platform/log.h"
#include "effects/effects.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "scenes/match3_scene.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/icon.h"
#include "platform/input_script.h"
#include "platform/pixmap.h"
#include "platform/timing.h"
#include "player/best_times.h"
#include "player/config.h"
#include "player/profile.h"
#include "player/roster.h"
#include "scenes/map_scene.h"
#include "scenes/splash_config.h"
#include "text/bitmap_font.h"
#include "text/language.h"
#include "scenes/level_preview_popup.h"

namespace feeds {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Frames of play after a level is set up: the rules and the drawing meet
// every item and cell of the board in each; the rules cost the square of the
// items, so a few frames keep the fuzzer fast.
constexpr int kFramesPlayed = 4;
// The level scene counts its first frames as the start show; moves count after it.
constexpr int kFramesOfStartShow = 200;
constexpr int kFeedFps = 40;
// Level whose file the level feed writes: one with every gem kind and no targets.
constexpr int kFedLevel = 12;
// A seed, so a finding replays the same way every time.
constexpr int kFeedSeed = 12345;
// The debug log lines kept of one feed; the rest are only counted.
constexpr size_t kLogLinesKept = 64;

// ---------------------------------------------------------------------------
// Scratch folder: in RAM when the machine has /dev/shm, one per process,
// removed when the process ends.

std::string& ScratchName() {
  static std::string name;
  return name;
}

void RemoveScratch() {
  std::error_code ec;
  if (!ScratchName().empty()) fs::remove_all(ScratchName(), ec);
}

const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path f = base / ("velmora-feeds-" + std::to_string(::getpid()));
    fs::remove_all(f, ec);
    fs::create_directories(f, ec);
    ScratchName() = f.string();
    std::atexit(RemoveScratch);
    return f;
  }();
  return folder;
}

// An empty folder of the scratch folder, emptied again for every feed.
fs::path FreshFolder(const char* name) {
  const fs::path folder = ScratchFolder() / name;
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  ForgetFolderCache();
  return folder;
}

void WriteBytes(const fs::path& path, const uint8_t* data, size_t size) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

String GamePath(const fs::path& path) {
  return FromUtf8(path.string());
}

// The debug log of one feed.
class LogCapture {
 public:
  LogCapture() {
    SetDebugLogSink([this](const std::string& line) {
      ++count_;
      if (lines_.size() < kLogLinesKept) lines_.push_back(line);
    });
  }
  ~LogCapture() { SetDebugLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Any() const { return count_ > 0; }
  size_t Count() const { return count_; }
  bool Has(std::string_view part) const {
    for (const std::string& line : lines_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::vector<std::string> lines_;
  size_t count_ = 0;
};

void Expect(FeedResult& r, bool kept, const std::string& promise) {
  if (!kept) r.broken.push_back(promise);
}

// A file of the user's folder the game refused: it says so in the log and
// keeps the player's bytes beside it as ".bad", never writing over them.
void ExpectSetAside(FeedResult& r, const LogCapture& log, const fs::path& file, const uint8_t* data, size_t size) {
  Expect(r, log.Any(), "a refused " + file.filename().string() + " leaves a line in the log");
  fs::path aside = file;
  aside += ".bad";
  Expect(r, ReadBytes(aside) == Bytes(data, data + size),
         "a refused " + file.filename().string() + " is kept whole as " + aside.filename().string());
}

// A fresh game as at program start, quiet and repeatable.
void ResetGame() {
  g_resetGame();
  SeedRandom(kFeedSeed);
  g_fps = kFeedFps;
}

// ---------------------------------------------------------------------------
// The level scene without a window: rules, effects and drawing calls, which
// only collect draw commands that Flip drops again.

// A board with every cell kind the level files use: moss, stones and doors in
// a 12 x 9 field, so a parked board lands on cells that exist.
Bytes SampleLevelFile() {
  std::vector<int32_t> values(kLevelFileValues, kStoredHole);
  for (int row = 2; row <= 10; ++row)
    for (int column = 4; column <= 15; ++column) {
      int code = kCellCodePlain;
      if (row == 4 && column % 3 == 0) code = kCellCodeMoss;
      if (row == 6 && column == 8) code = kCellCodeStone;
      if (row == 7 && column == 12) code = kCellCodeDoor;
      values[size_t((row - 1) * kGridColumns + column - 1)] = code - kLevelFileCodeOffset;
    }
  Bytes bytes;
  for (int32_t v : values)
    for (int i = 0; i < kLevelFileValueBytes; ++i) bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
  return bytes;
}

// The data folder the level scene reads: the level file of `level` holds `bytes`.
void PlaceLevelFile(const fs::path& gameFolder, int level, const Bytes& bytes) {
  WriteBytes(gameFolder / ToUtf8(g_levelFileName(level)), bytes.data(), bytes.size());
  SetFileRoot(gameFolder.string());
}

void PlayFrames(Match3Scene& m, PlayerProfile& p) {
  g_currentScene = kSceneMatch3;
  m.elapsedFrames = kFramesOfStartShow;
  m.UpdateFalling();
  for (int frame = 0; frame < kFramesPlayed; ++frame) {
    ++g_frameCount;
    m.elapsedFrames += 1;
    m.board.lastItemSlot = kBoardSlots - 1;
    if (p.gameType == Match3Scene::kGameTypeSwap && m.elapsedFrames == 5) m.CleanFirstBoard();
    m.ApplyFrameRules();
    g_updateEffects(m);
    m.CheckWinCondition();
    m.DrawCells();
    m.DrawItems();
    m.DrawTopBarTexts(0);
    m.DrawGoalBar();
    Flip(0);
  }
}

// Every cell the level set up lies on the grid a level file describes.
void ExpectCellsOnGrid(FeedResult& r, const Match3Scene& m) {
  for (int c = 1; c <= kBoardSlots; ++c) {
    if (m.board.cellInUse[c] <= 0) continue;
    const float x = m.board.cellX[c], y = m.board.cellY[c];
    const bool onGrid = x >= kCellPitch + kCellOffsetX && x <= kCellPitch * kGridColumns + kCellOffsetX &&
                        y >= kCellPitch + kCellOffsetY && y <= kCellPitch * kGridRows + kCellOffsetY;
    Expect(r, onGrid, "every cell of a level lies on the grid");
    if (!onGrid) return;
  }
}

bool ReadableName(const String& name, size_t longest) {
  return name.size() <= longest && g_readableName(name) == name;
}

}  // namespace

// ---------------------------------------------------------------------------
// The user's folder

FeedResult FeedSettings(const uint8_t* data, size_t size) {
  FeedResult r;
  ResetGame();
  LogCapture log;
  const fs::path file = FreshFolder("user") / "settings.txt";
  WriteBytes(file, data, size);
  g_config.SetFilePath(GamePath(file));
  r.read = g_config.LoadFromDisk() == 1;
  if (!r.read) {
    ExpectSetAside(r, log, file, data, size);
    return r;
  }
  Expect(r, g_currentPlayer == -1 || (g_currentPlayer >= 1 && g_currentPlayer <= 8),
         "the chosen player is none or a slot from 1 to 8");
  Expect(r,
         (g_config.windowWidth == 0 && g_config.windowHeight == 0) ||
             IsUsableWindowSize(g_config.windowWidth, g_config.windowHeight),
         "a remembered window size is usable or none");
  return r;
}

FeedResult FeedProfile(const uint8_t* data, size_t size) {
  FeedResult r;
  ResetGame();
  LogCapture log;
  const fs::path file = FreshFolder("user") / "players1.ppp";
  WriteBytes(file, data, size);
  PlayerProfile& p = g_players[1];
  p.SetFilePath(GamePath(file));
  r.read = p.LoadFromDisk() == 1;
  if (!r.read) {
    ExpectSetAside(r, log, file, data, size);
    return r;
  }
  Expect(r, ReadableName(p.name, kProfileMaxName), "a player's name holds only characters the game shows");

  // What the menus and the map do with a player.
  g_currentPlayer = 1;
  g_sortPlayersByPoints();
  g_buildChampionsRanking();
  g_restorePowerUps(p);
  p.CurrentLevel();
  p.FinaleChapter();
  for (int kind = 1; kind <= kTargetItemKinds; ++kind) p.ItemsLeftToDestroy(p.Level, kind);

  // On into the level the map continues with, the parked board put back.
  const int level = g_levelToContinue(p);
  Expect(r, level >= 1 && level <= kCampaignLevels, "the map continues with a level of the campaign");
  g_choosePreviewLevel(level);
  PlaceLevelFile(FreshFolder("game"), level, SampleLevelFile());
  Match3Scene& m = g_match3;
  Expect(r, m.SetUpLevel() == 1, "the level of a player sets up");
  PlayFrames(m, p);
  return r;
}

FeedResult FeedBestTimes(const uint8_t* data, size_t size) {
  FeedResult r;
  ResetGame();
  LogCapture log;
  const fs::path folder = FreshFolder("user");
  g_userFolder = GamePath(folder) + u"/";
  WriteBytes(folder / "besttimes.ppp", data, size);
  r.read = g_loadBestTimes() == 1;
  if (!r.read) {
    ExpectSetAside(r, log, folder / "besttimes.ppp", data, size);
    return r;
  }
  for (int level = 1; level <= kCampaignLevels; ++level) {
    Expect(r, ReadableName(g_bestTimeName[level], kBestTimeNameBytes),
           "a best time's name holds only characters the game shows");
    g_bestTimeText(level);  // as the level preview shows it
    if (!r.broken.empty()) break;
  }
  return r;
}

// ---------------------------------------------------------------------------
// The data folder

FeedResult FeedLevelFile(const uint8_t* data, size_t size) {
  FeedResult r;
  ResetGame();
  LogCapture log;
  g_currentPlayer = 1;
  PlayerProfile& p = g_players[1];
  p.Erase();
  p.Level = kFedLevel;
  p.gameType = Match3Scene::kGameTypeSwap;
  PlaceLevelFile(FreshFolder("game"), kFedLevel, Bytes(data, data + size));
  Match3Scene& m = g_match3;
  r.read = m.SetUpLevel() == 1;
  Expect(r, r.read || log.Any(), "a level file that cannot be used leaves a line in the log");
  ExpectCellsOnGrid(r, m);
  PlayFrames(m, p);
  return r;
}

FeedResult FeedItemTargets(const uint8_t* data, size_t size) {
  FeedResult r;
  ResetGame();
  LogCapture log;
  const fs::path file = FreshFolder("game") / "targets.lvl";
  WriteBytes(file, data, size);
  PlayerProfile& p = g_players[1];
  r.read = p.LoadItemTargets(GamePath(file)) == 1;
  Expect(r, r.read || log.Has("cannot be read"), "a target table that cannot be used leaves a line in the log");
  for (int level = 0; level <= kCampaignLevels; ++level) {
    for (int kind = 1; kind <= kTargetItemKinds; ++kind)
      Expect(r, p.ItemsLeftToDestroy(level, kind) >= 0, "no level asks for fewer than no items");
    p.AllTargetsReached(level);
    if (!r.broken.empty()) break;
  }
  return r;
}

FeedResult FeedFont(const uint8_t* data, size_t size) {
  FeedResult r;
  LogCapture log;
  StreamPtr stream = OpenMemoryStream(Bytes(data, data + size));
  BitmapFont font;
  try {
    font.Load(*stream, kFilteredImage);
    r.read = true;
  } catch (const BitmapFontLoadException&) {
    // A damaged font keeps the glyphs read before the damage, and the game
    // draws with those.
  } catch (...) {
    r.broken.push_back("a damaged font throws only BitmapFontLoadException");
  }
  // Every code a text can hold, measured and drawn as the game's texts are.
  String text;
  for (char16_t c = 1; c < 512; ++c) text.push_back(c);
  font.GetTextWidth(text);
  font.GetFontHeight();
  // Glyph pictures are decoded when first drawn; one that does not decode is
  // logged then, and never tried again on a later frame.
  font.DrawText(text, 10.0f, 20.0f, 1, 1);
  font.DrawTextMaxWidth(text, 10.0f, 20.0f, 400.0, 1);
  for (int code = 0; code <= UINT8_MAX; ++code) {
    font.GetShadowImage(uint8_t(code));
    font.GetBorderImage(uint8_t(code));
    font.GetFaceImage(uint8_t(code));
  }
  Flip(0);
  const size_t linesAfterFirstFrame = log.Count();
  font.DrawText(text, 10.0f, 20.0f, 1, 1);
  Flip(0);
  Expect(r, log.Count() == linesAfterFirstFrame, "a glyph picture that does not decode is logged once");
  return r;
}

FeedResult FeedLanguage(const uint8_t* data, size_t size) {
  FeedResult r;
  LogCapture log;
  const fs::path file = FreshFolder("game") / "language.txt";
  WriteBytes(file, data, size);
  LanguageFile language;
  r.read = language.LoadFile(GamePath(file), u"=") == 1;
  Expect(r, r.read, "a language file that is there is read");
  for (const char16_t* key : {u"noname", u"resumegame", u"", u"%n"}) language.GetText(key);
  return r;
}

FeedResult FeedSplashConfig(const uint8_t* data, size_t size) {
  FeedResult r;
  LogCapture log;
  StreamPtr stream = OpenMemoryStream(Bytes(data, data + size));
  const BrandingPages pages = g_readSplashConfig(*stream);
  r.read = true;
  Expect(r, pages.lastPageBegun >= 1 && pages.lastPageBegun <= kSplashMaxPages, "the last page begun is 1 to 6");
  Expect(r, pages.pagesToShow >= 0 && pages.pagesToShow <= pages.lastPageBegun,
         "no more pages to show than were begun");
  return r;
}

FeedResult FeedInputScript(const uint8_t* data, size_t size) {
  FeedResult r;
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptedEvent> events;
  ScriptError error;
  r.read = ParseInputScript(script, events, error);
  if (!r.read) {
    Expect(r, error.line >= 1 && !error.message.empty(), "a refused script names its bad line and why");
    return r;
  }
  // --record writes what --replay reads: each event read back from its own line.
  std::string written;
  for (const ScriptedEvent& e : events) written += FormatScriptLine(e) + "\n";
  std::vector<ScriptedEvent> again;
  Expect(r, ParseInputScript(written, again, error) && again == events, "a script written again reads the same");
  return r;
}

// ---------------------------------------------------------------------------
// Pictures and sounds

FeedResult FeedPicture(const uint8_t* data, size_t size) {
  FeedResult r;
  StreamPtr stream = OpenMemoryStream(Bytes(data, data + size));
  PixmapPtr pixmap = LoadPixmap(*stream);
  r.read = pixmap != nullptr;
  Expect(r, stream->Pos() >= 0 && stream->Pos() <= stream->Size(), "a picture leaves the stream inside it");
  if (!pixmap) return r;
  const Pixmap& pix = *pixmap;
  Expect(r, pix.width > 0 && pix.height > 0, "a picture has pixels");
  Expect(r, pix.pitch == pix.width * pix.BytesPerPixel(), "a picture's rows are as wide as its pixels");
  Expect(r, pix.pixels.size() == size_t(pix.pitch) * size_t(pix.height), "a picture holds every row");
  // Read again as drawing reads it: the same picture, with alpha.
  StreamPtr again = OpenMemoryStream(Bytes(data, data + size));
  PixmapPtr rgba = LoadPixmap(*again, PixelLayout::kRgba);
  Expect(r, rgba && rgba->format == kRgba8888 && rgba->width == pix.width && rgba->height == pix.height,
         "a picture read for drawing has alpha and the same size");
  if (rgba && pix.format == kRgb888) {
    PixmapPtr converted = ConvertToRGBA(pix);
    Expect(r, converted && converted->pixels == rgba->pixels, "a picture read for drawing has the same colours");
  }
  return r;
}

FeedResult FeedIcon(const uint8_t* data, size_t size) {
  FeedResult r;
  PixmapPtr icon = DecodeFirstIcon(Bytes(data, data + size));
  r.read = icon != nullptr;
  if (!icon) return r;
  // The window takes the icon as 32-bit pixels, row after row.
  Expect(r, icon->format == kRgba8888, "an icon comes as RGBA");
  Expect(r, icon->width > 0 && icon->height > 0 && icon->pitch == icon->width * 4,
         "an icon's rows are 4 bytes a pixel");
  Expect(r, icon->pixels.size() == size_t(icon->pitch) * size_t(icon->height), "an icon holds every row");
  return r;
}

// A music track is decoded while it plays, so playing it is part of reading it.
void PlayTrack(FeedResult& r, const SoundPtr& track) {
  constexpr int kFramesPlayed = 2 * kMixerRate;  // through the loop of a short track
  constexpr int kFramesAMix = 4096;
  ChannelPtr channel = PlaySound(track);
  std::vector<int16_t> out(size_t(kFramesAMix) * kMixerChannels);
  for (int played = 0; played < kFramesPlayed && ChannelPlaying(channel); played += kFramesAMix)
    MixAudio(out.data(), kFramesAMix);
  StopChannel(channel);
  Expect(r, ChannelsInUse() == 0, "a stopped track gives its channel back");
}

FeedResult FeedSound(const uint8_t* data, size_t size) {
  FeedResult r;
  LogCapture log;
  SoundPtr sound = LoadSoundFromBytes(Bytes(data, data + size), 0, u"fed sound");
  SoundPtr track = LoadMusicFromBytes(Bytes(data, data + size), u"fed track");
  r.read = sound != nullptr || track != nullptr;
  if (!sound)
    Expect(r, log.Has("fed sound cannot be decoded"), "a sound that cannot be decoded leaves a line in the log");
  if (!track)
    Expect(r, log.Has("fed track cannot be decoded"), "a track that cannot be decoded leaves a line in the log");
  if (sound)
    Expect(r,
           (sound->channels == 1 || sound->channels == kMixerChannels) && !sound->samples.empty() &&
               sound->samples.size() % size_t(sound->channels) == 0,
           "a sound holds whole frames of the mixer's format");
  if (track) {
    Expect(r, track->loop, "a music track loops");
    PlayTrack(r, track);
  }
  return r;
}

// ---------------------------------------------------------------------------

const std::vector<Reader>& AllReaders() {
  static const std::vector<Reader> readers = {
      {"settings", FeedSettings},
      {"profile", FeedProfile},
      {"best_times", FeedBestTimes},
      {"level", FeedLevelFile},
      {"item_targets", FeedItemTargets},
      {"font", FeedFont},
      {"language", FeedLanguage},
      {"splash_config", FeedSplashConfig},
      {"input_script", FeedInputScript},
      {"picture", FeedPicture},
      {"icon", FeedIcon},
      {"sound", FeedSound},
  };
  return readers;
}

const Reader* FindReader(const std::string& name) {
  for (const Reader& reader : AllReaders())
    if (name == reader.name) return &reader;
  return nullptr;
}

int FuzzOneInput(const char* name, const uint8_t* data, size_t size) {
  const Reader* reader = FindReader(name);
  if (!reader) {
    std::fprintf(stderr, "no reader named %s\n", name);
    std::abort();
  }
  const FeedResult result = reader->feed(data, size);
  if (result.broken.empty()) return 0;
  for (const std::string& promise : result.broken)
    std::fprintf(stderr, "%s reader broke a promise: %s\n", name, promise.c_str());
  std::abort();
}

}  // namespace feeds
