// Popups run over a plain screen, headless, with the game's generated data:
// fonts, language, common pictures, the board's pictures (for the help pages)
// and the power-ups. Input goes through the platform's input layer as a
// player makes it (InjectEvent), taken by the frame's input snapshot.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/log.h"
#include "app/mouse_pointer.h"
#include "app/scene_handler.h"
#include "effects/effects.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "support/draw_fixture.h"
#include "platform/files.h"
#include "platform/input.h"
#include "player/config.h"
#include "player/roster.h"
#include "player/spieler.h"
#include "powerups/powerups.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace popuptest {

namespace fs = std::filesystem;

// The generated data, loaded once per test program: the fonts alone take
// about a second. Each test gets the same loaded pictures, fonts and texts
// back after the game's globals were reset.
class LoadedGameData {
 public:
  void PutBack() {
    if (!loaded_) Load();
    g_lang = lang_;
    TBitmapFont* fonts[] = {&FontTitle, &FontButton, &FontText, &FontDialog,
                            &FontDialog48, &FontWin, &FontText24, &FontHeadbar};
    for (int i = 0; i < 8; ++i) *fonts[i] = std::move(fonts_[i]);
    for (size_t i = 0; i < pictures_.size(); ++i) *pictures_[i] = pictureCopies_[i];
    mousePointer = pointer_;
    g_sceneMatch3 = scene_;
    g_puRemoveLine = removeLine_;
    g_puRemoveSameItem = removeSameItem_;
    g_puThrowExplosive = throwExplosive_;
    g_puReplaceAllItems = replaceAllItems_;
  }
  // The fonts go back into the store before the globals are reset.
  void TakeFonts() {
    TBitmapFont* fonts[] = {&FontTitle, &FontButton, &FontText, &FontDialog,
                            &FontDialog48, &FontWin, &FontText24, &FontHeadbar};
    for (int i = 0; i < 8; ++i) fonts_[i] = std::move(*fonts[i]);
  }

 private:
  void Load() {
    g_lang.loadFromDisk(u"data/texts/codetexts.txt", u"=");
    LoadFonts();
    g_loadCommonImages();
    mousePointer = mivoTMousePointer(true);
    g_sceneMatch3.preloadImages();
    g_loadEffectImages();
    g_createPowerUps();
    lang_ = g_lang;
    pictures_ = {&g_imgOptionsTrack, &g_imgColl, &g_imgColl3, &g_imgNiner, &g_imgHelpTileExpl, &g_imgHelpStoneExpl,
                 &g_imgCheckbox, &g_imgCheckTick, &g_imgPlayerMenu, &g_imgBar, &g_imgTopFull, &g_imgScores,
                 &g_imgStageWaypointActive, &g_imgStageWaypointInactive, &g_imgWaypointActive,
                 &g_imgWaypointInactive, &g_imgExplosive, &popupHandler.imgPopupSmall, &popupHandler.imgPopupMedium,
                 &popupHandler.imgPopupLarge, &popupHandler.imgPopupMini, &popupHandler.imgPaperCanvas};
    for (int i = 0; i < 11; ++i) {
      pictures_.push_back(&g_imgButton[i]);
      pictures_.push_back(&g_imgMoveButton[i]);
    }
    for (mivoTBild* b : pictures_) pictureCopies_.push_back(*b);
    pointer_ = mousePointer;
    scene_ = g_sceneMatch3;
    removeLine_ = g_puRemoveLine;
    removeSameItem_ = g_puRemoveSameItem;
    throwExplosive_ = g_puThrowExplosive;
    replaceAllItems_ = g_puReplaceAllItems;
    TakeFonts();
    loaded_ = true;
  }

  bool loaded_ = false;
  mivoTLanguageFile lang_;
  TBitmapFont fonts_[8];
  std::vector<mivoTBild*> pictures_;
  std::vector<mivoTBild> pictureCopies_;
  mivoTMousePointer pointer_;
  mivoTSceneMatch3 scene_;
  mivoTPU_RemoveLine removeLine_;
  mivoTPU_RemoveSameItem removeSameItem_;
  mivoTPU_ThrowExplosive throwExplosive_;
  mivoTPU_ReplaceAllItems replaceAllItems_;
};

inline LoadedGameData& GameData() {
  static LoadedGameData data;
  return data;
}

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_resetGame();
    ResetInput();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    user_ = fs::temp_directory_path() /
            ("velmora-ui-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(user_);
    fs::create_directories(user_);
    g_userFolder = FromUtf8(user_.string() + "/");
    SetFileRoot(VELMORA_BINARY_DIR);
    ForgetFolderCache();
    GameData().PutBack();
    for (int i = 1; i <= 8; ++i) {
      g_players[i].Create();
      g_players[i].setUrl(g_userFolder + u"players" + IntToText(i) + u".ppp");
    }
    g_config.Reset();
    g_input._MausOK = 1;
    g_fps = 40;
    g_currentScene = SCENE_MAINMENU;
    sceneHandler.FaderDir = mivoTSceneHandler::FADER_DIR_IN;
    sceneHandler.FaderColor = 255;
    SetColor(255, 255, 255);
    SetDebugLogSink([this](const std::string& line) { log_.push_back(line); });
  }

  void TearDown() override {
    SetDebugLogSink(nullptr);
    GameData().TakeFonts();
    g_resetGame();
    ResetInput();
    std::error_code ec;
    fs::remove_all(user_, ec);
  }

  // One frame as a scene with popups runs it: the input snapshot, the button
  // layer, the dispatcher.
  void Frame() {
    ++g_frameCount;
    g_pollInput();
    g_buttonLayer = popupHandler.runtime > 0 ? 2 : 1;
    popupHandler.ingameScreenMainmenu_show();
    Cls();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Opens a popup and runs its opening phase to the fully open frame.
  void Open(int id) {
    popupHandler.pop(id);
    while (popupHandler.runtime > 0 && popupHandler.runtime < 16) Frame();
  }

  // Input as a player makes it; it reaches the game at the next Frame().
  static void MoveTo(float x, float y) { InjectEvent(InputEvent::Of(InputEvent::Move, int(x), int(y))); }
  static void ClickAt(float x, float y) {
    MoveTo(x, y);
    InjectEvent(InputEvent::Of(InputEvent::Click, 1));
  }
  static void Press(int button = 1) { InjectEvent(InputEvent::Of(InputEvent::Down, button)); }
  static void Release(int button = 1) { InjectEvent(InputEvent::Of(InputEvent::Up, button)); }
  static void Key(int code) { InjectEvent(InputEvent::Of(InputEvent::Key, code)); }
  static void Type(const std::string& text) {
    InputEvent e = InputEvent::Of(InputEvent::Text);
    e.text = FromUtf8(text);
    InjectEvent(e);
  }

  // A player in slot s with a name and points, saved nowhere yet.
  static void MakePlayer(int s, const std::u16string& name, int points = 0, int level = 1) {
    g_players[s].Reset();
    g_players[s].name = name;
    g_players[s].StoryPoints = points;
    g_players[s].StoryLevel = level;
    g_players[s].Level = level;
  }

  static String Text(const char16_t* key) { return g_lang.getValue(key); }

  bool Logged(const std::string& part) const {
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path user_;
  std::vector<std::string> log_;
};

}  // namespace popuptest
