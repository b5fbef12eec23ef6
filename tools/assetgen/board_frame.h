// Geometry of the board frame. The level set-up picks one of 24 border
// pieces for every cell from its eight neighbours (the last matching rule
// wins); the level picture copies the fixed pieces under the column strips,
// and the scene draws the "live" pieces (11, 12, 15, 16, 21 to 24) blended
// below the level picture every frame. Each piece is painted from one shared
// distance field: the frame is the band up to kBand pixels around the cells,
// so wherever two pieces overlap they agree pixel for pixel.
#pragma once

#include <cstdint>

namespace assetgen::frame {

constexpr int kCell = 48;
constexpr double kBand = 18;

// Neighbour flags of a cell.
enum : unsigned { kN = 1, kS = 2, kW = 4, kE = 8, kNE = 16, kSE = 32, kSW = 64, kNW = 128 };

// The piece for a cell with these neighbours, 0 for none.
int PieceFor(unsigned neighbours);
// True for the pieces the scene draws every frame instead of the level picture.
bool IsLive(int piece);
// Top-left corner of a piece relative to its cell's top-left corner.
void PieceOffset(int piece, int& dx, int& dy);

// How a piece is painted: its size, the neighbours it takes for granted where
// its rule leaves them open, and (live pieces) the cell places it keeps clear
// because a cell there would show it through the glass.
struct PieceDesign {
  int w = 0, h = 0;
  unsigned assumed = 0;  // neighbour flags the picture is painted for
  unsigned keepClear = 0;
};
PieceDesign DesignOf(int piece);

// Distance from a point (relative to the cell's top-left) to the nearest of
// the cells present (the cell itself and `neighbours`); 0 inside a cell.
// (nx, ny) is the unit direction away from the nearest cell, `corner` tells
// whether the nearest point is a cell corner (the frame turns round there).
struct Distance {
  double d = 0;
  double nx = 0, ny = 0;
  bool corner = false;
  double tangent = 0;  // position along the nearest edge, for grain and studs
};
Distance DistanceToCells(unsigned neighbours, double x, double y);

// Whether neighbour place (ix, iy) in -1..1 holds a cell in `neighbours`.
bool Has(unsigned neighbours, int ix, int iy);
unsigned FlagOf(int ix, int iy);

}  // namespace assetgen::frame
