// The level compiler: parsing, the rules a level must keep, and the bytes of
// the level files and of the targets table.
#include "level_compiler.h"

#include "level/border_pieces.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace levelc {

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

std::string Place(int column, int row) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

const char* KindName(Cell c) {
  switch (c) {
    case Cell::Stone: return "stone";
    case Cell::Door: return "door";
    case Cell::Moss: return "moss";
    default: return "cell";
  }
}

bool IsObstacle(Cell c) { return c == Cell::Stone || c == Cell::Door; }

void PutInt(std::vector<uint8_t>& out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// A grid of flags over the level's places, columns and rows from 1.
struct Flags {
  std::array<std::array<bool, kColumns + 2>, kRows + 2> f{};
  bool operator()(int column, int row) const {
    if (column < 1 || column > kColumns || row < 1 || row > kRows) return false;
    return f[size_t(row)][size_t(column)];
  }
  void Set(int column, int row, bool v = true) { f[size_t(row)][size_t(column)] = v; }
};

// Which places will hold a gem at some time in the level, and which stones
// and doors can be broken, worked out together.
//
// A place holds a gem when it is a cell that is not a stone or door and no
// unbroken stone or door stands above it in its column run (those cells start
// empty and stay empty, since everything falls from the top of the column).
// A line can form through a place when three places in a row or a column,
// this one among them, all hold gems and a fourth place holding a gem lies
// beside one of the three, so a swap can bring a matching gem in. A stone or
// door breaks when an item directly beside it is removed in a line; so it is
// breakable when one of its four neighbours is a place a line can form
// through. A broken one lets gems into its own cell and the cells it kept
// empty, which may in turn make further stones and doors breakable.
//
// Bomb blasts and power-ups also break stones and clear moss, but neither
// can be relied on, so they are left out: what this accepts, plain lines can
// always do.
class Reach {
 public:
  explicit Reach(const Level& level) : level_(level) {
    for (int column = 1; column <= kColumns; ++column) {
      bool shadowed = false;
      for (int row = 1; row <= kRows; ++row) {
        const Cell c = level.At(column, row);
        if (c == Cell::Hole) {
          shadowed = false;
          continue;
        }
        if (IsObstacle(c)) {
          shadowed = true;
          continue;
        }
        if (!shadowed) gem_.Set(column, row);
      }
    }
    for (bool changed = true; changed;) {
      changed = false;
      for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) {
          if (!IsObstacle(level.At(column, row)) || broken_(column, row)) continue;
          const int dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};
          bool reached = false;
          for (int d = 0; d < 4 && !reached; ++d) reached = LineThrough(column + dc[d], row + dr[d]);
          if (!reached) continue;
          Break(column, row);
          changed = true;
        }
    }
  }

  bool Broken(int column, int row) const { return broken_(column, row); }
  bool HoldsGem(int column, int row) const { return gem_(column, row); }

  bool LineThrough(int column, int row) const {
    if (!gem_(column, row)) return false;
    for (int horizontal = 0; horizontal < 2; ++horizontal)
      for (int first = -2; first <= 0; ++first) {
        int cs[3], rs[3];
        bool all = true;
        for (int i = 0; i < 3; ++i) {
          cs[i] = horizontal ? column + first + i : column;
          rs[i] = horizontal ? row : row + first + i;
          all = all && gem_(cs[i], rs[i]);
        }
        if (!all) continue;
        // A fourth gem beside the three, to swap in.
        for (int i = 0; i < 3; ++i) {
          const int dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};
          for (int d = 0; d < 4; ++d) {
            const int c = cs[i] + dc[d], r = rs[i] + dr[d];
            bool inLine = false;
            for (int j = 0; j < 3; ++j) inLine = inLine || (cs[j] == c && rs[j] == r);
            if (!inLine && gem_(c, r)) return true;
          }
        }
      }
    return false;
  }

 private:
  void Break(int column, int row) {
    broken_.Set(column, row);
    gem_.Set(column, row);
    for (int r = row + 1; r <= kRows; ++r) {
      const Cell c = level_.At(column, r);
      if (c == Cell::Hole || (IsObstacle(c) && !broken_(column, r))) break;
      if (!IsObstacle(c)) gem_.Set(column, r);
    }
  }

  const Level& level_;
  Flags gem_, broken_;
};

}  // namespace

