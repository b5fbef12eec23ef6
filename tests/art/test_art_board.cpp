// Look check of the board pictures: a sample level screen composed with the
// game's drawing layer the way the match-3 scene draws it (written to
// art-sample-board.png in the build folder for a person to look at), and
// checks of the properties the drawing code relies on: sizes, opaque moss,
// and a frame without gaps around any board made of blocks of cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "support/draw_fixture.h"

namespace {

const std::string kData = VELMORA_BINARY_DIR;

// Neighbour flags and the level set-up's border rules (last match wins).
enum : unsigned { N = 1, S = 2, W = 4, E = 8, NE = 16, SE = 32, SW = 64, NW = 128 };
struct Rule {
  unsigned need, forbid;
};
const Rule kRules[25] = {
    {0, 0},           {W | E, N | NW | NE}, {W | E, S | SW | SE}, {N | S, W | NW | SW}, {N | S, E | NE | SE},
    {E, N | W | NE | SW}, {W, N | E | NW | SE}, {W, S | E | SW | NE}, {E, S | W | SE | NW},
    {N | SE, E},      {N | SW, W},          {E | NW, N},          {W | NE, N},          {S | NE, E},
    {S | NW, W},      {E | SW, S},          {W | SE, S},          {E | NW, S | W | SE}, {W | NE, S | E | SW},
    {W | SE, N | E | NW}, {E | SW, N | W | NE}, {S | NW, N | E | SE}, {S | NE, N | W | SW},
    {N | SE, S | W | NW}, {N | SW, S | E | NE},
};
// Top-left of each piece from the cell's top-left; the rest are drawn live.
const std::map<int, std::pair<int, int>> kOffsets = {
    {1, {0, -18}},  {2, {0, 46}},   {3, {-18, 0}},  {4, {46, 0}},   {5, {-18, -18}}, {6, {0, -18}},
    {7, {0, 0}},    {8, {-18, 0}},  {9, {46, 0}},   {10, {-18, 0}}, {13, {46, -1}},  {14, {-18, -1}},
    {17, {-18, -2}}, {18, {0, -2}}, {19, {0, -18}}, {20, {-18, -18}},
};
bool IsLive(int b) { return !kOffsets.count(b); }

// A board as rows of '#' (cell) and '.' (hole) placed at a grid position.
struct Board {
  std::vector<std::vector<bool>> cell;  // [x][y], grid columns 0..21, rows 0..15
  Board() : cell(22, std::vector<bool>(16, false)) {}
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < 22 && y < 16 && cell[size_t(x)][size_t(y)]; }
  void Put(int gx, int gy, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        if (rows[r][c] == '#') cell[size_t(gx) + c][size_t(gy) + r] = true;
  }
  unsigned Neighbours(int x, int y) const {
    unsigned n = 0;
    if (At(x, y - 1)) n |= N;
    if (At(x, y + 1)) n |= S;
    if (At(x - 1, y)) n |= W;
    if (At(x + 1, y)) n |= E;
    if (At(x + 1, y - 1)) n |= NE;
    if (At(x + 1, y + 1)) n |= SE;
    if (At(x - 1, y + 1)) n |= SW;
    if (At(x - 1, y - 1)) n |= NW;
    return n;
  }
  int Piece(int x, int y) const {
    unsigned n = Neighbours(x, y);
    int piece = 0;
    for (int r = 1; r <= 24; ++r)
      if ((n & kRules[r].need) == kRules[r].need && !(n & kRules[r].forbid)) piece = r;
    return piece;
  }
  // Cell centre on screen, as the level set-up places grid column x, row y.
  static float X(int x) { return 48.0f * float(x) - 16; }
  static float Y(int y) { return 48.0f * float(y) - 20; }
};

PixmapPtr Pixels(const std::string& path) { return LoadPixmap(FromUtf8(path)); }

// Copies src into dst at (x, y), replacing pixels (alpha too), clipped.
void CopyInto(Pixmap& dst, const Pixmap& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) {
      int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      const uint8_t* s = src.Pixel(sx, sy);
      uint8_t* d = dst.Pixel(dx, dy);
      if (src.format == kRgba8888) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
      } else {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
      }
    }
}

