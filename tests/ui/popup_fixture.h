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
#include "app/input_polling.h"
#include "platform/log.h"
#include "engine/mouse_pointer.h"
#include "engine/scene_handler.h"
#include "effects/effects.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/input.h"
#include "player/config.h"
#include "player/profile.h"
#include "player/roster.h"
#include "powerups/powerups.h"
#include "sound/sound_handler.h"
#include "support/draw_fixture.h"
#include "support/test_folder.h"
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
    BitmapFont* fonts[] = {&FontTitle,    &FontButton, &FontText,   &FontDialog,
                           &FontDialog48, &FontWin,    &FontText24, &FontHeadbar};
    for (int i = 0; i < 8; ++i) *fonts[i] = std::move(fonts_[i]);
    for (size_t i = 0; i < pictures_.size(); ++i) *pictures_[i] = pictureCopies_[i];
    mousePointer = pointer_;
    g_match3 = scene_;
    g_effectPictures = effectPictures_;
    g_removeLinePowerUp = removeLine_;
    g_removeSameItemPowerUp = removeSameItem_;
    g_throwExplosivePowerUp = throwExplosive_;
    g_replaceAllItemsPowerUp = replaceAllItems_;
  }
  // The fonts go back into the store before the globals are reset.
  void TakeFonts() {
    BitmapFont* fonts[] = {&FontTitle,    &FontButton, &FontText,   &FontDialog,
                           &FontDialog48, &FontWin,    &FontText24, &FontHeadbar};
    for (int i = 0; i < 8; ++i) fonts_[i] = std::move(*fonts[i]);
  }

 private:
  void Load() {
    g_lang.LoadFile(u"data/texts/codetexts.txt", u"=");
    LoadFonts();
    g_loadCommonImages();
    popupHandler.LoadFrames();
    mousePointer = MousePointer(true);
    g_match3.PreloadImages();
    g_loadEffectImages();
    g_createPowerUps();
    lang_ = g_lang;
    pictures_ = {&g_imgOptionsTrack,
                 &g_imgItemProbe,
                 &g_imgButtonProbe,
                 &g_imgHelpGrid,
                 &g_imgHelpTileExplosion,
                 &g_imgHelpStoneExplosion,
                 &g_imgCheckbox,
                 &g_imgCheckTick,
                 &g_imgPlayerMenu,
                 &g_imgRowHighlight,
                 &g_imgFullTopBar,
                 &g_imgChampionsTable,
                 &g_imgFinaleWaypointCurrent,
                 &g_imgFinaleWaypointReached,
                 &g_imgWaypointCurrent,
                 &g_imgWaypointReached,
                 &g_imgExplosive,
                 &popupHandler.imgPopupSmall,
                 &popupHandler.imgPopupMedium,
                 &popupHandler.imgPopupLarge,
                 &popupHandler.imgPopupMini,
                 &popupHandler.imgPaperCanvas};
    for (int i = 0; i < 11; ++i) {
      pictures_.push_back(&g_imgButton[i]);
      pictures_.push_back(&g_imgButtonFocus[i]);
      pictures_.push_back(&g_imgDragButton[i]);
    }
    for (Picture* b : pictures_) pictureCopies_.push_back(*b);
    pointer_ = mousePointer;
    scene_ = g_match3;
    effectPictures_ = g_effectPictures;
    removeLine_ = g_removeLinePowerUp;
    removeSameItem_ = g_removeSameItemPowerUp;
    throwExplosive_ = g_throwExplosivePowerUp;
    replaceAllItems_ = g_replaceAllItemsPowerUp;
    TakeFonts();
    loaded_ = true;
  }

  bool loaded_ = false;
  LanguageFile lang_;
  BitmapFont fonts_[8];
  std::vector<Picture*> pictures_;
  std::vector<Picture> pictureCopies_;
  MousePointer pointer_;
  Match3Scene scene_;
  EffectPictures effectPictures_;
  RemoveLinePowerUp removeLine_;
  RemoveSameItemPowerUp removeSameItem_;
  ThrowExplosivePowerUp throwExplosive_;
  ReplaceAllItemsPowerUp replaceAllItems_;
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
    user_ = fs::temp_directory_path() /
            CurrentTestFolderName("velmora-ui");
    fs::remove_all(user_);
    fs::create_directories(user_);
    g_userFolder = FromUtf8(user_.string() + "/");
    SetFileRoot(VELMORA_BINARY_DIR);
    ForgetFolderCache();
    GameData().PutBack();
    for (int i = 1; i <= 8; ++i) {
      g_players[i].Create();
      g_players[i].SetFilePath(g_userFolder + u"players" + IntToText(i) + u".ppp");
    }
    g_config.Reset();
    g_input.mouseEnabled = 1;
    g_fps = 40;
    g_currentScene = kSceneMainMenu;
    sceneHandler.fadeDirection = SceneHandler::kFadeIn;
    sceneHandler.fadeBrightness = 255;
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
    popupHandler.UpdateOpenPopup();
    ClearScreen();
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

  static String Text(const char16_t* key) { return g_lang.GetText(key); }

  bool Logged(const std::string& part) const {
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path user_;
  std::vector<std::string> log_;
};

}  // namespace popuptest
