#include "sound/sound_handler.h"

#include "engine/game_flow.h"
#include "platform/files.h"
#include "engine/scene_handler.h"
#include "player/config.h"

SoundHandler soundHandler;

namespace {

// A volume on the 0 to 280 scale as a channel volume.
constexpr float kVolumeScale = 0.00357143f;

// One file per identifier; a file named in several rows is loaded once per
// row, so each identifier has its own sound.
const char16_t* const kSoundFiles[SoundHandler::kSoundCount + 1] = {
    nullptr,
    nullptr,                // kSoundWin
    nullptr,                // kSoundNewBestTime
    u"mark1.ogg",           // kSoundPop
    u"mark2.ogg",           // kSoundDoublePop
    u"turnup.ogg",          // kSoundSwooshUp
    u"turndown.ogg",        // kSoundSwooshDown
    u"bell1.ogg",           // kSoundBell
    u"shuffle.ogg",         // kSoundShuffle
    u"hint.ogg",            // kSoundHint
    u"failure.ogg",         // kSoundFailure
    u"gamebutt1.ogg",       // kSoundGameButton
    u"mo.ogg",              // kSoundMouseOver
    u"button1.ogg",         // kSoundButton
    u"bomb.ogg",            // kSoundBomb
    u"explosion2.wav",      // kSoundBigExplosion
    u"pucollect.ogg",       // kSoundBombForms
    u"colorer.ogg",         // kSoundColorChange
    nullptr,                // kSoundFlash
    u"match.ogg",           // kSoundMatch
    u"swap.wav",            // kSoundLineChime
    u"enterping.ogg",       // kSoundTypingPing
    u"pucollect2.ogg",      // kSoundCollect
    u"contact2.ogg",        // kSoundLanding
    nullptr,                // kSoundTimeAlarm
    u"explosion.ogg",       // kSoundExplosion
    u"pu_select.wav",       // kSoundPowerUpSelect
    u"pu_deselect.wav",     // kSoundPowerUpDeselect
    u"bell1.ogg",           // kSoundPuzzleMatch
    u"puhit.ogg",           // kSoundPowerUpHit
    u"takepu.ogg",          // kSoundTakePowerUp
    nullptr,                // kSoundPartFlying
    u"glitter.ogg",         // kSoundGlitter
    u"laypart.ogg",         // kSoundSparkBurst
    u"pustart.ogg",         // kSoundPowerUpStart
    u"stone2.ogg",          // kSoundStoneCrack
    u"butt.ogg",            // kSoundBop
    nullptr,                // kSoundDoor
    nullptr,                // kSoundBubbling
    nullptr,                // kSoundBubbling2
    u"moss2.ogg",           // kSoundMossCleared
    u"mmh1.ogg",            // kSoundHum
    nullptr,                // kSoundMushroom
    nullptr,                // kSoundGiggle
    u"pufull.ogg",          // kSoundPowerUpCharged
    u"puno.ogg",            // kSoundRefused
    u"cash.ogg",            // kSoundCash
    u"build.ogg",           // kSoundBuild
    u"quelbanto_down.ogg",  // kSoundSlideWhistleDown
    u"lionroar.wav",        // kSoundLionRoar
    u"pu_unlocked.wav",     // kSoundPowerUpUnlocked
    u"pustart.ogg",         // kSoundRemoveLineStart
    u"pustart.ogg",         // kSoundRemoveSameItemsStart
    u"pustart.ogg",         // kSoundReplaceAllItemsStart
    u"explosion2.wav",      // kSoundThrowExplosiveStart
    u"gameon.ogg",          // kSoundGameOn
};

// Scene changes during which the music keeps its level instead of fading
// with the picture: the loading screen, and between main menu and roadmap
// (the same track plays on), and a won level going back to the map.
bool musicIgnoresFader(bool levelWon) {
  const int target = sceneHandler.targetScene;
  switch (g_currentScene) {
    case kSceneLoading:
      return true;
    case kSceneMainMenu:
      return target == kSceneMap || g_previousScene == kSceneMap;
    case kSceneMap:
      return target == kSceneMainMenu || g_previousScene == kSceneMainMenu;
    case kSceneMatch3:
      return target == kSceneMap && levelWon;
    default: return false;
  }
}

}  // namespace