class ArtBoard : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    SetFileRoot(kData);
    ForgetFolderCache();
  }

  ImagePtr Load(const std::string& path, bool centred = true) {
    ImagePtr img = LoadImage(FromUtf8(path));
    EXPECT_TRUE(img) << "missing picture " << path;
    if (img && centred) CenterImageHandle(img);
    if (!img) missing_ = true;
    return img;
  }
  void Draw(const ImagePtr& img, float x, float y) {
    if (img) DrawImage(img, x, y);
  }

  // The level picture of a board: fixed border pieces copied first, then
  // the column strips over them, all without blending.
  ImagePtr LevelPicture(const Board& b) {
    ImagePtr level = CreateImage(960, 620, 1, -1);
    Pixmap* pix = LockImage(level);
    std::fill(pix->pixels.begin(), pix->pixels.end(), 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 22; ++x) {
        int piece = b.At(x, y) ? b.Piece(x, y) : 0;
        if (!piece || IsLive(piece)) continue;
        auto [dx, dy] = kOffsets.at(piece);
        if (borders_[piece]) CopyInto(*pix, *borders_[piece], int(Board::X(x) - 56 + dx), int(Board::Y(y) - 98 + dy));
      }
    // A column broken by a hole gets one strip per run of cells here: a
    // single strip from the column's topmost cell would cover the hole.
    for (int x = 0; x < 22; ++x)
      for (int y = 0; y < 16;) {
        if (!b.At(x, y)) {
          ++y;
          continue;
        }
        int top = y;
        while (b.At(x, y)) ++y;
        int n = std::min(11, y - top);
        if (strips_[n]) CopyInto(*pix, *strips_[n], int(Board::X(x) - 56), int(Board::Y(top) - 98));
      }
    UnlockImage(level);
    return level;
  }

  void LoadPieces() {
    for (int b = 1; b <= 24; ++b) {
      borders_[b] = Pixels(kData + "/data/match3/border" + std::to_string(b) + ".png");
      EXPECT_TRUE(borders_[b]) << "border" << b;
      liveBorders_[b] = Load("data/match3/border" + std::to_string(b) + ".png", false);
    }
    for (int n = 1; n <= 11; ++n) {
      strips_[n] = Pixels(kData + "/data/match3/cellrow" + std::to_string(n) + ".png");
      EXPECT_TRUE(strips_[n]) << "cellrow" << n;
    }
  }

  void DrawLivePieces(const Board& b) {
    SetBlend(kAlphaBlend);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 22; ++x) {
        int piece = b.At(x, y) ? b.Piece(x, y) : 0;
        if (piece && IsLive(piece)) Draw(liveBorders_[piece], Board::X(x) - 42, Board::Y(y) - 42);
      }
  }

  PixmapPtr borders_[25], strips_[12];
  ImagePtr liveBorders_[25];
  bool missing_ = false;
};

// A background for the sample: the first chapter's picture when it is
// there, otherwise a dark painted-looking gradient.
ImagePtr Background() {
  ImagePtr bg = LoadImage(FromUtf8("data/bg/bg1.jpg"));
  if (bg) return bg;
  bg = CreateImage(1024, 768, 1, kFilteredImage);
  Pixmap* pix = LockImage(bg);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      double u = x / 1024.0, v = y / 768.0;
      double wave = 0.5 + 0.5 * std::sin(u * 9 + std::sin(v * 7) * 2) * std::cos(v * 5 - u * 3);
      uint8_t* p = pix->Pixel(x, y);
      p[0] = uint8_t(30 + 40 * v + 25 * wave);
      p[1] = uint8_t(60 + 50 * (1 - v) + 30 * wave);
      p[2] = uint8_t(50 + 60 * v + 15 * wave);
      p[3] = 255;
    }
  UnlockImage(bg);
  return bg;
}

