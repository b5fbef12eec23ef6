// Makes the game's data folder: fonts, texts, pictures, sounds and levels,
// the same bytes for the same seed every time.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "canvas.h"
#include "generators.h"

// Reads the command line, then writes the data folder by running each generator on one shared
// context. Flags are --out, --seed, --content, --music-only and --no-music; an unknown flag, or
// one whose value is missing, prints the usage and exits with 2. The seed is read with strtoull in
// base 10, so text that is not a number gives 0. ctx.contentDir points into the local string
// content, which stays alive until main returns. With --music-only only the music is made;
// otherwise music comes last and --no-music skips it.
int main(int argc, char** argv) {
  std::string out = ".";
  assetgen::GenContext ctx;
  std::string content = "content";
  bool musicOnly = false, skipMusic = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      ctx.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--music-only")) {
      musicOnly = true;
    } else if (!std::strcmp(argv[i], "--no-music")) {
      skipMusic = true;
    } else if (!std::strcmp(argv[i], "--content") && i + 1 < argc) {
      content = argv[++i];
    } else {
      std::fprintf(stderr, "usage: assetgen [--out FOLDER] [--seed N] [--content FOLDER] [--music-only | --no-music]\n");
      return 2;
    }
  }
  ctx.contentDir = content.c_str();
  assetgen::SetOutputRoot(out);
  if (musicOnly) {
    assetgen::GenerateMusic(ctx);
    return 0;
  }
  assetgen::GenerateTexts(ctx);
  assetgen::GenerateFonts(ctx);
  assetgen::GenerateInterface(ctx);
  assetgen::GenerateBoard(ctx);
  assetgen::GenerateScenery(ctx);
  assetgen::GenerateStory(ctx);
  assetgen::GenerateSounds(ctx);
  if (!skipMusic) assetgen::GenerateMusic(ctx);
  return 0;
}
