// The parts of the data folder, each made by one module of the generator.
#pragma once

#include <cstdint>

namespace assetgen {

struct GenContext {
  uint64_t seed = 1;
  const char* contentDir = "content";  // hand-written sources (texts, story, levels)
};

void GenerateFonts(const GenContext& ctx);      // data/fonts/*.fmf
void GenerateTexts(const GenContext& ctx);      // data/texts/codetexts.txt
void GenerateInterface(const GenContext& ctx);  // data/UI, data/ui, data/texts/gameon.png, roadmap waypoints
void GenerateBoard(const GenContext& ctx);      // data/match3, data/effects, data/powerups
void GenerateScenery(const GenContext& ctx);    // data/bg, data/roadmap/roadmap.png, data/victory
void GenerateStory(const GenContext& ctx);      // data/story, data/branding, icon32.ico, icons/
void GenerateSounds(const GenContext& ctx);     // data/sound
// Music takes longest, so it has its own step that reruns only when its sources change.
void GenerateMusic(const GenContext& ctx);      // data/music

}  // namespace assetgen
