/*
 * Gives every power-up button its shared behaviour. setUp stores a kind's name, place, prices and
 * pictures folder; loadImages loads and places its pictures; RefreshButton draws it each frame;
 * OnHover and TakeKeyPress turn input into OnClick. ClickAllowed holds clicks back during the win
 * sequence, while a popup runs, while the board is not at rest or its wave radius is nonzero, and
 * while g_powerUpWorking is set. Unlock and chargeActivation take their prices from the chosen
 * player's StoryPoints.
 */
#include "powerups/powerup.h"

#include "text/centered_text.h"
#include "platform/input_snapshot.h"
#include "effects/messages.h"
#include "engine/mouse_pointer.h"
#include "effects/board_pictures.h"
#include "level/level.h"
#include "platform/draw.h"
#include "player/profile.h"
#include "powerups/powerups.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

int g_powerUpWorking = 0;

Level& PowerUp::level() const {
  // A static default Level, so calls before ActOn read default fields instead of following a null
  // pointer.
  static Level noLevel;
  return level_ ? *level_ : noLevel;
}

void PowerUp::setUp(const String& label, float x, float y, int unlockCost, int chargeCost, int availableOnLevel,
                    const String& path) {
  displayName = label;
  posX = x;
  posY = y;
  unlockPrice = unlockCost;
  usePrice = chargeCost;
  offeredFromLevel = availableOnLevel;
  picturesFolder = path;
}

void PowerUp::loadImages() {
  // picturesFolder is joined straight to the file names, so it must end with its separator; setUp
  // must run first, since the pictures are placed at posX, posY.
  readyPicture.LoadFromDisk(picturesFolder + u"ready.png", 1, -1);
  disabledPicture.LoadFromDisk(picturesFolder + u"disabled.png", 1, -1);
  imgBackground.LoadFromDisk(picturesFolder + u"background.png", 1, -1);
  lockedPicture.LoadFromDisk(picturesFolder + u"lock.png", 1, -1);
  canvasPicture.LoadFromDisk(picturesFolder + u"canvas.png", 1, -1);
  for (Picture* b : {&readyPicture, &disabledPicture, &imgBackground, &lockedPicture, &canvasPicture})
    b->SetPosition(posX, posY);
}

void PowerUp::RefreshButton() {
  SetScale(1, 1);
  CheckAvailability(g_playerInPlay().Level);
  // An unavailable button draws nothing and leaves hover and readiness as they were.
  if (isAvailable == 0) return;
  imgBackground.Paint();
  checkHover();
  checkReady();
  // Locked: greyed picture plus the lock; unlocked but not ready: greyed only; otherwise the ready
  // picture.
  if (isUnlocked == 0) {
    disabledPicture.Paint();
    lockedPicture.Paint();
  } else if (isReady == 0) {
    disabledPicture.Paint();
  } else {
    readyPicture.Paint();
  }
}

void PowerUp::CheckAvailability(int level) {
  isAvailable = level >= offeredFromLevel ? 1 : 0;
}

void PowerUp::checkReady() {
  // The free first use is ready whatever the points; after that, 40 points against a price of 50
  // is not ready.
  if (isUnlocked == 0)
    isReady = 0;
  else if (isFirstTime == 1)
    isReady = 1;
  else
    isReady = g_playerInPlay().StoryPoints >= usePrice ? 1 : 0;
}

void PowerUp::setReady() {
  isReady = 1;
}

void PowerUp::ResetWork() {
  elapsedFrames = 0;
  isRunning = 0;
  // Also clears the shared flag, so resetting any power-up releases the hold for all of them.
  g_powerUpWorking = 0;
}

void PowerUp::checkHover() {
  const float mx = mousePointer.posX, my = mousePointer.posY;
  // Exclusive bounds: 50 either side of the centre horizontally, and from 60 above to 50 below it.
  if (posX - 50 < mx && mx < posX + 50 && posY - 60 < my && my < posY + 50) {
    isHover = 1;
    return;
  }
  isHover = 0;
  // Leaving the button restarts the hint's delay.
  hoverFrames = 0;
}

void PowerUp::OnHover() {
  const float alpha = GetAlpha();
  hoverFrames += 1;

  SetBlend(kLightBlend);
  // A lighter overlay at 70% of the current alpha; the blend and alpha are restored afterwards.
  SetAlpha(alpha * 0.7f);
  if (isReady == 1)
    readyPicture.Paint();
  else if (isUnlocked == 0)
    disabledPicture.Paint();
  SetBlend(kAlphaBlend);
  SetAlpha(alpha);

  // Exactly one left click this frame counts, and the hover count restarts, so the hint waits
  // again.
  if (ClickAllowed() && g_input.leftClicks == 1) {
    hoverFrames = 0;
    OnClick();
  }
  if (isUnlocked == 0) mousePointer.SetPointer(MousePointer::kPointerUnlock);
  // After 20 frames of hover, the hint shows the use price once unlocked and the unlock price
  // before that.
  if (hoverFrames > 20) {
    const String text = isUnlocked == 1 ? g_lang.GetText(u"useitfor") + u" " + IntToText(usePrice)
                                        : g_lang.GetText(u"unlockitfor") + u" " + IntToText(unlockPrice);
    g_drawHintBox(text, mousePointer.posX, readyPicture.y1 - 60, 1, 1, 0);
  }
}

