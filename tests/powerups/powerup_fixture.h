// The four power-up buttons over a headless match-3 board. One Tick is a frame
// of the level: the board's rules, then the power-up step as the board runs it
// (the four updated in their fixed order). Sounds and the debug log seen after
// a Tick are those of its power-up step only.
//
// Floating messages are checked by their language key: no language file is
// loaded, so a text reads "_UNDEF_" + key.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "effects/messages.h"
#include "effects/gameplay_effects.h"
#include "level_scene/board_fixture.h"
#include "player/config.h"
#include "powerups/powerups.h"
#include "text/game_fonts.h"
#include "ui/popup.h"

namespace poweruptest {

using match3test::ColumnOf;
using match3test::ColX;
using match3test::Map;
using match3test::RowOf;
using match3test::RowY;
using GameSounds = SoundHandler;

// Remembers every line of text a font is asked to draw.
class TextRecorder : public TextRenderEffect {
 public:
  std::vector<DrawTextAction> lines;
  void DrawTextBegin(DrawTextAction& action) override { lines.push_back(action); }
};

// A picture drawn while it was not loaded, as the debug log reports it.
struct Drawn {
  float x = 0, y = 0;
};

class PowerUpTest : public match3test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The power-ups act on the test's level, as the level's scene hands it to them.
    g_letPowerUpsActOn(m);
    g_config.effectsVolume = 200;
    // No rescue bomb: it would turn a gem of a test board into a bomb.
    m.board.rescueBombGiven = 1;
    text_ = std::make_shared<TextRecorder>();
    FontDialog.RenderFX = text_;
  }
  void TearDown() override {
    FontDialog.RenderFX.reset();
    BoardTest::TearDown();
  }

  // Copies the button pictures and the hint box picture into the data folder.
  void CopyPowerUpPictures() {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(VELMORA_BINARY_DIR) / "data";
    fs::copy(data / "powerups", root_ / "data/powerups", fs::copy_options::recursive);
    fs::copy_file(data / "UI/popupmini.png", root_ / "data/UI/popupmini.png");
    ForgetFolderCache();
  }

  // The board's power-up step of one frame.
  static void Step() {
    g_powerUpWorking = 0;
    g_removeLinePowerUp.Update();
    g_removeSameItemPowerUp.Update();
    g_replaceAllItemsPowerUp.Update();
    g_throwExplosivePowerUp.Update();
    SetScale(1, 1);
  }
  // One frame of the level, with or without a fresh left click.
  void Tick(int click = 0) {
    g_input.leftClicks = click;
    Frame();
    log_.clear();
    text_->lines.clear();
    Step();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }

  static void PointAtButton(const PowerUp& p, float dx = 0, float dy = 0) {
    mousePointer.posX = p.posX + dx;
    mousePointer.posY = p.posY + dy;
  }
  void ClickButton(const PowerUp& p) {
    PointAtButton(p);
    Tick(1);
  }
  void ClickItem(int column, int row) {
    PointAt(column, row);
    Tick(1);
  }
  // Unlocked for nothing: the next use is free.
  static void Give(PowerUp& p) { p.Unlock(0, 1); }

  static bool Played(int id) { return soundHandler.playedThisFrame[id] == 1; }

  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const FloatingMessage& msg : messageHandler.activeMessages) texts.push_back(ToUtf8(msg.text));
    return texts;
  }
  // The messages that are power-up notices (not the "+5" of scored items).
  static std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const std::string& t : Messages())
      if (t.rfind("_UNDEF_", 0) == 0) texts.push_back(t);
    return texts;
  }

  void ClearGlow() {
    for (int& g : m.board.cellGlow) g = 0;
  }

  // Where the unloaded picture whose filePath is `filePath` was drawn in the last step.
  std::vector<Drawn> DrawnPictures(const std::string& filePath) const {
    const std::string head = "PaintErr: " + filePath + " (";
    std::vector<Drawn> out;
    for (const std::string& line : log_) {
      if (line.find(head) == std::string::npos) continue;
      const size_t at = line.rfind(") an ");
      if (at == std::string::npos) continue;
      char* end = nullptr;
      Drawn d;
      d.x = std::strtof(line.c_str() + at + 5, &end);
      d.y = std::strtof(end + 1, nullptr);
      out.push_back(d);
    }
    return out;
  }

  // Slots of the items of a kind, in slot order.
  std::vector<int> SlotsOfKind(int kind) const {
    std::vector<int> slots;
    for (int i = 1; i <= 260; ++i)
      if (m.board.itemKind[i] == kind) slots.push_back(i);
    return slots;
  }

  std::shared_ptr<TextRecorder> text_;
};

// Remembers where some items rest and tells on which tick each first left
// that place or vanished: the frame on which it was taken off the board.
class Departures {
 public:
  Departures(const Match3Scene& level, const std::vector<int>& slots) : m_(level) {
    for (int s : slots) items_.push_back({s, level.board.itemKind[s], level.board.itemX[s], level.board.itemY[s], -1});
  }
  void Check(int tick) {
    for (Item& it : items_)
      if (it.gone < 0 &&
          (m_.board.itemKind[it.slot] != it.kind || m_.board.itemX[it.slot] != it.x || m_.board.itemY[it.slot] != it.y))
        it.gone = tick;
  }
  // The tick on which the item of `slot` went, -1 while it is still there.
  int GoneAt(int slot) const {
    for (const Item& it : items_)
      if (it.slot == slot) return it.gone;
    return -2;
  }

 private:
  struct Item {
    int slot, kind;
    float x, y;
    int gone;
  };
  const Match3Scene& m_;
  std::vector<Item> items_;
};

// Two rows of cells in columns 3 to 9 where no line of three can ever form:
// row 3 has holes above the two stones of row 4, row 4 a door between them.
//   row 3:  o o . o o . o
//   row 4:  o o s o d s o
inline const Map kTwoRows = {"", "", "  oo.oo.o", "  oosodso"};

}  // namespace poweruptest