TEST_F(ArtBoard, SampleBoardIsComposedFromEveryPicture) {
  LoadPieces();
  Board board;
  board.Put(2, 3, {"####", "####", "##..", "######", "######"});                      // an L
  board.Put(9, 3, {"#######", "#######", "##...##", "#######", "#######"});            // a ring
  board.Put(17, 3, {"..##", "####", "####", "##.."});                                  // steps
  board.Put(2, 9, {"##..##", "######", "######", "######", "..##.."});                 // notches
  board.Put(10, 9, {"#####", "#####", "##.##", "#####", "#####"});                     // a hole
  board.Put(16, 9, {"..###", "..###", "#####", "#####", "###.."});                     // a bend

  ImagePtr moss = Load("data/match3/moss.png"), light = Load("data/match3/cell.png");
  ImagePtr mark = Load("data/match3/cellmark.png"), glow = Load("data/effects/logoglow.png");
  ImagePtr top = Load("data/match3/m3uiup.png"), bottom = Load("data/match3/m3uilongbar.png");
  ImagePtr menu = Load("data/match3/menu.png"), menuHover = Load("data/match3/menuhover.png");
  ImagePtr flare = Load("data/effects/bombflare.png"), star = Load("data/effects/glowstar.png");
  ImagePtr explosive = Load("data/effects/explosive.png");
  Load("data/match3/cellmask.png");
  std::vector<ImagePtr> items(16), arrows(5), sparks(10), glows(10), dirt(10);
  for (int i = 1; i <= 15; ++i) items[size_t(i)] = Load("data/match3/item1-" + std::to_string(i) + ".png");
  for (int i = 1; i <= 4; ++i) arrows[size_t(i)] = Load("data/match3/arrow" + std::to_string(i) + ".png");
  for (int i = 1; i <= 9; ++i) {
    sparks[size_t(i)] = Load("data/effects/glb" + std::to_string(i) + ".png");
    glows[size_t(i)] = Load("data/effects/glo" + std::to_string(i) + ".png");
    dirt[size_t(i)] = Load("data/effects/dirt" + std::to_string(i) + ".png");
  }
  const char* kinds[4] = {"removeline", "removesameitems", "throwexplosive", "replaceallitems"};
  const float powerUpButtonX[4] = {80, 350, 672, 940};
  ImagePtr powerUpEntry[4][5];
  const char* powerUpPictureNames[5] = {"background", "ready", "disabled", "lock", "canvas"};
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 5; ++f)
      powerUpEntry[k][f] = Load(std::string("data/powerups/") + kinds[k] + "/" + powerUpPictureNames[f] + ".png");
  ASSERT_FALSE(missing_);

  SetClearColor(0, 0, 0);
  ClearScreen();
  SetBlend(kAlphaBlend);
  DrawImage(Background(), 0, 0);

  // Cells: live pieces, the level picture, moss, a lit cell, a marked cell.
  DrawLivePieces(board);
  DrawImage(LevelPicture(board), 32, 74);
  int k = 0;
  std::vector<std::pair<int, int>> cells;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 22; ++x)
      if (board.At(x, y)) cells.push_back({x, y});
  SetBlend(kSolidBlend);
  for (auto [x, y] : cells)
    if (++k % 6 == 2) Draw(moss, Board::X(x), Board::Y(y));
  SetBlend(kLightBlend);
  SetAlpha(float(std::sin(80 * M_PI / 180)));
  Draw(light, Board::X(4), Board::Y(6));
  SetAlpha(1);
  SetBlend(kAlphaBlend);
  for (int i = 0; i < 3; ++i) Draw(mark, Board::X(3 + i), Board::Y(7));

  // Items: every gem and variant, stones, doors, bombs on their glow, mushrooms.
  const int pick[] = {1, 2, 3, 4, 5, 11, 12, 13, 15, 1, 2, 3, 4, 5, 9};
  k = 0;
  for (auto [x, y] : cells) {
    ++k;
    int item = pick[size_t((k * 7 + x * 3 + y * 5) % 15)];
    if (k % 13 == 0) item = 7;
    if (k % 17 == 5) item = 10;
    if (k % 19 == 7) item = 14;
    if (k % 23 == 11) item = 8;
    if (k == 40) item = 6;
    float px = Board::X(x), py = Board::Y(y);
    if (item == 10) {
      SetScale(0.25f, 0.25f);
      SetRotation(float(k * 17));
      Draw(glow, px, py);
      SetRotation(0);
      SetScale(1.02f, 0.98f);
    }
    Draw(items[size_t(item)], px, py);
    SetScale(1, 1);
  }
  // A hint, a picked gem lit up, and a few effects over the board.
  SetAlpha(0.75f);
  Draw(arrows[1], Board::X(13) + 24, Board::Y(7));
  Draw(arrows[3], Board::X(18) + 0, Board::Y(11) + 24);
  SetAlpha(1);
  SetScale(1.2f, 1.2f);
  Draw(items[3], Board::X(11), Board::Y(4));
  SetBlend(kLightBlend);
  SetAlpha(0.5f);
  Draw(items[3], Board::X(11), Board::Y(4));
  SetAlpha(0.6f);
  SetScale(0.9f, 0.9f);
  Draw(flare, Board::X(6), Board::Y(11));
  SetBlend(kAlphaBlend);
  SetAlpha(1);
  SetScale(1.1f, 1.1f);
  Draw(glows[2], Board::X(15), Board::Y(12));
  SetScale(0.6f, 0.6f);
  for (int i = 1; i <= 9; ++i) {
    Draw(sparks[size_t(i)], Board::X(15) + float(std::cos(i * 0.7) * 40), Board::Y(12) + float(std::sin(i * 0.7) * 40));
    Draw(dirt[size_t(i)], Board::X(12) + float(i * 9 - 45), Board::Y(12) + float((i % 3) * 10 - 10));
  }
  SetScale(0.8f, 0.8f);
  SetRotation(40);
  Draw(explosive, Board::X(18) - 40, Board::Y(9));
  SetRotation(0);
  SetScale(1, 1);
  Draw(star, Board::X(10), Board::Y(3));

  // Power-up buttons: ready, unlocked but unaffordable, locked, ready.
  for (int b = 0; b < 4; ++b) {
    Draw(powerUpEntry[b][0], powerUpButtonX[b], 718);
    if (b == 2) {
      Draw(powerUpEntry[b][2], powerUpButtonX[b], 718);
      Draw(powerUpEntry[b][3], powerUpButtonX[b], 718);
    } else if (b == 1) {
      Draw(powerUpEntry[b][2], powerUpButtonX[b], 718);
    } else {
      Draw(powerUpEntry[b][1], powerUpButtonX[b], 718);
    }
  }
  SetBlend(kLightBlend);
  SetAlpha(0.7f);
  Draw(powerUpEntry[3][1], powerUpButtonX[3], 718);  // the hovered button lights up
  SetBlend(kAlphaBlend);
  SetAlpha(1);

  // Bars, the menu button and the goal bar.
  Draw(top, 512, 44);
  Draw(menu, 967, 29);
  Draw(bottom, 512, 758);
  Draw(menuHover, 967, 29);
  SetScale(0.8f, 0.8f);
  for (int g = 1; g <= 5; ++g) {
    SetAlpha(g == 4 ? 0.4f : 1.0f);
    Draw(items[size_t(g)], 50.0f * float(g) + 387 - 25, 24);
  }
  SetScale(1, 1);
  SetAlpha(1);

  PixmapPtr shot = Present();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(SavePixmapPNG(*shot, FromUtf8(kData + "/art-sample-board.png")));
}

