/*
 * Splits a level number into chapter and game and builds its translated name.
 */
#include "scenes/level_name.h"

#include "text/language.h"

int g_gameOfLevel(int level) {
  const int game = level % 10;
  return game == 0 ? 10 : game;
}

int g_chapterOfLevel(int level) {
  if (level < 1 || level > 100) return -1;
  // For example, level 47 gives (46 / 10) + 1 = chapter 5, and g_gameOfLevel gives game 7.
  return (level - 1) / 10 + 1;
}

String g_levelName(int level) {
  return g_lang.GetText(u"chapter") + u" " + IntToText(g_chapterOfLevel(level)) + u" - " + g_lang.GetText(u"game") +
         u" " + IntToText(g_gameOfLevel(level));
}

String g_coordsToString(float x, float y) { return u"P(" + FloatToText(x) + u"/" + FloatToText(y) + u")"; }
