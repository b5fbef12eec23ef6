// The interface: popup frames, buttons, bars, pointers, waypoints and the
// pieces the help pages lay over their little boards.
#include "generators.h"
#include "interface_parts.h"

namespace assetgen {

void GenerateInterface(const GenContext& ctx) {
  ui::MakePopups(ctx);
  ui::MakePaper(ctx);
  ui::MakeScores(ctx);
  ui::MakeHighlightBar(ctx);
  ui::MakeButtons(ctx);
  ui::MakeBorders(ctx);
  ui::MakeLoadingBar(ctx);
  ui::MakeTopBarPiece(ctx);
  ui::MakePointers(ctx);
  ui::MakeProbes(ctx);
  ui::MakeCheckBox(ctx);
  ui::MakeSlider(ctx);
  ui::MakeWaypoints(ctx);
  ui::MakeHelpPictures(ctx);
  ui::MakeStartSign(ctx);
  ui::MakeWinBanner(ctx);
  ui::MakeMedals(ctx);
}

}  // namespace assetgen