Level::Level() {
  for (auto& row : grid) row.fill(Cell::Hole);
}

Cell Level::At(int column, int row) const {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return Cell::Hole;
  return grid[size_t(row - 1)][size_t(column - 1)];
}

bool ParseLevel(const std::string& text, int number, Level& out, std::vector<std::string>& errors) {
  const size_t before = errors.size();
  Level level;
  level.number = number;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0, mapRows = 0;
  bool inMap = false, sawTargets = false, sawName = false, blankInMap = false;
  int blankLine = 0;
  auto fail = [&](const std::string& reason) { errors.push_back("line " + std::to_string(lineNo) + ": " + reason); };
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (!line.empty() && line[0] == '#') continue;
    if (line.empty()) {
      if (inMap && !blankInMap) {
        blankInMap = true;
        blankLine = lineNo;
      }
      continue;
    }
    const size_t colon = line.find(':');
    if (!inMap && colon != std::string::npos) {
      const std::string key = Trim(line.substr(0, colon));
      std::string value = line.substr(colon + 1);
      const size_t hash = value.find('#');
      if (hash != std::string::npos) value = value.substr(0, hash);
      value = Trim(value);
      if (key == "name") {
        if (sawName) fail("'name' given twice");
        sawName = true;
        level.name = value;
      } else if (key == "targets") {
        if (sawTargets) fail("'targets' given twice");
        sawTargets = true;
        std::istringstream words(value);
        std::string word;
        int count = 0;
        while (words >> word) {
          size_t used = 0;
          long v = 0;
          bool whole = !word.empty();
          try {
            v = std::stol(word, &used);
          } catch (...) {
            whole = false;
          }
          if (!whole || used != word.size()) {
            fail("target '" + word + "' is not a whole number");
            continue;
          }
          if (count < kGemKinds) level.targets[size_t(count)] = int(std::clamp<long>(v, -1000000, 1000000));
          ++count;
        }
        if (count != kGemKinds)
          fail("'targets' needs " + std::to_string(kGemKinds) + " numbers (gems 1 to 5), found " +
               std::to_string(count));
      } else {
        fail("unknown key '" + key + "' (known: name, targets)");
      }
      continue;
    }
    // A map row: only its end is trimmed, so that every character keeps its column.
    std::string row = raw;
    while (!row.empty() && (row.back() == ' ' || row.back() == '\t' || row.back() == '\r')) row.pop_back();
    if (blankInMap) {
      lineNo = blankLine;
      fail("empty line inside the map; write a row of holes as '.'");
      return false;
    }
    inMap = true;
    ++mapRows;
    if (mapRows > kRows) {
      fail("the map has more than " + std::to_string(kRows) + " rows");
      break;
    }
    if (row.size() > size_t(kColumns))
      fail("map row " + std::to_string(mapRows) + " has " + std::to_string(row.size()) + " characters, at most " +
           std::to_string(kColumns));
    for (size_t i = 0; i < row.size() && i < size_t(kColumns); ++i) {
      Cell c;
      switch (row[i]) {
        case '.': c = Cell::Hole; break;
        case 'o': c = Cell::Plain; break;
        case 'm': c = Cell::Moss; break;
        case 's': c = Cell::Stone; break;
        case 'd': c = Cell::Door; break;
        default:
          fail(std::string("unknown map character '") + row[i] + "' at " + Place(int(i) + 1, mapRows) +
               " (use . o m s d)");
          continue;
      }
      level.grid[size_t(mapRows - 1)][i] = c;
    }
  }
  if (!sawTargets) errors.push_back("no 'targets:' line (five numbers, gems 1 to 5)");
  if (mapRows == 0) errors.push_back("no map");
  if (errors.size() != before) return false;
  out = level;
  return true;
}

