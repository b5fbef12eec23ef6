// Sounds and music of the game: the effects table, effect playback with the
// effect volume and a stereo position, and the one music track with its
// volume ramp and its fade with the picture.
#pragma once

#include "platform/audio.h"
#include "platform/text.h"

class mivoTSoundHandler {
 public:
  static constexpr int SOUND_WIN = 1;
  static constexpr int SOUND_NEWBEST = 2;
  static constexpr int SOUND_MARK1 = 3;
  static constexpr int SOUND_MARK2 = 4;
  static constexpr int SOUND_TURNUP = 5;
  static constexpr int SOUND_TURNDOWN = 6;
  static constexpr int SOUND_DO2 = 7;
  static constexpr int SOUND_SHUFFLE = 8;
  static constexpr int SOUND_HINT = 9;
  static constexpr int SOUND_FAILURE = 10;
  static constexpr int SOUND_GAMEBUTT1 = 11;
  static constexpr int SOUND_MO = 12;
  static constexpr int SOUND_BUTTON1 = 13;
  static constexpr int SOUND_BOMB = 14;
  static constexpr int SOUND_EXPLOSION2 = 15;
  static constexpr int SOUND_PUCOLLECT = 16;
  static constexpr int SOUND_COLORER = 17;
  static constexpr int SOUND_FLASH = 18;
  static constexpr int SOUND_MATCH = 19;
  static constexpr int SOUND_PUREADY = 20;
  static constexpr int SOUND_ENTERPING = 21;
  static constexpr int SOUND_PUCOLLECT2 = 22;
  static constexpr int SOUND_CONTACT = 23;
  static constexpr int SOUND_TIMEALARM = 24;
  static constexpr int SOUND_EXPLOSION = 25;
  static constexpr int SOUND_PU_SELECT = 26;
  static constexpr int SOUND_PU_DESELECT = 27;
  static constexpr int SOUND_PUZZLEMATCH = 28;
  static constexpr int SOUND_PUHIT = 29;
  static constexpr int SOUND_TAKEPU = 30;
  static constexpr int SOUND_PARTFLY = 31;
  static constexpr int SOUND_GLITTER = 32;
  static constexpr int SOUND_LAYPART = 33;
  static constexpr int SOUND_PUSTART = 34;
  static constexpr int SOUND_STONE = 35;
  static constexpr int SOUND_BUTT = 36;
  static constexpr int SOUND_DOOR = 37;
  static constexpr int SOUND_BLUBBER = 38;
  static constexpr int SOUND_BLUBBER2 = 39;
  static constexpr int SOUND_MOSS = 40;
  static constexpr int SOUND_MMH1 = 41;
  static constexpr int SOUND_MUSHROOM = 42;
  static constexpr int SOUND_HEHE = 43;
  static constexpr int SOUND_PUFULL = 44;
  static constexpr int SOUND_PUNO = 45;
  static constexpr int SOUND_CASH = 46;
  static constexpr int SOUND_BUILD = 47;
  static constexpr int SOUND_QUELBANTO_DOWN = 48;
  static constexpr int SOUND_LIONROAR = 49;
  static constexpr int SOUND_PU_UNLOCKED = 50;
  static constexpr int SOUND_PU_REMOVELINE_START = 51;
  static constexpr int SOUND_PU_REMOVESAMEITEMS_START = 52;
  static constexpr int SOUND_PU_REPLACEALLITEMS_START = 53;
  static constexpr int SOUND_PU_THROWEXPLOSIVE_START = 54;
  static constexpr int _NUM_SOUNDS = 54;

  String akttitle;   // file of the current music track
  String nexttitle;  // only ever cleared
  int soundpossible = 0;
  int soundplaying[_NUM_SOUNDS + 1] = {};  // 1 when the effect started in this frame
  SoundPtr music;
  SoundPtr _sound[_NUM_SOUNDS + 1];  // index = identifier, 0 unused
  ChannelPtr musicChannel;
  ChannelPtr soundChannel;

  // The file of an identifier in "data/sound/", or null for the ones that
  // have none.
  static const char16_t* _soundFile(int id);

  // The sound "data/sound/" + file with the flags (1 = looping), or none.
  SoundPtr ownloadsound(const String& file, int flags);
  // Allocates the two channels and loads the table, once per run (the
  // loading screen). Without "button1.ogg" no effect is loaded at all.
  int init_sound();
  // Plays effect id on a new channel with the effect volume, placed in the
  // stereo field by the screen x (512 is the centre); each identifier at most
  // once per frame, nothing at an effect volume of 10 or less.
  int PlayS(int id, float x);
  // Per-frame work from the 31st frame on: music ramp and fade, the
  // once-per-frame marks cleared, paused music resumed once the game runs.
  int sounds();
  // Cues the track "data/music/" + file as a loop; sounds() starts it.
  int play_music(const String& file);
  int stop_music();
  // Pauses the music channel while the game is minimised; sounds() resumes it.
  int pauseMusic();
  // Stops the effects channel and then the music channel (when quitting).
  int stopAll();
};

extern mivoTSoundHandler soundHandler;
