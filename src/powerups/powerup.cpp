#include "powerups/powerup.h"

#include "app/centered_text.h"
#include "app/input_snapshot.h"
#include "app/messages.h"
#include "app/mouse_pointer.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "player/spieler.h"
#include "powerups/powerups.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

int g_powerUpWorking = 0;

void mivoTPowerUp::setUp(const String& label, float x, float y, int unlockCost, int chargeCost, int availableOnLevel,
                         const String& path) {
  _label = label;
  _x = x;
  _y = y;
  _unlockCost = unlockCost;
  _chargeCost = chargeCost;
  _availableOnLevel = availableOnLevel;
  imgPath = path;
}

int mivoTPowerUp::loadImages() {
  _imgReady.LoadFromDisk(imgPath + u"ready.png", 1, -1);
  _imgDisabled.LoadFromDisk(imgPath + u"disabled.png", 1, -1);
  _imgBackground.LoadFromDisk(imgPath + u"background.png", 1, -1);
  _imgLocked.LoadFromDisk(imgPath + u"lock.png", 1, -1);
  _imgCanvas.LoadFromDisk(imgPath + u"canvas.png", 1, -1);
  for (mivoTBild* b : {&_imgReady, &_imgDisabled, &_imgBackground, &_imgLocked, &_imgCanvas}) b->setXY(_x, _y);
  return 1;
}

int mivoTPowerUp::_checkStatus() {
  SetScale(1, 1);
  _checkAvailability(g_playerInPlay().Level);
  if (isAvailable == 0) return 0;
  _imgBackground.Paint();
  checkHover();
  checkReady();
  if (isUnlocked == 0) {
    _imgDisabled.Paint();
    _imgLocked.Paint();
  } else if (isReady == 0) {
    _imgDisabled.Paint();
  } else {
    _imgReady.Paint();
  }
  return 1;
}

int mivoTPowerUp::_checkAvailability(int level) {
  isAvailable = level >= _availableOnLevel ? 1 : 0;
  return isAvailable;
}

int mivoTPowerUp::checkReady() {
  if (isUnlocked == 0)
    isReady = 0;
  else if (isFirstTime == 1)
    isReady = 1;
  else
    isReady = g_playerInPlay().StoryPoints >= _chargeCost ? 1 : 0;
  return isReady;
}

int mivoTPowerUp::setReady() {
  isReady = 1;
  return 1;
}

int mivoTPowerUp::_resetRuntime() {
  _runtime = 0;
  isRunning = 0;
  g_powerUpWorking = 0;
  return 0;
}

int mivoTPowerUp::checkHover() {
  const float mx = mousePointer._x, my = mousePointer._y;
  if (_x - 50 < mx && mx < _x + 50 && _y - 60 < my && my < _y + 50) {
    isHover = 1;
    return 1;
  }
  isHover = 0;
  _hover_runtime = 0;
  return 0;
}

int mivoTPowerUp::_onHover() {
  const float alpha = GetAlpha();
  _hover_runtime += 1;

  SetBlend(LIGHTBLEND);
  SetAlpha(alpha * 0.7f);
  if (isReady == 1)
    _imgReady.Paint();
  else if (isUnlocked == 0)
    _imgDisabled.Paint();
  SetBlend(ALPHABLEND);
  SetAlpha(alpha);

  const mivoTSceneMatch3& board = g_sceneMatch3;
  if (board._winrun == 0 && popupHandler.runtime == 0 && board._inruhe == 1 && board._swapping == 0 &&
      g_input._MausFireLeft == 1 && g_powerUpWorking == 0) {
    _hover_runtime = 0;
    _onClick();
  }
  if (isUnlocked == 0) mousePointer.SetPointer(mivoTMousePointer::_POINTER_UNLOCK);
  if (_hover_runtime > 20) {
    const String text = isUnlocked == 1 ? g_lang.getValue(u"useitfor") + u" " + IntToText(_chargeCost)
                                        : g_lang.getValue(u"unlockitfor") + u" " + IntToText(_unlockCost);
    g_drawHintBox(text, mousePointer._x, _imgReady.y1 - 60, 1, 1, 0);
  }
  return 0;
}

int mivoTPowerUp::_Unlock(int playSound, int free) {
  if (free == 1) {
    isUnlocked = 1;
    isFirstTime = 1;
    if (playSound != 0) soundHandler.PlayS(mivoTSoundHandler::SOUND_PU_UNLOCKED, _x);
    return 1;
  }
  TSpieler& p = g_playerInPlay();
  if (p.StoryPoints >= _unlockCost) {
    p.decStoryPoints(_unlockCost);
    isUnlocked = 1;
    isFirstTime = 1;
    if (playSound != 0) soundHandler.PlayS(mivoTSoundHandler::SOUND_PU_UNLOCKED, _x);
    _msgPowerUpUnlocked();
    return 1;
  }
  _msgPowerUpNotEnoughPoints();
  return 0;
}

void mivoTPowerUp::chargeActivation() {
  if (isFirstTime == 0) g_playerInPlay().decStoryPoints(_chargeCost);
  isFirstTime = 0;
  isReady = 0;
  isRunning = 1;
}

int mivoTPowerUp::_introduceMyself(const String& name) {
  const String title = g_lang.getValue(u"helppowerup" + name + u"title");
  const String text = g_lang.getValue(u"helppowerup" + name + u"text");
  popupHandler.box(POPUP_SIZE_LARGE, title, 0);
  g_drawTextCentered(text, FontText24, 512, 190);
  SetScale(1, 1);
  _imgCanvas.PaintXY(845, 384);
  _imgReady.PaintXY(845, 384);
  return 0;
}

int mivoTPowerUp::tellPlayer(const String& key, int refusal) {
  if (refusal) soundHandler.PlayS(mivoTSoundHandler::SOUND_PUNO, _x);
  g_addMessage(_x, _y, g_lang.getValue(key));
  return 0;
}

int mivoTPowerUp::_msgPowerUpNotReady() { return tellPlayer(u"powerupnotready", 1); }
int mivoTPowerUp::_msgPowerUpNotEnoughPoints() { return tellPlayer(u"powerupnotenoughpoints", 1); }
int mivoTPowerUp::_msgPowerUpUnlocked() { return tellPlayer(u"powerupunlocked", 0); }
int mivoTPowerUp::_msgPowerUpBusy() { return tellPlayer(u"powerupbusy", 1); }

int g_drawHintBox(const String& text, float x, float y, float scaleX, float scaleY, float textOffsetX) {
  mivoTBild& box = popupHandler.imgPopupMini;
  const float w = box.W, h = box.H;
  if (x + w * scaleX > 1024) x = 1024 - w * scaleX;
  if (y + h * scaleY > 768) y = 768 - h * scaleY;
  box.setHandleTopLeft();
  box.PaintXY(x, y);
  box.Center();
  SetScale(1, 1);
  g_drawTextCentered(text, FontDialog, x + textOffsetX + (w / 2) * scaleX, y + 15 * scaleY);
  return 0;
}

void g_createPowerUps() {
  g_puReplaceAllItems = mivoTPU_ReplaceAllItems();
  g_puReplaceAllItems.loadImages();
  g_puThrowExplosive = mivoTPU_ThrowExplosive();
  g_puThrowExplosive.loadImages();
  g_puRemoveSameItem = mivoTPU_RemoveSameItem();
  g_puRemoveSameItem.loadImages();
  g_puRemoveLine = mivoTPU_RemoveLine();
  g_puRemoveLine.loadImages();
}
