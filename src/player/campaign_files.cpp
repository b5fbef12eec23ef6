/*
 * Builds a level's file name: 7 gives data/levels/lvla007.lvl.
 */
#include "player/campaign_files.h"

String g_levelFileName(int level) {
  String prefix = u"data/levels/lvla";
  if (level < 10)
    prefix += u"00";
  else if (level < 100)
    prefix += u"0";
  return prefix + IntToText(level) + u".lvl";
}
