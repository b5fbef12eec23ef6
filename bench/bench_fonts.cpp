// Prints what loading the game's eight fonts costs at start-up (LoadFonts),
// and what asking every glyph of them for its picture costs afterwards: the
// most that drawing can add later. Median and slowest of the runs.
// Usage: bench_fonts [runs] (run from the build folder, which holds data/).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "text/game_fonts.h"

namespace {

constexpr int kDefaultRuns = 20;
constexpr int kMinimumRuns = 3;
constexpr int kCodesAsked = 256;  // the getters take 8-bit codes

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void AskEveryPicture() {
  for (const BitmapFont* font :
       {&FontTitle, &FontButton, &FontText, &FontDialog, &FontDialog48, &FontWin, &FontText24, &FontHeadbar})
    for (int code = 0; code < kCodesAsked; ++code) {
      font->GetShadowImage(uint8_t(code));
      font->GetBorderImage(uint8_t(code));
      font->GetFaceImage(uint8_t(code));
    }
}

void Print(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s median %7.2f ms   slowest %7.2f ms\n", what, ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(kMinimumRuns, std::atoi(argv[1])) : kDefaultRuns;
  SetFileRoot(".");
  std::vector<double> load, pictures;
  for (int run = 0; run < runs; ++run) {
    ResetFonts();
    auto start = std::chrono::steady_clock::now();
    LoadFonts();
    load.push_back(MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    AskEveryPicture();
    pictures.push_back(MillisecondsSince(start));
  }
  if (FontText.GetFontHeight() == 0) {
    std::fprintf(stderr, "no fonts in data/fonts/: run from the build folder\n");
    return 1;
  }
  Print("LoadFonts", load);
  Print("then every glyph's picture", pictures);
  return 0;
}