std::vector<std::string> CheckLevel(const Level& level) {
  std::vector<std::string> why;
  const Figures f = Measure(level);
  if (f.cells == 0) {
    why.push_back("the map has no cells");
    return why;
  }

  // Where cells may stand.
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column)
      if (level.IsCell(column, row) && (row < kFirstRow || column < kFirstColumn))
        why.push_back("the " + std::string(KindName(level.At(column, row))) + " at " + Place(column, row) +
                      " lies outside the board (rows 3 to 13, columns 2 to 20; row 2 is under the top bar)");

  // Columns: at most 11 cells, and one run without gaps.
  for (int column = 1; column <= kColumns; ++column) {
    int count = 0, lastRow = 0;
    for (int row = 1; row <= kRows; ++row) {
      if (!level.IsCell(column, row)) continue;
      ++count;
      if (lastRow && row > lastRow + 1)
        why.push_back("column " + std::to_string(column) + " has a gap between rows " + std::to_string(lastRow) +
                      " and " + std::to_string(row) +
                      ": nothing falls past a gap, so the cells below it would never be refilled");
      lastRow = row;
    }
    if (count > kMaxColumnCells)
      why.push_back("column " + std::to_string(column) + " has " + std::to_string(count) + " cells, at most " +
                    std::to_string(kMaxColumnCells) + " fit in a column");
  }

  // Item slots.
  if (f.cells + f.runs > kMaxItems)
    why.push_back(std::to_string(f.cells) + " cells and " + std::to_string(f.runs) + " brakes (one per column run) need " +
                  std::to_string(f.cells + f.runs) + " items, more than the " + std::to_string(kMaxItems) +
                  " the board holds");

  // The frame. The border pieces can go round blocks of at least 2 x 2
  // cells; they cannot frame one-cell-wide arms, cells that touch only at a
  // corner, or cells with an open side that no piece fits (one-cell stairs).
  for (int row = 0; row <= kRows; ++row)
    for (int column = 0; column <= kColumns; ++column) {
      const bool a = level.IsCell(column, row), b = level.IsCell(column + 1, row);
      const bool c = level.IsCell(column, row + 1), d = level.IsCell(column + 1, row + 1);
      if (a && d && !b && !c)
        why.push_back("the cells at " + Place(column, row) + " and " + Place(column + 1, row + 1) +
                      " touch only at a corner; the board frame cannot go round that");
      if (b && c && !a && !d)
        why.push_back("the cells at " + Place(column + 1, row) + " and " + Place(column, row + 1) +
                      " touch only at a corner; the board frame cannot go round that");
    }
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      if (!level.IsCell(column, row)) continue;
      auto has = [&](int dc, int dr) { return level.IsCell(column + dc, row + dr); };
      bool inBlock = false;
      for (int dc = -1; dc <= 0; ++dc)
        for (int dr = -1; dr <= 0; ++dr)
          inBlock = inBlock || (has(dc, dr) && has(dc + 1, dr) && has(dc, dr + 1) && has(dc + 1, dr + 1));
      if (!inBlock) {
        why.push_back("the cell at " + Place(column, row) +
                      " is not part of any 2 x 2 block of cells (a one-cell-wide arm); the board frame cannot go "
                      "round it");
        continue;
      }
      const bool N = has(0, -1), S = has(0, 1), W = has(-1, 0), E = has(1, 0);
      const int piece = g_borderPiece(N, S, W, E, has(1, -1), has(1, 1), has(-1, 1), has(-1, -1));
      if (piece == 0 && !(N && S && W && E))
        why.push_back("no border piece fits the cell at " + Place(column, row) +
                      " (a one-cell stair); the board frame would have a hole there");
    }

  // Stones and doors: one per column run, since a second one below the first
  // is never placed, and each must be breakable by lines.
  for (int column = 1; column <= kColumns; ++column) {
    int upper = 0;
    for (int row = 1; row <= kRows; ++row) {
      const Cell c = level.At(column, row);
      if (c == Cell::Hole) upper = 0;
      if (!IsObstacle(c)) continue;
      if (upper)
        why.push_back("the " + std::string(KindName(c)) + " at " + Place(column, row) + " stands below the " +
                      KindName(level.At(column, upper)) + " at row " + std::to_string(upper) +
                      " in the same column run; the game never places the lower one");
      else
        upper = row;
    }
  }
  // An opened door leaves a bomb or an explosive mushroom, which falls to the
  // bottom of the door's column run. A mushroom matches only other mushrooms,
  // so moss there could only be cleared by a blast.
  for (int column = 1; column <= kColumns; ++column)
    for (int row = 1; row <= kRows; ++row) {
      if (level.At(column, row) != Cell::Door) continue;
      int bottom = row;
      while (level.IsCell(column, bottom + 1)) ++bottom;
      if (level.At(column, bottom) == Cell::Moss)
        why.push_back("the moss at " + Place(column, bottom) + " lies where the door at row " + std::to_string(row) +
                      " drops its mushroom; only a blast could clear it then");
    }

  const Reach reach(level);
  bool anyLine = false;
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      const Cell c = level.At(column, row);
      if (IsObstacle(c) && !reach.Broken(column, row))
        why.push_back("the " + std::string(KindName(c)) + " at " + Place(column, row) +
                      " can never be broken: no line can ever form next to it");
      if (c == Cell::Moss && !reach.LineThrough(column, row))
        why.push_back("the moss at " + Place(column, row) + " can never be cleared: no line can ever form through it");
      anyLine = anyLine || reach.LineThrough(column, row);
    }
  if (!anyLine) why.push_back("no line of three can ever form on this board");

  // Targets.
  int total = 0;
  for (int k = 1; k <= kGemKinds; ++k) {
    const int t = level.targets[size_t(k - 1)];
    total += std::max(t, 0);
    if (t < 0 || t > kMaxTarget)
      why.push_back("the target for gem " + std::to_string(k) + " is " + std::to_string(t) + ", it must be 0 to " +
                    std::to_string(kMaxTarget));
  }
  if (level.number == 1 && level.targets[kBombGem - 1] != 0)
    why.push_back("the target for gem 4 must be 0: the first level never makes gem 4");
  if (total == 0 && f.moss == 0) why.push_back("the level asks for nothing: no moss and every target 0");
  return why;
}