TEST_F(ArtBoard, PicturesHaveTheSizesTheBoardDrawsWith) {
  for (int i = 1; i <= 15; ++i) {
    PixmapPtr p = Pixels(kData + "/data/match3/item1-" + std::to_string(i) + ".png");
    ASSERT_TRUE(p) << i;
    EXPECT_EQ(p->width, 48) << "item " << i;
    EXPECT_EQ(p->height, 48) << "item " << i;
  }
  for (int n = 1; n <= 11; ++n) {
    PixmapPtr p = Pixels(kData + "/data/match3/cellrow" + std::to_string(n) + ".png");
    ASSERT_TRUE(p) << n;
    EXPECT_EQ(p->width, 48);
    EXPECT_EQ(p->height, 48 * n);
    // A strip replaces what is under it, so it must cover its whole area.
    for (int y = 0; y < p->height; ++y)
      for (int x = 0; x < p->width; ++x) ASSERT_GT(p->Pixel(x, y)[3], 150) << n << " at " << x << "," << y;
  }
  for (const char* name : {"moss", "cell", "cellmask", "cellmark"}) {
    PixmapPtr p = Pixels(kData + "/data/match3/" + name + ".png");
    ASSERT_TRUE(p) << name;
    EXPECT_EQ(p->width, 48) << name;
    EXPECT_EQ(p->height, 48) << name;
  }
}

