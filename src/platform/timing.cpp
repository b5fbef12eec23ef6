#include "platform/timing.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/browser.h"

namespace {

// A page's frames are called by the page (platform/frame_loop.h).
constexpr bool kPageRunsTheFrames = kInABrowser;
// How many ticks behind a page's frames may fall and still catch up.
constexpr int kTicksMadeUp = 1;

using SteadyClock = std::chrono::steady_clock;

std::atomic<bool> g_virtual{false};
std::atomic<int64_t> g_virtualMicros{0};

SteadyClock::time_point RealStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}

int64_t RealMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - RealStart()).count();
}

// Moves the virtual clock forward to `micros`, never back (other timers may
// have moved it further already).
void RaiseVirtualClock(int64_t micros) {
  int64_t now = g_virtualMicros.load();
  while (now < micros && !g_virtualMicros.compare_exchange_weak(now, micros)) {
  }
}

// Whole-number rates (the 40 Hz frame timer, 1 Hz) are counted exactly in
// integers: a float product would lose a tick now and then at exact multiples.
bool WholeRate(double hz) { return hz == std::floor(hz) && hz <= 1e9; }

int64_t TicksAfter(double hz, int64_t elapsed) {
  if (elapsed <= 0) return 0;
  if (WholeRate(hz)) {
    return static_cast<int64_t>(static_cast<__int128>(elapsed) * static_cast<int64_t>(hz) / 1000000);
  }
  return static_cast<int64_t>(std::floor(static_cast<long double>(elapsed) * hz / 1e6L));
}

// The first moment (microseconds after the timer started) at which `tick`
// ticks have passed.
int64_t TickTime(double hz, int64_t tick) {
  if (WholeRate(hz)) {
    const __int128 rate = static_cast<int64_t>(hz);
    return static_cast<int64_t>((static_cast<__int128>(tick) * 1000000 + rate - 1) / rate);
  }
  auto t = static_cast<int64_t>(std::ceil(static_cast<long double>(tick) * 1e6L / hz));
  // Settle rounding so the answer agrees with TicksAfter.
  while (TicksAfter(hz, t) < tick) ++t;
  while (t > 0 && TicksAfter(hz, t - 1) >= tick) --t;
  return t;
}

struct RandomState {
  std::mutex mutex;
  int64_t seed = 0;
  std::mt19937_64 engine{0};
};

RandomState& Random() {
  static RandomState state;
  return state;
}

}  // namespace

void UseVirtualClock(bool on) { g_virtual = on; }

bool IsVirtualClock() { return g_virtual; }

void AdvanceVirtualClock(int64_t microseconds) {
  if (microseconds > 0) g_virtualMicros += microseconds;
}

int64_t ClockMicros() { return g_virtual ? g_virtualMicros.load() : RealMicros(); }

uint32_t ClockMillis() {
  return static_cast<uint32_t>(static_cast<uint64_t>(ClockMicros() / 1000));
}

// A rate that isn't positive never ticks, and Wait on it returns at once.
Timer::Timer(double hz) : hz_(hz > 0 ? hz : 0), start_(ClockMicros()) {}

int Timer::Ticks() const {
  if (hz_ <= 0) return 0;
  const int64_t ticks = TicksAfter(hz_, ClockMicros() - start_);
  return ticks > INT_MAX ? INT_MAX : static_cast<int>(ticks);
}

int Timer::Wait() {
  if (hz_ <= 0) return 0;
  if (kPageRunsTheFrames && !IsVirtualClock()) {
    // A browser page must not block: it calls the next frame when that
    // frame's tick has come (Due). The frame just run had its tick. The
    // page's animation frames keep their own pace, so a tick that passed
    // during a slow frame still gets its frame, but one at most: a page
    // hidden for a minute does not play the minute's frames.
    lastSeen_ = std::max(lastSeen_ + 1, Ticks() - kTicksMadeUp);
    return 1;
  }
  int now = Ticks();
  while (now <= lastSeen_) {
    const int64_t next = start_ + TickTime(hz_, static_cast<int64_t>(lastSeen_) + 1);
    if (IsVirtualClock()) {
      RaiseVirtualClock(next);
    } else {
      std::this_thread::sleep_until(RealStart() + std::chrono::microseconds(next));
    }
    now = Ticks();
  }
  const int passed = now - lastSeen_;
  lastSeen_ = now;
  return passed;
}

bool Timer::Due() const {
  return hz_ > 0 && Ticks() > lastSeen_;
}

std::unique_ptr<Timer> CreateTimer(double hz) {
  return std::make_unique<Timer>(hz);
}

int TimerTicks(const Timer& timer) {
  return timer.Ticks();
}

bool TimerDue(const Timer& timer) {
  return timer.Due();
}

int WaitTimer(Timer& timer) {
  return timer.Wait();
}

void SeedRandom(int64_t seed) {
  RandomState& r = Random();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.seed = seed;
  r.engine.seed(static_cast<uint64_t>(seed));
}

int64_t RandomSeed() {
  RandomState& r = Random();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.seed;
}

std::string SaveRandomState() {
  RandomState& r = Random();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::ostringstream out;
  out << r.engine;
  return out.str();
}

bool RestoreRandomState(const std::string& state) {
  std::istringstream in(state);
  std::mt19937_64 engine;
  in >> engine;
  if (in.fail()) return false;
  // Nothing but blanks may follow: more would mean the text was something else.
  in >> std::ws;
  if (!in.eof()) return false;
  RandomState& r = Random();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.engine = engine;
  return true;
}

int RandomInt(int min, int max) {
  if (max < min) std::swap(min, max);
  // Up to 2^32 values; draws in the incomplete last block are thrown away so
  // every value is equally likely.
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  const uint64_t reject = (0 - range) % range;  // 2^64 mod range
  RandomState& r = Random();
  std::lock_guard<std::mutex> lock(r.mutex);
  uint64_t x;
  do {
    x = r.engine();
  } while (x < reject);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(x % range));
}

double RandomReal(double min, double max) {
  uint64_t x;
  {
    RandomState& r = Random();
    std::lock_guard<std::mutex> lock(r.mutex);
    x = r.engine();
  }
  const double unit = static_cast<double>(x >> 11) * 0x1.0p-53;  // [0, 1)
  const double value = min + unit * (max - min);
  // Rounding can land on max itself; the range is half-open.
  if (max > min && value >= max) return std::nextafter(max, min);
  return value;
}

double SecondsSinceProcessStart() {
#ifdef __EMSCRIPTEN__
  // In a browser: since the page began to load, which is what a player waits.
  return emscripten_get_now() / 1000.0;
#endif
  // Field 22 of /proc/self/stat: the start in clock ticks after boot. The
  // command name (field 2) may hold spaces, so fields are counted after its ')'.
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  constexpr int kFieldsBeforeStart = 19;  // fields 3 to 21
  std::string skipped;
  for (int i = 0; i < kFieldsBeforeStart && fields >> skipped; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1;
  timespec now{};
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(startTicks) / double(ticksPerSecond);
}