std::vector<int32_t> LevelValues(const Level& level) {
  std::vector<int32_t> v;
  v.reserve(kValues);
  for (const auto& row : level.grid)
    for (Cell c : row) v.push_back(static_cast<int32_t>(c));
  return v;
}

std::vector<uint8_t> LevelFileBytes(const Level& level) {
  std::vector<uint8_t> out;
  out.reserve(kValues * 4);
  for (int32_t v : LevelValues(level)) PutInt(out, v);
  return out;
}

std::vector<uint8_t> TargetTableBytes(const std::vector<Level>& levels) {
  std::vector<uint8_t> out;
  out.reserve(kCampaignLevels * kGemKinds * 4);
  for (int l = 0; l < kCampaignLevels; ++l)
    for (int k = 0; k < kGemKinds; ++k) PutInt(out, size_t(l) < levels.size() ? levels[size_t(l)].targets[size_t(k)] : 0);
  return out;
}

std::vector<std::string> CompileText(const std::string& text, int number, Level& out) {
  std::vector<std::string> errors;
  Level level;
  if (!ParseLevel(text, number, level, errors)) return errors;
  errors = CheckLevel(level);
  if (errors.empty()) out = level;
  return errors;
}

std::string SourceName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "level%03d.txt", number);
  return name;
}

std::string OutputName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "lvla%03d.lvl", number);
  return name;
}