bool PowerUp::ClickAllowed() const {
  const Level& level = this->level();
  return level.winSequenceFrame == 0 && popupHandler.runtime == 0 && level.board.atRest == 1 &&
         level.board.waveRadius == 0 && g_powerUpWorking == 0;
}

void PowerUp::TakeKeyPress() {
  if (keyPressPending == 0) return;
  // Consumed before the checks, so a refused press is dropped rather than kept for a later frame.
  keyPressPending = 0;
  if (isAvailable == 0 || !ClickAllowed()) return;
  return OnClick();
}

void PowerUp::AimAtItems(const std::function<void(int item, bool chosen)>& aim) {
  SetScale(1, 1);
  for (int i = 1; i <= kBoardSlots; ++i)
    if (g_pointerOverItem(level().board, i)) aim(i, g_input.leftClicks == 1);
  // The keyboard's confirmation is taken whether or not an item rests there.
  const bool confirmed = keyAimConfirmed == 1;
  keyAimConfirmed = 0;
  // A cell outside 1 to kBoardSlots, including 0, aims at nothing; a cell holding item 0 is
  // skipped too.
  if (keyAimCell < 1 || keyAimCell > kBoardSlots) return;
  if (const int item = level().board.cellItem[keyAimCell]) aim(item, confirmed);
}

bool PowerUp::Unlock(int playSound, int free) {
  // A gift charges nothing and shows no message.
  if (free == 1) {
    isUnlocked = 1;
    isFirstTime = 1;
    if (playSound != 0) soundHandler.PlayEffect(SoundHandler::kSoundPowerUpUnlocked, posX);
    return true;
  }
  PlayerProfile& p = g_playerInPlay();
  if (p.StoryPoints >= unlockPrice) {
    p.SpendStoryPoints(unlockPrice);
    isUnlocked = 1;
    // Unlocking, paid or free, makes the next use free.
    isFirstTime = 1;
    if (playSound != 0) soundHandler.PlayEffect(SoundHandler::kSoundPowerUpUnlocked, posX);
    TellUnlocked();
    return true;
  }
  TellNotEnoughPoints();
  return false;
}

void PowerUp::chargeActivation() {
  // The first use after unlocking costs nothing; every later call takes usePrice.
  if (isFirstTime == 0) g_playerInPlay().SpendStoryPoints(usePrice);
  isFirstTime = 0;
  isReady = 0;
  isRunning = 1;
}

void PowerUp::DrawHelpPage(const String& name) {
  // Keys are built from name: a name of x reads helppowerupxtitle and helppowerupxtext.
  const String title = g_lang.GetText(u"helppowerup" + name + u"title");
  const String text = g_lang.GetText(u"helppowerup" + name + u"text");
  popupHandler.box(kBoxLarge, title, 0);
  g_drawTextCentered(text, FontText24, 512, 190);
  SetScale(1, 1);
  canvasPicture.PaintXY(845, 384);
  readyPicture.PaintXY(845, 384);
}

void PowerUp::tellPlayer(const String& key, int refusal) {
  if (refusal) soundHandler.PlayEffect(SoundHandler::kSoundRefused, posX);
  g_addMessage(posX, posY, g_lang.GetText(key));
}

void PowerUp::TellNotReady() {
  return tellPlayer(u"powerupnotready", 1);
}
void PowerUp::TellNotEnoughPoints() {
  return tellPlayer(u"powerupnotenoughpoints", 1);
}
void PowerUp::TellUnlocked() {
  return tellPlayer(u"powerupunlocked", 0);
}
void PowerUp::TellBusy() {
  return tellPlayer(u"powerupbusy", 1);
}

int g_drawHintBox(const String& text, float x, float y, float scaleX, float scaleY, float textOffsetX) {
  Picture& box = popupHandler.imgPopupMini;
  const float w = box.W, h = box.H;
  // Keeps the box inside 1024 x 768 on the right and bottom edges only: a 200-wide box at x 900
  // moves to 824.
  if (x + w * scaleX > 1024) x = 1024 - w * scaleX;
  if (y + h * scaleY > 768) y = 768 - h * scaleY;
  // Drawn from its top-left corner, then given a centred handle again, since the picture belongs
  // to popupHandler.
  box.SetHandleTopLeft();
  box.PaintXY(x, y);
  box.Center();
  SetScale(1, 1);
  g_drawTextCentered(text, FontDialog, x + textOffsetX + (w / 2) * scaleX, y + 15 * scaleY);
  return 0;
}

void g_createPowerUps() {
  // Each is replaced by a fresh object before its pictures load, so any earlier state of that
  // power-up is dropped.
  g_replaceAllItemsPowerUp = ReplaceAllItemsPowerUp();
  g_replaceAllItemsPowerUp.loadImages();
  g_throwExplosivePowerUp = ThrowExplosivePowerUp();
  g_throwExplosivePowerUp.loadImages();
  g_removeSameItemPowerUp = RemoveSameItemPowerUp();
  g_removeSameItemPowerUp.loadImages();
  g_removeLinePowerUp = RemoveLinePowerUp();
  g_removeLinePowerUp.loadImages();
}
