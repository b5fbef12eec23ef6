// The interface pictures, one function each; interface.cpp calls them all.
#pragma once

#include "generators.h"
#include "interface_paint.h"

namespace assetgen::ui {

PathFn RoundBox(double x, double y, double w, double h, double r);

// Panels and bars (interface_panels.cpp).
void MakePopups(const GenContext& ctx);
void MakePaper(const GenContext& ctx);
void MakeScores(const GenContext& ctx);
void MakeHighlightBar(const GenContext& ctx);
void MakeButtons(const GenContext& ctx);
void MakeBorders(const GenContext& ctx);
void MakeLoadingBar(const GenContext& ctx);
void MakeTopBarPiece(const GenContext& ctx);

// Small pieces (interface_icons.cpp).
void MakePointers(const GenContext& ctx);
void MakeProbes(const GenContext& ctx);
void MakeCheckBox(const GenContext& ctx);
void MakeSlider(const GenContext& ctx);
void MakeWaypoints(const GenContext& ctx);
void MakeHelpPictures(const GenContext& ctx);
void MakeStartSign(const GenContext& ctx);
void MakeWinBanner(const GenContext& ctx);

// The time medals (interface_medals.cpp).
void MakeMedals(const GenContext& ctx);

}  // namespace assetgen::ui
