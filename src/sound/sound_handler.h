// Sounds and music of the game: the effects table, effect playback with the
// effect volume and a stereo position, and the one music track with its
// volume ramp and its fade with the picture.
#pragma once

#include "platform/audio.h"
#include "platform/text.h"

class SoundHandler {
 public:
  static constexpr int kSoundWin = 1;
  static constexpr int kSoundNewBestTime = 2;
  static constexpr int kSoundPop = 3;
  static constexpr int kSoundDoublePop = 4;
  static constexpr int kSoundSwooshUp = 5;
  static constexpr int kSoundSwooshDown = 6;
  static constexpr int kSoundBell = 7;
  static constexpr int kSoundShuffle = 8;
  static constexpr int kSoundHint = 9;
  static constexpr int kSoundFailure = 10;
  static constexpr int kSoundGameButton = 11;
  static constexpr int kSoundMouseOver = 12;
  static constexpr int kSoundButton = 13;
  static constexpr int kSoundBomb = 14;
  static constexpr int kSoundBigExplosion = 15;
  static constexpr int kSoundBombForms = 16;
  static constexpr int kSoundColorChange = 17;
  static constexpr int kSoundFlash = 18;
  static constexpr int kSoundMatch = 19;
  static constexpr int kSoundLineChime = 20;
  static constexpr int kSoundTypingPing = 21;
  static constexpr int kSoundCollect = 22;
  static constexpr int kSoundLanding = 23;
  static constexpr int kSoundTimeAlarm = 24;
  static constexpr int kSoundExplosion = 25;
  static constexpr int kSoundPowerUpSelect = 26;
  static constexpr int kSoundPowerUpDeselect = 27;
  static constexpr int kSoundPuzzleMatch = 28;
  static constexpr int kSoundPowerUpHit = 29;
  static constexpr int kSoundTakePowerUp = 30;
  static constexpr int kSoundPartFlying = 31;
  static constexpr int kSoundGlitter = 32;
  static constexpr int kSoundSparkBurst = 33;
  static constexpr int kSoundPowerUpStart = 34;
  static constexpr int kSoundStoneCrack = 35;
  static constexpr int kSoundBop = 36;
  static constexpr int kSoundDoor = 37;
  static constexpr int kSoundBubbling = 38;
  static constexpr int kSoundBubbling2 = 39;
  static constexpr int kSoundMossCleared = 40;
  static constexpr int kSoundHum = 41;
  static constexpr int kSoundMushroom = 42;
  static constexpr int kSoundGiggle = 43;
  static constexpr int kSoundPowerUpCharged = 44;
  static constexpr int kSoundRefused = 45;
  static constexpr int kSoundCash = 46;
  static constexpr int kSoundBuild = 47;
  static constexpr int kSoundSlideWhistleDown = 48;
  static constexpr int kSoundLionRoar = 49;
  static constexpr int kSoundPowerUpUnlocked = 50;
  static constexpr int kSoundRemoveLineStart = 51;
  static constexpr int kSoundRemoveSameItemsStart = 52;
  static constexpr int kSoundReplaceAllItemsStart = 53;
  static constexpr int kSoundThrowExplosiveStart = 54;
  static constexpr int kSoundGameOn = 55;  // the sign at a level's start
  static constexpr int kSoundCount = 55;

  String currentTrack;  // file of the current music track
  String nextTrack;     // only ever cleared
  int soundAvailable = 0;
  int playedThisFrame[kSoundCount + 1] = {};  // 1 when the effect started in this frame
  SoundPtr music;
  SoundPtr effectSounds[kSoundCount + 1];  // index = identifier, 0 unused
  ChannelPtr musicChannel;
  ChannelPtr soundChannel;

  // The file of an identifier in "data/sound/", or null for the ones that
  // have none.
  static const char16_t* EffectFile(int id);

  // The sound "data/sound/" + file with the flags (1 = looping), or none.
  SoundPtr LoadEffectSound(const String& file, int flags);
  // Allocates the two channels and loads the table, once per run (the
  // loading screen). Without "button1.ogg" no effect is loaded at all.
  void InitSounds();
  // InitSounds in two steps, for a start that shows its first frame before
  // the effects are read: the channels, then the table.
  void OpenChannels();
  void LoadEffects();
  // Plays effect id on a new channel with the effect volume, placed in the
  // stereo field by the screen x (512 is the centre); each identifier at most
  // once per frame, nothing at an effect volume of 10 or less.
  int PlayEffect(int id, float x);
  // Per-frame work from the 31st frame on: music ramp and fade, the
  // once-per-frame marks cleared, paused music resumed once the game runs.
  // levelWon: the level being left was won (its music plays on to the map).
  int UpdateFrame(bool levelWon = false);
  // Cues the track "data/music/" + file as a loop; UpdateFrame() starts it.
  int PlayMusic(const String& file);
  void StopMusic();
  // Pauses the music channel while the game is minimised; UpdateFrame() resumes it.
  void PauseMusic();
  // Stops the effects channel and then the music channel (when quitting).
  void StopAll();

 private:
  // How often a cued track that was missing is looked for again (a second).
  static constexpr int kFramesBetweenLooksForTrack = 40;
  int framesWithoutTrack = 0;
  void startTrackThatArrived();
};

extern SoundHandler soundHandler;
