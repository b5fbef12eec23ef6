#include "bot/move_finder.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "common/item_kinds.h"

namespace {

using Place = std::pair<int, int>;  // column, row

bool pickable(const BoardPlace& p) { return p.onCell && isGem(p.kind); }
bool obstacle(const BoardPlace& p) { return isObstacle(p.kind) && (p.stone || p.door); }

// The board with two places' kinds exchanged, as the line search sees it.
struct SwappedBoard {
  const BoardView& board;
  Place a, b;
  int kind(int c, int r) const {
    if (Place{c, r} == a) return board.at(b.first, b.second).kind;
    if (Place{c, r} == b) return board.at(a.first, a.second).kind;
    return board.at(c, r).kind;
  }
  // The run of equal kinds through (c, r) along (dc, dr), added to `out`
  // when it is three or longer.
  void run(int c, int r, int dc, int dr, std::set<Place>& out) const {
    const int k = kind(c, r);
    if (!formsLines(k)) return;
    int lo = 0, hi = 0;
    while (kind(c - dc * (lo + 1), r - dr * (lo + 1)) == k) ++lo;
    while (kind(c + dc * (hi + 1), r + dr * (hi + 1)) == k) ++hi;
    if (lo + hi + 1 < 3) return;
    for (int s = -lo; s <= hi; ++s) out.insert({c + dc * s, r + dr * s});
  }
};

int mossDistance(const BoardView& board, int c, int r) {
  int best = 1000;
  for (int cc = 0; cc < BoardView::kColumns; ++cc)
    for (int rr = BoardView::kFirstRow; rr < BoardView::kFirstRow + BoardView::kRows; ++rr)
      if (board.at(cc, rr).moss) best = std::min(best, std::abs(cc - c) + std::abs(rr - r));
  return best;
}

// What removing these items is worth: their moss, the gems still asked
// for, and the stones and doors next to them.
double valueOfRemoval(const BoardView& board, const std::set<Place>& removed) {
  double v = 0;
  std::array<int, kItemGemLast + 1> wanted = board.goalsLeft;
  std::set<Place> broken;
  for (const auto& [c, r] : removed) {
    const BoardPlace& p = board.at(c, r);
    v += MoveWeights::kItem;
    if (p.moss && p.onCell) v += MoveWeights::kMoss;
    if (isGem(p.kind) && wanted[size_t(p.kind)] > 0) {
      wanted[size_t(p.kind)] -= 1;
      v += MoveWeights::kGoalGem;
    }
    for (const Place& n : {Place{c + 1, r}, Place{c - 1, r}, Place{c, r + 1}, Place{c, r - 1}})
      if (!removed.count(n) && obstacle(board.at(n.first, n.second))) broken.insert(n);
  }
  for (const auto& [c, r] : broken)
    v += MoveWeights::kStone + MoveWeights::kStoneBlocked * board.at(c, r).blockedBelow;
  return v;
}

}  // namespace

std::vector<BotMove> g_findSwaps(const BoardView& board) {
  std::vector<BotMove> found;
  for (int c = 0; c < BoardView::kColumns; ++c)
    for (int r = BoardView::kFirstRow; r < BoardView::kFirstRow + BoardView::kRows; ++r) {
      const BoardPlace& a = board.at(c, r);
      if (!pickable(a)) continue;
      for (const Place& to : {Place{c + 1, r}, Place{c, r + 1}}) {
        const BoardPlace& b = board.at(to.first, to.second);
        if (!pickable(b) || b.kind == a.kind) continue;
        const SwappedBoard swapped{board, {c, r}, to};
        std::set<Place> removed;
        for (const Place& p : {Place{c, r}, to}) {
          swapped.run(p.first, p.second, 1, 0, removed);
          swapped.run(p.first, p.second, 0, 1, removed);
        }
        if (removed.empty()) continue;

        // Value what leaves the board as the kinds will be after the swap.
        BoardView after = board;
        after.at(c, r).kind = b.kind;
        after.at(to.first, to.second).kind = a.kind;
        BotMove m;
        m.kind = BotMove::Swap;
        m.column = c, m.row = r, m.toColumn = to.first, m.toRow = to.second;
        m.lineItems = int(removed.size());
        m.score = valueOfRemoval(after, removed);
        if (m.lineItems >= 4) m.score += MoveWeights::kLineOfFour;
        if (m.lineItems >= 5) m.score += MoveWeights::kLineOfFive;
        m.score += MoveWeights::kRowBonus * std::max(r, to.second);
        if (board.mossLeft > 0) {
          int nearest = 20;
          for (const auto& [rc, rr] : removed) nearest = std::min(nearest, mossDistance(board, rc, rr));
          const bool gemsDone = std::all_of(board.goalsLeft.begin(), board.goalsLeft.end(), [](int n) { return n <= 0; });
          m.score -= (gemsDone ? MoveWeights::kMossFocus : MoveWeights::kMossNearness) * nearest;
        }
        found.push_back(m);
      }
    }
  return found;
}

std::vector<BotMove> g_findBombs(const BoardView& board) {
  std::vector<BotMove> found;
  for (int c = 0; c < BoardView::kColumns; ++c)
    for (int r = BoardView::kFirstRow; r < BoardView::kFirstRow + BoardView::kRows; ++r) {
      const BoardPlace& bomb = board.at(c, r);
      if (bomb.kind != kItemBomb || !bomb.onCell) continue;
      // The blast reaches every centre closer than 110 pixels: a 5 x 5 block
      // without its corners. Items above the board are out of its reach.
      std::set<Place> hit{{c, r}};
      double chain = 0;
      for (int dc = -2; dc <= 2; ++dc)
        for (int dr = -2; dr <= 2; ++dr) {
          if (dc * dc + dr * dr > 5 || (dc == 0 && dr == 0)) continue;
          const BoardPlace& p = board.at(c + dc, r + dr);
          if (p.kind <= 0 || !p.onCell || p.kind == kItemBeetle) continue;
          if (p.kind == kItemBomb) chain += MoveWeights::kChainBomb;
          hit.insert({c + dc, r + dr});
        }
      BotMove m;
      m.kind = BotMove::Bomb;
      m.column = c, m.row = r;
      m.lineItems = 1;
      // Stones and doors in reach break like neighbours of a removed item.
      double v = chain;
      std::set<Place> items;
      for (const Place& p : hit) {
        const BoardPlace& q = board.at(p.first, p.second);
        if (obstacle(q))
          v += MoveWeights::kStone + MoveWeights::kStoneBlocked * q.blockedBelow;
        else
          items.insert(p);
      }
      // valueOfRemoval also counts stones next to the items; those are in
      // reach already, so only the items' own worth is added here.
      std::array<int, kItemGemLast + 1> wanted = board.goalsLeft;
      for (const auto& [pc, pr] : items) {
        const BoardPlace& q = board.at(pc, pr);
        v += MoveWeights::kItem;
        if (q.moss) v += MoveWeights::kMoss;
        if (isGem(q.kind) && wanted[size_t(q.kind)] > 0) {
          wanted[size_t(q.kind)] -= 1;
          v += MoveWeights::kGoalGem;
        }
      }
      m.score = v + MoveWeights::kRowBonus * r;
      found.push_back(m);
    }
  return found;
}

std::optional<BotMove> g_chooseMove(const BoardView& board) {
  std::optional<BotMove> best;
  const auto consider = [&](const BotMove& m) {
    if (!best || m.score > best->score) best = m;
  };
  for (const BotMove& m : g_findSwaps(board)) consider(m);
  for (const BotMove& m : g_findBombs(board)) consider(m);
  return best;
}