TEST_F(ArtBoard, MossIsOpaqueBecauseItIsDrawnWithoutBlending) {
  PixmapPtr p = Pixels(kData + "/data/match3/moss.png");
  ASSERT_TRUE(p);
  ASSERT_EQ(p->format, kRgba8888);
  for (int y = 0; y < p->height; ++y)
    for (int x = 0; x < p->width; ++x) ASSERT_EQ(p->Pixel(x, y)[3], 255) << x << "," << y;
}

TEST_F(ArtBoard, CellLightAddsNothingOutsideTheCell) {
  // Added to the picture: its corners must be black, its middle bright.
  PixmapPtr p = Pixels(kData + "/data/match3/cell.png");
  ASSERT_TRUE(p);
  auto lum = [&](int x, int y) {
    const uint8_t* q = p->Pixel(x, y);
    return (q[0] + q[1] + q[2]) * q[3] / 255;
  };
  EXPECT_LT(lum(0, 0), 20);
  EXPECT_GT(lum(24, 24), 400);
}

TEST_F(ArtBoard, CellMaskPicksExactlyOneItem) {
  // Neighbouring masks, 48 pixels apart, never share a solid pixel, and the
  // middle of every cell is solid.
  PixmapPtr p = Pixels(kData + "/data/match3/cellmask.png");
  ASSERT_TRUE(p);
  ASSERT_LE(p->width, 48);
  ASSERT_LE(p->height, 48);
  EXPECT_GE(p->Pixel(p->width / 2, p->height / 2)[3], 128);
  EXPECT_GE(p->Pixel(4, 4)[3], 128);
}