const char16_t* SoundHandler::EffectFile(int id) {
  return id >= 1 && id <= kSoundCount ? kSoundFiles[id] : nullptr;
}

SoundPtr SoundHandler::LoadEffectSound(const String& file, int flags) {
  return LoadSound(u"data/sound/" + file, flags);
}

void SoundHandler::InitSounds() {
  OpenChannels();
  LoadEffects();
}

void SoundHandler::OpenChannels() {
  musicChannel = AllocChannel();
  soundChannel = AllocChannel();
  StopChannel(soundChannel);
  nextTrack.clear();
  currentTrack.clear();
}

void SoundHandler::LoadEffects() {
  soundAvailable = LoadEffectSound(u"button1.ogg", 1) ? 1 : 0;
  if (soundAvailable == 1) {
    playedThisFrame[0] = 0;
    for (int id = 1; id <= kSoundCount; ++id)
      if (const char16_t* file = EffectFile(id)) effectSounds[id] = LoadEffectSound(file, 0);
  }
}

int SoundHandler::PlayEffect(int id, float x) {
  if (id < 1 || id > kSoundCount) return 0;
  if (g_config.effectsVolume <= 10 || playedThisFrame[id] != 0) return 0;
  // Volume and pan go on before the sound starts, so no block of it is
  // mixed at full level in between.
  ChannelPtr channel = AllocChannel();
  SetChannelVolume(channel, float(g_config.effectsVolume) * kVolumeScale);
  SetChannelPan(channel, (x - 512.0f) * 0.0017f * 0.5f);
  PlaySound(effectSounds[id], channel);
  playedThisFrame[id] = 1;
  return 1;
}

int SoundHandler::UpdateFrame(bool levelWon) {
  if (g_currentScene == kSceneIntro) return 0;
  // Both steps in one call: the volume settles on its own 5-step grid at or
  // just below the target.
  if (g_config.currentMusicVolume < g_config.musicVolume) g_config.currentMusicVolume += 5;
  if (g_config.currentMusicVolume > g_config.musicVolume) g_config.currentMusicVolume -= 5;
  if (g_config.musicVolume < 10) g_config.currentMusicVolume = 0;

  float volume = float(g_config.currentMusicVolume) * kVolumeScale;
  if (!musicIgnoresFader(levelWon)) volume *= float(sceneHandler.fadeBrightness) * 0.00390625f;

  for (int id = 1; id <= kSoundCount; ++id) playedThisFrame[id] = 0;
  startTrackThatArrived();
  SetChannelVolume(musicChannel, volume);
  if (g_paused == -1 && ChannelPlaying(musicChannel) == 0) ResumeChannel(musicChannel);
  return 1;
}

void SoundHandler::startTrackThatArrived() {
  // A track whose file was not there at its cue starts once it is: a
  // browser fetches the music while the first screens show.
  if (music || currentTrack.empty()) return;
  if (++framesWithoutTrack < kFramesBetweenLooksForTrack) return;
  framesWithoutTrack = 0;
  if (FileType(u"data/music/" + currentTrack) == 1) PlayMusic(currentTrack);
}

int SoundHandler::PlayMusic(const String& file) {
  currentTrack = file;
  StopMusic();
  music.reset();  // never two tracks held at once
  music = LoadMusic(u"data/music/" + file);
  if (music) musicChannel = CueSound(music, nullptr);
  SetChannelVolume(musicChannel, float(g_config.currentMusicVolume) * kVolumeScale);
  return music ? 1 : 0;
}

void SoundHandler::StopMusic() {
  StopChannel(musicChannel);
}

void SoundHandler::PauseMusic() {
  if (!musicChannel) return;
  PauseChannel(musicChannel);
}

void SoundHandler::StopAll() {
  StopChannel(soundChannel);
  StopChannel(musicChannel);
}