Figures Measure(const Level& level) {
  Figures f;
  f.left = kColumns + 1;
  f.top = kRows + 1;
  for (int column = 1; column <= kColumns; ++column) {
    bool inRun = false;
    for (int row = 1; row <= kRows; ++row) {
      const Cell c = level.At(column, row);
      if (c == Cell::Hole) {
        inRun = false;
        continue;
      }
      if (!inRun) ++f.runs;
      inRun = true;
      ++f.cells;
      f.moss += c == Cell::Moss;
      f.stones += c == Cell::Stone;
      f.doors += c == Cell::Door;
      f.left = std::min(f.left, column);
      f.right = std::max(f.right, column);
      f.top = std::min(f.top, row);
      f.bottom = std::max(f.bottom, row);
    }
  }
  if (f.cells == 0) f.left = f.top = 0;
  return f;
}

namespace {

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Reads and checks every level of the campaign; `levels` gets levels 1..80.
int LoadCampaign(const std::string& sourceDir, std::vector<Level>& levels, std::ostream& err) {
  int refused = 0;
  levels.assign(kCampaignLevels, Level());
  for (int n = 1; n <= kCampaignLevels; ++n) {
    const fs::path path = fs::path(sourceDir) / SourceName(n);
    std::string text;
    if (!ReadText(path, text)) {
      err << "level " << n << ": the source " << path.string() << " is missing\n";
      ++refused;
      continue;
    }
    const std::vector<std::string> errors = CompileText(text, n, levels[size_t(n - 1)]);
    for (const std::string& e : errors) err << "level " << n << ": " << e << " (" << path.string() << ")\n";
    if (!errors.empty()) ++refused;
  }
  // A level source outside the campaign would silently never be played.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sourceDir, ec)) {
    const std::string name = entry.path().filename().string();
    int n = 0;
    char tail[8] = {};
    if (std::sscanf(name.c_str(), "level%d.%4s", &n, tail) == 2 && std::string(tail) == "txt" &&
        (n < 1 || n > kCampaignLevels)) {
      err << "level " << n << ": " << name << " is not part of the campaign (levels 1 to " << kCampaignLevels << ")\n";
      ++refused;
    }
  }
  return refused;
}

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes, std::ostream& err) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) err << "cannot write " << path.string() << "\n";
  return bool(out);
}

}  // namespace

int CompileCampaign(const std::string& sourceDir, const std::string& outDir, std::ostream& err) {
  std::vector<Level> levels;
  const int refused = LoadCampaign(sourceDir, levels, err);
  if (refused) {
    err << refused << " level(s) refused, no level files written\n";
    return refused;
  }
  std::error_code ec;
  fs::create_directories(outDir, ec);
  bool ok = true;
  for (int n = 1; n <= kCampaignLevels; ++n)
    ok = WriteBytes(fs::path(outDir) / OutputName(n), LevelFileBytes(levels[size_t(n - 1)]), err) && ok;
  ok = WriteBytes(fs::path(outDir) / OutputName(0), TargetTableBytes(levels), err) && ok;
  return ok ? 0 : 1;
}

int PrintCampaign(const std::string& sourceDir, std::ostream& out, std::ostream& err) {
  std::vector<Level> levels;
  const int refused = LoadCampaign(sourceDir, levels, err);
  out << "level | size | cells | moss | stones | doors | targets (gems 1-5) | name\n";
  for (const Level& l : levels) {
    const Figures f = Measure(l);
    std::ostringstream size;
    size << (f.right - f.left + 1) << "x" << (f.bottom - f.top + 1);
    out << std::setw(5) << l.number << " | " << std::setw(5) << size.str() << " | " << std::setw(5) << f.cells << " | "
        << std::setw(4) << f.moss << " | " << std::setw(6) << f.stones << " | " << std::setw(5) << f.doors << " | ";
    for (int k = 0; k < kGemKinds; ++k) out << (k ? " " : "") << std::setw(3) << l.targets[size_t(k)];
    out << " | " << l.name << "\n";
  }
  return refused;
}

}  // namespace levelc
