#include "sound/sound_handler.h"

#include "app/globals.h"
#include "app/scene_handler.h"
#include "player/config.h"
#include "match3/scene_match3.h"

mivoTSoundHandler soundHandler;

namespace {

// A volume on the 0 to 280 scale as a channel volume.
constexpr float kVolumeScale = 0.00357143f;

// One file per identifier; a file named in several rows is loaded once per
// row, so each identifier has its own sound.
const char16_t* const kSoundFiles[mivoTSoundHandler::_NUM_SOUNDS + 1] = {
    nullptr,
    nullptr,                 // SOUND_WIN
    nullptr,                 // SOUND_NEWBEST
    u"mark1.ogg",            // SOUND_MARK1
    u"mark2.ogg",            // SOUND_MARK2
    u"turnup.ogg",           // SOUND_TURNUP
    u"turndown.ogg",         // SOUND_TURNDOWN
    u"bell1.ogg",            // SOUND_DO2
    u"shuffle.ogg",          // SOUND_SHUFFLE
    u"hint.ogg",             // SOUND_HINT
    u"failure.ogg",          // SOUND_FAILURE
    u"gamebutt1.ogg",        // SOUND_GAMEBUTT1
    u"mo.ogg",               // SOUND_MO
    u"button1.ogg",          // SOUND_BUTTON1
    u"bomb.ogg",             // SOUND_BOMB
    u"explosion2.wav",       // SOUND_EXPLOSION2
    u"pucollect.ogg",        // SOUND_PUCOLLECT
    u"colorer.ogg",          // SOUND_COLORER
    nullptr,                 // SOUND_FLASH
    u"match.ogg",            // SOUND_MATCH
    u"swap.wav",             // SOUND_PUREADY
    u"enterping.ogg",        // SOUND_ENTERPING
    u"pucollect2.ogg",       // SOUND_PUCOLLECT2
    u"contact2.ogg",         // SOUND_CONTACT
    nullptr,                 // SOUND_TIMEALARM
    u"explosion.ogg",        // SOUND_EXPLOSION
    u"pu_select.wav",        // SOUND_PU_SELECT
    u"pu_deselect.wav",      // SOUND_PU_DESELECT
    u"bell1.ogg",            // SOUND_PUZZLEMATCH
    u"puhit.ogg",            // SOUND_PUHIT
    u"takepu.ogg",           // SOUND_TAKEPU
    nullptr,                 // SOUND_PARTFLY
    u"glitter.ogg",          // SOUND_GLITTER
    u"laypart.ogg",          // SOUND_LAYPART
    u"pustart.ogg",          // SOUND_PUSTART
    u"stone2.ogg",           // SOUND_STONE
    u"butt.ogg",             // SOUND_BUTT
    nullptr,                 // SOUND_DOOR
    nullptr,                 // SOUND_BLUBBER
    nullptr,                 // SOUND_BLUBBER2
    u"moss2.ogg",            // SOUND_MOSS
    u"mmh1.ogg",             // SOUND_MMH1
    nullptr,                 // SOUND_MUSHROOM
    nullptr,                 // SOUND_HEHE
    u"pufull.ogg",           // SOUND_PUFULL
    u"puno.ogg",             // SOUND_PUNO
    u"cash.ogg",             // SOUND_CASH
    u"build.ogg",            // SOUND_BUILD
    u"quelbanto_down.ogg",   // SOUND_QUELBANTO_DOWN
    u"lionroar.wav",         // SOUND_LIONROAR
    u"pu_unlocked.wav",      // SOUND_PU_UNLOCKED
    u"pustart.ogg",          // SOUND_PU_REMOVELINE_START
    u"pustart.ogg",          // SOUND_PU_REMOVESAMEITEMS_START
    u"pustart.ogg",          // SOUND_PU_REPLACEALLITEMS_START
    u"explosion2.wav",       // SOUND_PU_THROWEXPLOSIVE_START
};

// Scene changes during which the music keeps its level instead of fading
// with the picture: the loading screen, and between main menu and roadmap
// (the same track plays on), and a won level going back to the map.
bool musicIgnoresFader() {
  const int target = sceneHandler.FaderShow;
  switch (g_currentScene) {
    case SCENE_LOADSCREEN: return true;
    case SCENE_MAINMENU: return target == SCENE_ROADMAP || g_previousScene == SCENE_ROADMAP;
    case SCENE_ROADMAP: return target == SCENE_MAINMENU || g_previousScene == SCENE_MAINMENU;
    case SCENE_MATCH3: return target == SCENE_ROADMAP && g_sceneMatch3._winrun > 0;
    default: return false;
  }
}

}  // namespace

