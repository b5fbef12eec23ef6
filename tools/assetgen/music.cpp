// The game's music: composed here, played through a General MIDI soundfont
// and written as seamless Ogg Vorbis loops.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "generators.h"
#include "music_audio.h"
#include "music_compose.h"
#include "music_render.h"

namespace assetgen {

void GenerateMusic(const GenContext& ctx) {
  const std::vector<music::Score> scores = music::ComposeAll(ctx.seed);
  // Longest first, so the workers finish together.
  std::vector<size_t> order(scores.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return scores[a].loopTicks / scores[a].bpm > scores[b].loopTicks / scores[b].bpm; });

  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < order.size(); i = next++) {
      const music::Score& score = scores[order[i]];
      // A fresh synthesiser for every piece: a used one keeps some state (its
      // reverb's motion), and which pieces a thread gets varies from run to run.
      music::Synth synth;
      AudioClip clip = synth.Render(score, synth.Balance(score));
      music::SetLevel(clip);
      SaveOgg(clip, "data/music/" + score.file, 0.4f);
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
}

}  // namespace assetgen