// Every board made of blocks of at least 2 × 2 cells gets a closed frame
// (the rules give thinner arms, corner-only contacts and one-cell stairs no
// piece, so those cannot be framed by any pictures):
// composing many random boards from the pictures the way the level picture
// and the live pieces are drawn leaves no hole in the band around the cells.
TEST_F(ArtBoard, FrameClosesAroundBoardsOfBlocks) {
  LoadPieces();
  PixmapPtr live[25];
  for (int b = 1; b <= 24; ++b) live[b] = borders_[b];
  uint64_t seed = 12345;
  auto rnd = [&](int n) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return int((seed >> 33) % uint64_t(n));
  };
  int boards = 0;
  while (boards < 40) {
    Board b;
    int rects = 2 + rnd(3);
    for (int r = 0; r < rects; ++r) {
      int w = 2 + rnd(5), h = 2 + rnd(5), x = 2 + rnd(19 - w), y = 2 + rnd(12 - h);
      for (int i = x; i < x + w; ++i)
        for (int j = y; j < y + h; ++j) b.cell[size_t(i)][size_t(j)] = true;
    }
    if (rnd(2)) {  // a hole of 2 × 2 somewhere inside
      int x = 3 + rnd(15), y = 3 + rnd(9);
      for (int i = x; i < x + 2; ++i)
        for (int j = y; j < y + 2; ++j) b.cell[size_t(i)][size_t(j)] = false;
    }
    // Only boards where every cell sits in a full 2 × 2 block: thinner
    // arms, corner-only contacts and one-cell stairs have no piece.
    bool blocky = true;
    for (int x = 0; x < 22; ++x)
      for (int y = 0; y < 16; ++y)
        if (b.At(x, y)) {
          bool in = false;
          for (int ox = -1; ox <= 0; ++ox)
            for (int oy = -1; oy <= 0; ++oy)
              in = in || (b.At(x + ox, y + oy) && b.At(x + ox + 1, y + oy) && b.At(x + ox, y + oy + 1) &&
                          b.At(x + ox + 1, y + oy + 1));
          blocky = blocky && in;
        }
    // Nor boards where two cells meet only at a corner, or where a cell
    // with an open side matches no rule (a stair of single cells).
    for (int x = -1; x < 22; ++x)
      for (int y = -1; y < 16; ++y) {
        int a = b.At(x, y), c = b.At(x + 1, y), d = b.At(x, y + 1), e = b.At(x + 1, y + 1);
        if (a + c + d + e == 2 && a == e) blocky = false;
        if (a && b.Piece(x, y) == 0 && (b.Neighbours(x, y) & (N | S | W | E)) != (N | S | W | E)) blocky = false;
      }
    if (!blocky) continue;
    ++boards;

    // Compose in memory: live pieces blended under, then the level picture.
    Pixmap under(1024, 768), level(1024, 768);
    std::fill(under.pixels.begin(), under.pixels.end(), 0);
    std::fill(level.pixels.begin(), level.pixels.end(), 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 22; ++x) {
        int piece = b.At(x, y) ? b.Piece(x, y) : 0;
        if (!piece) continue;
        int cx = int(Board::X(x)) - 24, cy = int(Board::Y(y)) - 24;
        if (IsLive(piece)) {
          const Pixmap& src = *live[piece];
          for (int sy = 0; sy < src.height; ++sy)
            for (int sx = 0; sx < src.width; ++sx) {
              int X = cx - 18 + sx, Y = cy - 18 + sy;
              if (X < 0 || Y < 0 || X >= 1024 || Y >= 768) continue;
              uint8_t* d = under.Pixel(X, Y);
              d[3] = uint8_t(std::max<int>(d[3], src.Pixel(sx, sy)[3]));
            }
        } else {
          auto [dx, dy] = kOffsets.at(piece);
          CopyInto(level, *borders_[piece], cx + dx, cy + dy);
        }
      }
    for (int x = 0; x < 22; ++x)
      for (int y = 0; y < 16; ++y)
        if (b.At(x, y)) {
          int cx = int(Board::X(x)) - 24, cy = int(Board::Y(y)) - 24;
          // Nothing drawn under a cell may show through its glass.
          for (int sy = 0; sy < 48; ++sy)
            for (int sx = 0; sx < 48; ++sx) ASSERT_EQ(under.Pixel(cx + sx, cy + sy)[3], 0) << "live piece under a cell";
        }
    // Every point of the band, 1 to 15 pixels from the nearest cell and
    // outside all cells, is covered.
    for (int Y = 0; Y < 768; ++Y)
      for (int X = 0; X < 1024; ++X) {
        double px = X + 0.5, py = Y + 0.5, best = 1e9;
        bool inCell = false;
        int gx = int(std::floor((px + 40) / 48)), gy = int(std::floor((py + 44) / 48));
        for (int x = gx - 1; x <= gx + 1; ++x)
          for (int y = gy - 1; y <= gy + 1; ++y) {
            if (!b.At(x, y)) continue;
            double x0 = Board::X(x) - 24, y0 = Board::Y(y) - 24;
            double qx = std::clamp(px, x0, x0 + 48), qy = std::clamp(py, y0, y0 + 48);
            double d = std::hypot(px - qx, py - qy);
            if (d == 0) inCell = true;
            best = std::min(best, d);
          }
        if (inCell || best < 1 || best > 15) continue;
        int a = std::max<int>(level.Pixel(X, Y)[3], under.Pixel(X, Y)[3]);
        ASSERT_GT(a, 200) << "gap in the frame at " << X << "," << Y << " on board " << boards;
      }
  }
}

}  // namespace
