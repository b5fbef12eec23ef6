#include "board_art.h"
#include "generators.h"

namespace assetgen {

void GenerateBoard(const GenContext& ctx) {
  // Each maker has its own stream so changing one leaves the others alone.
  Random tiles(ctx.seed * 101 + 1), items(ctx.seed * 101 + 2), bars(ctx.seed * 101 + 3);
  Random effects(ctx.seed * 101 + 4), powerups(ctx.seed * 101 + 5);
  MakeBoardTiles(tiles);
  MakeItems(items);
  MakeBoardBars(bars);
  MakeEffects(effects);
  MakePowerUps(powerups);
}

}  // namespace assetgen