const char16_t* mivoTSoundHandler::_soundFile(int id) {
  return id >= 1 && id <= _NUM_SOUNDS ? kSoundFiles[id] : nullptr;
}

SoundPtr mivoTSoundHandler::ownloadsound(const String& file, int flags) {
  return LoadSound(u"data/sound/" + file, flags);
}

int mivoTSoundHandler::init_sound() {
  musicChannel = AllocChannel();
  soundChannel = AllocChannel();
  soundpossible = ownloadsound(u"button1.ogg", 1) ? 1 : 0;
  if (soundpossible == 1) {
    soundplaying[0] = 0;
    for (int id = 1; id <= _NUM_SOUNDS; ++id)
      if (const char16_t* file = _soundFile(id)) _sound[id] = ownloadsound(file, 0);
  }
  StopChannel(soundChannel);
  nexttitle.clear();
  akttitle.clear();
  return 1;
}

int mivoTSoundHandler::PlayS(int id, float x) {
  if (id < 1 || id > _NUM_SOUNDS) return 0;
  if (g_config.soundlaut <= 10 || soundplaying[id] != 0) return 0;
  // Volume and pan go on before the sound starts, so no block of it is
  // mixed at full level in between.
  ChannelPtr channel = AllocChannel();
  SetChannelVolume(channel, float(g_config.soundlaut) * kVolumeScale);
  SetChannelPan(channel, (x - 512.0f) * 0.0017f * 0.5f);
  PlaySound(_sound[id], channel);
  soundplaying[id] = 1;
  return 1;
}

int mivoTSoundHandler::sounds() {
  if (g_currentScene == SCENE_INTRO) return 0;
  // Both steps in one call: the volume settles on its own 5-step grid at or
  // just below the target.
  if (g_config.musiklaut < g_config.musiklautsoll) g_config.musiklaut += 5;
  if (g_config.musiklaut > g_config.musiklautsoll) g_config.musiklaut -= 5;
  if (g_config.musiklautsoll < 10) g_config.musiklaut = 0;

  float volume = float(g_config.musiklaut) * kVolumeScale;
  if (!musicIgnoresFader()) volume *= float(sceneHandler.FaderColor) * 0.00390625f;

  for (int id = 1; id <= _NUM_SOUNDS; ++id) soundplaying[id] = 0;
  SetChannelVolume(musicChannel, volume);
  if (g_paused == -1 && ChannelPlaying(musicChannel) == 0) ResumeChannel(musicChannel);
  return 1;
}

int mivoTSoundHandler::play_music(const String& file) {
  akttitle = file;
  stop_music();
  music = LoadSound(u"data/music/" + file, 1);
  if (music) musicChannel = CueSound(music, nullptr);
  SetChannelVolume(musicChannel, float(g_config.musiklaut) * kVolumeScale);
  return music ? 1 : 0;
}

int mivoTSoundHandler::stop_music() {
  StopChannel(musicChannel);
  return 1;
}

int mivoTSoundHandler::pauseMusic() {
  if (!musicChannel) return 0;
  PauseChannel(musicChannel);
  return 1;
}

int mivoTSoundHandler::stopAll() {
  StopChannel(soundChannel);
  StopChannel(musicChannel);
  return 1;
}
