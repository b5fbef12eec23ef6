#include "board_frame.h"

#include <cmath>

namespace assetgen::frame {

namespace {

struct Rule {
  unsigned need, forbid;
};

// The level set-up's rules, 1 to 24, in the order it tests them.
const Rule kRules[25] = {
    {0, 0},
    {kW | kE, kN | kNW | kNE},        // 1 top edge
    {kW | kE, kS | kSW | kSE},        // 2 bottom edge
    {kN | kS, kW | kNW | kSW},        // 3 left edge
    {kN | kS, kE | kNE | kSE},        // 4 right edge
    {kE, kN | kW | kNE | kSW},        // 5 top-left corner
    {kW, kN | kE | kNW | kSE},        // 6 top-right corner
    {kW, kS | kE | kSW | kNE},        // 7 bottom-right corner
    {kE, kS | kW | kSE | kNW},        // 8 bottom-left corner
    {kN | kSE, kE},                   // 9 right edge, step out below
    {kN | kSW, kW},                   // 10 left edge, step out below
    {kE | kNW, kN},                   // 11 top edge, step up on the left
    {kW | kNE, kN},                   // 12 top edge, step up on the right
    {kS | kNE, kE},                   // 13 right edge, step out above
    {kS | kNW, kW},                   // 14 left edge, step out above
    {kE | kSW, kS},                   // 15 bottom edge, step down on the left
    {kW | kSE, kS},                   // 16 bottom edge, step down on the right
    {kE | kNW, kS | kW | kSE},        // 17 bottom-left corner, step out above
    {kW | kNE, kS | kE | kSW},        // 18 bottom-right corner, step out above
    {kW | kSE, kN | kE | kNW},        // 19 top-right corner, step out below
    {kE | kSW, kN | kW | kNE},        // 20 top-left corner, step out below
    {kS | kNW, kN | kE | kSE},        // 21 top-right corner, step up on the left
    {kS | kNE, kN | kW | kSW},        // 22 top-left corner, step up on the right
    {kN | kSE, kS | kW | kNW},        // 23 bottom-left corner, step down on the right
    {kN | kSW, kS | kE | kNE},        // 24 bottom-right corner, step down on the left
};

struct Offset {
  int dx, dy;
};
const Offset kOffsets[25] = {
    {0, 0},     {0, -18},  {0, 46},   {-18, 0},  {46, 0},    {-18, -18}, {0, -18},
    {0, 0},     {-18, 0},  {46, 0},   {-18, 0},  {-18, -18}, {-18, -18}, {46, -1},
    {-18, -1},  {-18, -18}, {-18, -18}, {-18, -2}, {0, -2},   {0, -18},   {-18, -18},
    {-18, -18}, {-18, -18}, {-18, -18}, {-18, -18},
};

// Places of the 3 × 3 neighbourhood as flags; the centre is always a cell.
const unsigned kPlace[3][3] = {{kNW, kN, kNE}, {kW, 0, kE}, {kSW, kS, kSE}};

}  // namespace

int PieceFor(unsigned n) {
  int piece = 0;
  for (int r = 1; r <= 24; ++r)
    if ((n & kRules[r].need) == kRules[r].need && (n & kRules[r].forbid) == 0) piece = r;
  return piece;
}

bool IsLive(int p) { return p == 11 || p == 12 || p == 15 || p == 16 || (p >= 21 && p <= 24); }

void PieceOffset(int piece, int& dx, int& dy) {
  dx = kOffsets[piece].dx;
  dy = kOffsets[piece].dy;
}

unsigned FlagOf(int ix, int iy) { return kPlace[iy + 1][ix + 1]; }

bool Has(unsigned n, int ix, int iy) { return (ix == 0 && iy == 0) || (n & FlagOf(ix, iy)); }

PieceDesign DesignOf(int piece) {
  // Sizes reach as far as the piece can know the frame; where its rule
  // leaves a neighbour open the picture takes the usual case (the one the
  // rules leave to this piece rather than to a later one).
  static const PieceDesign kDesign[25] = {
      {},
      {66, 20, 0, 0},                  // 1
      {66, 20, 0, 0},                  // 2
      {20, 66, 0, 0},                  // 3
      {20, 66, 0, 0},                  // 4
      {84, 84, kS | kSE, 0},           // 5
      {66, 84, kS, 0},                 // 6
      {66, 66, 0, 0},                  // 7
      {84, 66, 0, 0},                  // 8
      {20, 66, 0, 0},                  // 9
      {20, 66, 0, 0},                  // 10
      {84, 84, kW, kW | kS | kSW | kSE | kNE},   // 11
      {84, 84, kE, kE | kS | kSW | kSE | kNW},   // 12
      {20, 67, 0, 0},                  // 13
      {20, 67, 0, 0},                  // 14
      {84, 84, kW, kW | kN | kNW | kNE | kSE},   // 15
      {84, 84, kE, kE | kN | kNW | kNE | kSW},   // 16
      {84, 68, kN | kNE, 0},           // 17
      {66, 68, kN, 0},                 // 18
      {66, 84, kS, 0},                 // 19
      {84, 84, kS, 0},                 // 20
      {84, 84, kW, kW | kSW},          // 21
      {84, 84, kE, kE | kSE},          // 22
      {84, 84, kE, kE | kNE},          // 23
      {84, 84, kW, kW | kNW},          // 24
  };
  PieceDesign d = kDesign[piece];
  d.assumed |= kRules[piece].need;
  return d;
}

Distance DistanceToCells(unsigned n, double x, double y) {
  Distance best;
  best.d = 1e9;
  for (int iy = -1; iy <= 1; ++iy)
    for (int ix = -1; ix <= 1; ++ix) {
      if (!Has(n, ix, iy)) continue;
      double x0 = ix * kCell, y0 = iy * kCell, x1 = x0 + kCell, y1 = y0 + kCell;
      double cx = std::fmin(std::fmax(x, x0), x1), cy = std::fmin(std::fmax(y, y0), y1);
      double dx = x - cx, dy = y - cy;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d >= best.d) continue;
      best.d = d;
      bool onX = dx != 0, onY = dy != 0;
      best.corner = onX && onY;
      if (d > 0) {
        best.nx = dx / d, best.ny = dy / d;
      } else {
        best.nx = best.ny = 0;
      }
      if (best.corner)
        best.tangent = std::atan2(dy, dx) * kBand;
      else
        best.tangent = onY ? x : y;
    }
  return best;
}

}  // namespace assetgen::frame
