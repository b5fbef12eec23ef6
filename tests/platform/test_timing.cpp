/*
 * Checks the timing module: a virtual microsecond clock that moves only when advanced, Timer
 * objects that count fixed-rate ticks from their creation and can wait for the next one, and a
 * seeded random source whose draws must repeat exactly. Timer tests use the TimingTest fixture,
 * which turns the virtual clock on and puts back the mode it found; the real-clock test does the
 * same by hand. The random tests share one global engine, so each of them seeds before drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "platform/timing.h"

namespace {

// Timers run on the virtual clock; the mode the run had is restored after.
class TimingTest : public ::testing::Test {
 protected:
  // The prior mode is saved before switching so TearDown can put it back for later tests.
  void SetUp() override {
    wasVirtual_ = IsVirtualClock();
    UseVirtualClock(true);
  }
  void TearDown() override { UseVirtualClock(wasVirtual_); }

  bool wasVirtual_ = false;
};

using TimingClock = TimingTest;

TEST_F(TimingClock, VirtualClockMovesOnlyWhenAdvanced) {
  const int64_t t0 = ClockMicros();
  EXPECT_EQ(ClockMicros(), t0);
  AdvanceVirtualClock(2500);
  EXPECT_EQ(ClockMicros(), t0 + 2500);
  AdvanceVirtualClock(-100);  // the clock never runs backwards
  EXPECT_EQ(ClockMicros(), t0 + 2500);
  // ClockMillis is the microsecond clock divided by 1000 and cut to 32 bits.
  EXPECT_EQ(ClockMillis(), static_cast<uint32_t>((t0 + 2500) / 1000));
}

using TimingTimer = TimingTest;

// At 40 Hz a period is 25000 us, so forty waits land at exactly one second, and the 1 Hz timer
// made alongside ticks only at the last one. Exact equality rules out drift from adding a rounded
// period forty times.
TEST_F(TimingTimer, FortyWaitsAreExactlyOneSecond) {
  const int64_t t0 = ClockMicros();
  std::unique_ptr<Timer> frame = CreateTimer(40);
  Timer second(1);
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(WaitTimer(*frame), 1) << "wait " << i;
    EXPECT_EQ(ClockMicros() - t0, (i + 1) * 25000) << "wait " << i;
    if (i < 39) {
      EXPECT_EQ(second.Ticks(), 0) << "wait " << i;
    }
  }
  EXPECT_EQ(ClockMicros() - t0, 1000000);
  EXPECT_EQ(TimerTicks(*frame), 40);
  EXPECT_EQ(second.Ticks(), 1);
}

// Each case makes a new timer before advancing, so elapsed counts from its creation. Ticks is
// elapsed times hz divided by a million, rounded down: 16667 * 60 = 1000020 is just over a
// million, giving 1, while 16666 * 60 = 999960 gives 0.
TEST_F(TimingTimer, TicksAtExactBoundaries) {
  struct Case {
    double hz;
    int64_t elapsed;
    int ticks;
  };
  const std::vector<Case> cases = {
      {40, 0, 0},
      {40, 24999, 0},
      {40, 25000, 1},
      {40, 999999, 39},
      {40, 1000000, 40},
      {40, 36000000000, 1440000},  // ten hours of frames, not one lost
      {1, 999999, 0},
      {1, 1000000, 1},
      {60, 16666, 0},
      {60, 16667, 1},
      {0.5, 1999999, 0},
      {0.5, 2000000, 1},
  };
  for (const Case& c : cases) {
    Timer timer(c.hz);
    AdvanceVirtualClock(c.elapsed);
    EXPECT_EQ(timer.Ticks(), c.ticks) << c.hz << " Hz after " << c.elapsed << " us";
  }
}

// After 110000 us, four 40 Hz periods have passed (110000 / 25000 = 4.4), so Wait returns them at
// once without advancing. The following Wait moves to 125000, the fifth tick.
TEST_F(TimingTimer, WaitCatchesUpWithoutMovingTheClock) {
  const int64_t t0 = ClockMicros();
  Timer timer(40);
  AdvanceVirtualClock(110000);  // a slow frame: four ticks have passed
  EXPECT_EQ(timer.Wait(), 4);
  EXPECT_EQ(ClockMicros() - t0, 110000);
  // The next tick is on the timer's own grid, not 25 ms after the slow frame.
  EXPECT_EQ(timer.Wait(), 1);
  EXPECT_EQ(ClockMicros() - t0, 125000);
}

// From 10000 us, partway into the first period, Wait advances the clock to 25000 and reports one
// tick.
TEST_F(TimingTimer, WaitGoesToTheNextTickFromMidTick) {
  const int64_t t0 = ClockMicros();
  Timer timer(40);
  AdvanceVirtualClock(10000);
  EXPECT_EQ(timer.Wait(), 1);
  EXPECT_EQ(ClockMicros() - t0, 25000);
}

// Waiting on the slow timer moves the clock one second, leaving the fast timer 40 ticks behind;
// its Wait returns those ticks and leaves the clock where it is.
TEST_F(TimingTimer, WaitNeverMovesTheClockBack) {
  const int64_t t0 = ClockMicros();
  Timer slow(1);
  Timer fast(40);
  EXPECT_EQ(slow.Wait(), 1);
  EXPECT_EQ(ClockMicros() - t0, 1000000);
  EXPECT_EQ(fast.Wait(), 40);
  EXPECT_EQ(ClockMicros() - t0, 1000000);
}

// With a rate of 0 neither Ticks nor Wait counts anything, and Wait returns 0 instead of blocking.
TEST_F(TimingTimer, ZeroRateNeverTicks) {
  Timer timer(0);
  AdvanceVirtualClock(5000000);
  EXPECT_EQ(timer.Ticks(), 0);
  EXPECT_EQ(timer.Wait(), 0);
}

// The real clock: only that a wait ends having seen a tick, never how long it took.
TEST(TimingRealClock, WaitReturnsAfterATick) {
  // Only lower bounds are checked, since the real clock can overshoot by any amount. At 1000 Hz
  // one tick is 1000 us, hence t0 + 1000.
  const bool wasVirtual = IsVirtualClock();
  UseVirtualClock(false);
  const int64_t t0 = ClockMicros();
  Timer timer(1000);
  EXPECT_GE(timer.Wait(), 1);
  EXPECT_GE(timer.Ticks(), 1);
  EXPECT_GE(ClockMicros(), t0 + 1000);
  // A failed EXPECT doesn't leave the test early, so the mode is always put back here.
  UseVirtualClock(wasVirtual);
}

// Reseeds first, so the returned list depends only on the arguments.
std::vector<int> Draws(int64_t seed, int count, int min, int max) {
  SeedRandom(seed);
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(RandomInt(min, max));
  return out;
}

TEST(TimingRandom, SameSeedSameNumbers) {
  const std::vector<int> first = Draws(1234, 200, 1, 6);
  // RandomSeed still reports the seed given after 200 draws have been made.
  EXPECT_EQ(RandomSeed(), 1234);
  EXPECT_EQ(Draws(1234, 200, 1, 6), first);
  EXPECT_NE(Draws(1235, 200, 1, 6), first);

  SeedRandom(99);
  const double a = RandomReal(0, 1);
  SeedRandom(99);
  EXPECT_EQ(RandomReal(0, 1), a);
}

// Replays and saved boards depend on these exact values for a seed.
TEST(TimingRandom, KnownSequence) {
  EXPECT_EQ(Draws(42, 8, 0, 999), (std::vector<int>{406, 824, 450, 662, 381, 428, 536, 144}));
}

// Reversed bounds are swapped, and both ends of each range are reachable. With seed 7, 2000 draws
// are enough to see every value of these small ranges.
TEST(TimingRandom, RangesAreInclusiveAndSwapped) {
  struct Case {
    int min, max;
    int low, high;  // the range every value must fall in, and all values seen
  };
  const std::vector<Case> cases = {
      {1, 6, 1, 6},
      {5, 5, 5, 5},
      {3, 1, 1, 3},
      {-2, 2, -2, 2},
      {0, -1, -1, 0},
  };
  SeedRandom(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = RandomInt(c.min, c.max);
      ASSERT_GE(v, c.low) << "Rand(" << c.min << ", " << c.max << ")";
      ASSERT_LE(v, c.high) << "Rand(" << c.min << ", " << c.max << ")";
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "Rand(" << c.min << ", " << c.max << ")";
  }
}

// The width INT_MAX - INT_MIN + 1 is 2^32, which int cannot hold; drawing both signs shows the
// whole range is still used.
TEST(TimingRandom, FullIntRange) {
  SeedRandom(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = RandomInt(INT_MIN, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(TimingRandom, EvenSpread) {
  SeedRandom(2024);
  int counts[6] = {};
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) counts[RandomInt(1, 6) - 1] += 1;
  for (int face = 0; face < 6; ++face) {
    // Each face expects 10000 of the 60000 draws and may miss by 500, five percent of that.
    EXPECT_NEAR(counts[face], draws / 6, draws / 6 / 20) << "face " << face + 1;
  }
}

// Values run from min up to but not including max. When min equals max the only value is min.
TEST(TimingRandom, RandomRealIsHalfOpen) {
  SeedRandom(5);
  double lowest = 1, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const double v = RandomReal(0, 1);
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.01);
  EXPECT_GT(highest, 0.99);
  for (int i = 0; i < 100; ++i) {
    const double v = RandomReal(-3, 5);
    ASSERT_GE(v, -3.0);
    ASSERT_LT(v, 5.0);
  }
  EXPECT_EQ(RandomReal(2, 2), 2.0);
}

}  // namespace
