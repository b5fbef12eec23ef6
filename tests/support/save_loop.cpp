// Saves the player, the settings and the best times over and over, each
// round with new values, until it is killed. The crash-safety test kills it
// at random moments and then reads what is on disk.
//
//   save_loop <user folder>
//
// Each round i writes values that belong together, so a reader can tell
// one whole round from a mixture: the profile's level is 1 + points % 80,
// the effects volume (7 * music volume) % 281, and every best time is i.
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "platform/text.h"
#include "player/best_times.h"
#include "player/config.h"
#include "player/profile.h"

namespace {

constexpr int kVolumes = 281;  // 0 to 280

void saveRound(int round) {
  PlayerProfile& player = g_players[1];
  player.StoryPoints = round;
  player.Level = 1 + round % kCampaignLevels;
  player.SaveToDisk();
  g_config.musicVolume = round % kVolumes;
  g_config.currentMusicVolume = g_config.musicVolume;
  g_config.effectsVolume = (7 * g_config.musicVolume) % kVolumes;
  g_config.SaveToDisk();
  for (int level = 1; level <= kCampaignLevels; ++level) {
    g_bestTime[level] = round;
    g_bestTimeName[level] = u"Saver";
  }
  g_saveBestTimes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_loop <user folder>\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  g_userFolder = FromUtf8(folder);
  g_config.SetFilePath(g_userFolder + u"settings.txt");
  g_config.Reset();
  g_currentPlayer = 1;
  PlayerProfile& player = g_players[1];
  player.SetFilePath(g_userFolder + u"players1.ppp");
  player.Erase();
  player.name = u"Saver";
  // The first round exists before anyone may kill the loop.
  saveRound(0);
  std::printf("ready\n");
  std::fflush(stdout);
  for (int round = 1;; ++round) saveRound(round);
}
