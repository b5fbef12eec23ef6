/*
 * Drives the mixer through the fixture: each test builds a sound from sample data, plays or cues
 * it on a channel, then pulls interleaved stereo frames with Mix and checks them, left at even
 * indices and right at odd ones. Playback only advances inside Mix, so control calls placed
 * between two Mix calls take effect from the next frame on. Parameterised suites cover volume,
 * pan, loops cut at arbitrary piece sizes, and many channels summed under a ceiling. The fixed
 * tests cover pause, resume, stop and cue, voices reclaimed from a pool of kMixerVoices, stale
 * handles, what dropping a handle does, and null handles.
 */
#include <gtest/gtest.h>

#include "audio/audio_fixture.h"

#include <cmath>

#include "platform/peak_limiter.h"

namespace {

using AudioMixer = AudioTest;

// --- volume and pan ------------------------------------------------------

struct VolumeCase {
  float volume;
  // Only the left sample is listed; the test expects the right one to be its negation.
  int16_t expected;  // of a 10000 sample
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << "volume " << c.volume; }

class AudioVolume : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolume, ScalesTheSamplesFromTheNextFrameOn) {
  // The sound is set to loop, so its 100 frames do not run out over the 64 frames mixed here.
  ChannelPtr c = PlaySound(SoundOf(Constant(100, 10000, -10000), 1));
  Samples before = Mix(32);
  SetChannelVolume(c, GetParam().volume);
  Samples after = Mix(32);
  for (int i = 0; i < 32; ++i) {
    ASSERT_EQ(before[2 * i], 10000);
    ASSERT_EQ(after[2 * i], GetParam().expected) << "frame " << i;
    ASSERT_EQ(after[2 * i + 1], -GetParam().expected) << "frame " << i;
  }
}

// 0.75 gives 7500 and 0 gives silence; 1.5 still gives 10000 and -0.5 gives 0, so volume is
// expected to clamp to the range 0 to 1.
INSTANTIATE_TEST_SUITE_P(Volumes, AudioVolume,
                         ::testing::Values(VolumeCase{0.75f, 7500}, VolumeCase{0.0f, 0}, VolumeCase{1.0f, 10000},
                                           VolumeCase{1.5f, 10000}, VolumeCase{-0.5f, 0}));

struct PanCase {
  float pan;
  int order;  // -1 left louder, 0 equal, +1 right louder
  // Only a full pan to either end silences the far side; ±0.4352 leaves both sides audible.
  bool farSideSilent;
};
void PrintTo(const PanCase& c, std::ostream* os) { *os << "pan " << c.pan; }

class AudioPan : public AudioTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(AudioPan, PutsTheEnergyOnItsSide) {
  ChannelPtr c = AllocChannel();
  SetChannelPan(c, GetParam().pan);
  PlaySound(SoundOf(Constant(100, 10000, 10000)), c);
  Samples out = Mix(16);
  // Only the first frame is compared, because the level is constant.
  const int left = out[0], right = out[1];
  switch (GetParam().order) {
    case -1: EXPECT_GT(left, right); break;
    case 0: EXPECT_EQ(left, right); break;
    default: EXPECT_LT(left, right); break;
  }
  if (GetParam().farSideSilent)
    EXPECT_EQ(std::min(left, right), 0);
  else
    EXPECT_GT(std::min(left, right), 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, AudioPan,
                         ::testing::Values(PanCase{-0.4352f, -1, false}, PanCase{0.4352f, 1, false},
                                           PanCase{0.0f, 0, false}, PanCase{-1.0f, -1, true},
                                           PanCase{1.0f, 1, true}));

// --- pause, resume, stop, cue -------------------------------------------

TEST_F(AudioMixer, APausedChannelIsSilentAndResumesWhereItStopped) {
  // As the assertions below read it, frame k of Ramp holds k+1 on the left and -(k+1) on the
  // right, so frame 99 holds 100.
  ChannelPtr c = PlaySound(SoundOf(Ramp(1000)));
  EXPECT_EQ(ChannelPlaying(c), 1);
  Samples first = Mix(100);
  PauseChannel(c);
  EXPECT_EQ(ChannelPlaying(c), 0);
  // The 300 frames mixed while paused must not move the position: the frame after resuming is 101,
  // not 401.
  EXPECT_TRUE(Silent(Mix(300)));
  ResumeChannel(c);
  EXPECT_EQ(ChannelPlaying(c), 1);
  Samples after = Mix(100);
  EXPECT_EQ(first[2 * 99], 100);
  EXPECT_EQ(after[0], 101);
  EXPECT_EQ(after[1], -101);
  EXPECT_EQ(after[2 * 99], 200);
}

TEST_F(AudioMixer, AStoppedChannelCannotBeResumed) {
  ChannelPtr c = PlaySound(SoundOf(Ramp(1000)));
  Mix(10);
  StopChannel(c);
  // A resume after a stop must not bring the channel back.
  ResumeChannel(c);
  EXPECT_EQ(ChannelPlaying(c), 0);
  EXPECT_TRUE(Silent(Mix(100)));
  // Stopping what never played, or nothing, is allowed.
  StopChannel(AllocChannel());
  StopChannel(nullptr);
}

TEST_F(AudioMixer, ACuedChannelWaitsForResumeAndStartsAtTheBeginning) {
  ChannelPtr c = CueSound(SoundOf(Ramp(1000), 1));
  EXPECT_EQ(ChannelPlaying(c), 0);
  EXPECT_TRUE(Silent(Mix(200)));
  ResumeChannel(c);
  EXPECT_EQ(ChannelPlaying(c), 1);
  // The value 1 is the first frame, so nothing was consumed during the 200 frames mixed while
  // cued.
  EXPECT_EQ(Mix(1)[0], 1);
}

TEST_F(AudioMixer, PlayingOnABusyChannelRestartsItOnTheSameVoice) {
  SoundPtr s = SoundOf(Ramp(1000));
  ChannelPtr c = PlaySound(s);
  Mix(50);
  // Replaying on a busy channel returns that same handle and takes no second voice; after 50
  // frames the next frame is back at 1.
  EXPECT_EQ(PlaySound(s, c), c);
  EXPECT_EQ(ChannelsInUse(), 1);
  EXPECT_EQ(Mix(1)[0], 1);
}

// --- looping ---------------------------------------------------------------

class AudioLoop : public AudioTest, public ::testing::WithParamInterface<std::vector<int>> {};

// The mixer is asked for the output in pieces of these sizes; the loop must
// run on sample by sample whatever the cuts.
TEST_P(AudioLoop, CrossesItsEndWithoutAGap) {
  // With n = 300 and the pieces 299, 1, 1, the end of the loop falls exactly on a piece boundary;
  // a single piece of 4096 crosses the join 13 times.
  const int n = 300;
  ChannelPtr c = PlaySound(SoundOf(Ramp(n), 1));
  Samples out;
  for (int piece : GetParam()) {
    Samples part = Mix(piece);
    out.insert(out.end(), part.begin(), part.end());
  }
  for (size_t i = 0; i < out.size() / 2; ++i) {
    // Frame i should hold i % 300 + 1; for example, frame 300 holds 1 again.
    ASSERT_EQ(out[2 * i], int16_t(i % n + 1)) << "frame " << i;
    ASSERT_EQ(out[2 * i + 1], -int16_t(i % n + 1)) << "frame " << i;
  }
  EXPECT_EQ(ChannelPlaying(c), 1);
}

INSTANTIATE_TEST_SUITE_P(Pieces, AudioLoop,
                         ::testing::Values(std::vector<int>{2000}, std::vector<int>{299, 1, 1, 300, 7, 1500},
                                           std::vector<int>{4096}));

// --- many channels ---------------------------------------------------------

struct SumCase {
  int channels;
  bool looping;  // a bed like the music, or one-shot effects
  float expectedDb;  // of the output: the sum itself, or the ceiling that holds it
};
void PrintTo(const SumCase& c, std::ostream* os) {
  *os << c.channels << (c.looping ? " looping" : " one-shot") << " channels";
}

class AudioSum : public AudioTest, public ::testing::WithParamInterface<SumCase> {};

// +10000 left and -10000 right on each channel. A sum under the ceilings
// passes unchanged; a louder one is held at the ceiling of its bus (the
// effects sit lower than the whole mix), never clipped or wrapped around.
TEST_P(AudioSum, IsHeldUnderItsCeiling) {
  const SumCase& c = GetParam();
  // At 4000 frames the sound outlasts the 2000 frames mixed, so one-shots are still running at the
  // last frame.
  SoundPtr s = SoundOf(Constant(4000, 10000, -10000), c.looping ? 1 : 0);
  std::vector<ChannelPtr> channels;  // a loop plays while its handle is held
  for (int i = 0; i < c.channels; ++i) channels.push_back(PlaySound(s));
  const Samples out = Mix(2000);
  // The expected level is converted from decibels, and a tolerance of 1 allows for rounding.
  const float expected = g_samplesAtDecibels(c.expectedDb);
  for (size_t i = 0; i < out.size(); i += 2) {
    ASSERT_NEAR(out[i], expected, 1.0f) << "frame " << i / 2;
    ASSERT_NEAR(out[i + 1], -expected, 1.0f) << "frame " << i / 2;
  }
}

// 10000 against full scale 32767 is about -10.3 dB.
const float kTenThousandDb = 20 * std::log10(10000.0f / 32767.0f);

// One effect at 10000 passes unchanged; 3 or 16 effects are held at -4.5 dB, about 19520; 2 loops
// sum to 20000 and pass; 4 loops, summing to 40000, are held at -1.5 dB, about 27570.
INSTANTIATE_TEST_SUITE_P(Channels, AudioSum,
                         ::testing::Values(SumCase{1, false, kTenThousandDb}, SumCase{3, false, -4.5f},
                                           SumCase{16, false, -4.5f}, SumCase{2, true, 20 * std::log10(20000.0f / 32767.0f)},
                                           SumCase{4, true, -1.5f}));

TEST_F(AudioMixer, AfterAPeakTheLevelComesBackWithinAFewTenthsOfASecond) {
  SoundPtr quiet = SoundOf(Constant(44100, 5000, 5000));
  SoundPtr loud = SoundOf(Constant(441, 20000, 20000));
  PlaySound(quiet);
  // 441 frames are 10 ms at 44100 Hz; three loud sounds plus the quiet one sum to 65000 during the
  // burst.
  for (int i = 0; i < 3; ++i) PlaySound(loud);  // a burst of 10 ms
  const Samples out = Mix(44100);
  EXPECT_LT(out[2 * 100], 20000) << "held down during the burst";
  // The burst ends at frame 441, so frame 1000 must still show reduced gain.
  EXPECT_LT(out[2 * 1000], 5000) << "still turned down just after it";
  EXPECT_NEAR(out[2 * 40000], 5000, 5) << "back to the full level after a second";
}

// --- reclaiming ------------------------------------------------------------

TEST_F(AudioMixer, FinishedChannelsAreReclaimed) {
  SoundPtr s = SoundOf(Constant(100, 1000, 1000));
  // Twice the pool, one after the other: each finished voice makes room.
  for (int i = 0; i < 2 * kMixerVoices; ++i) {
    ChannelPtr c = PlaySound(s);
    ASSERT_EQ(ChannelPlaying(c), 1) << "request " << i;
    // Each 100-frame sound has ended within the 150 frames mixed, which frees its voice for the
    // next request.
    ASSERT_EQ(Mix(150)[0], 1000) << "request " << i;
    ASSERT_EQ(ChannelPlaying(c), 0);
  }
  EXPECT_EQ(ChannelsInUse(), 0);
}

TEST_F(AudioMixer, AFullPoolPlaysNothingMore) {
  SoundPtr s = SoundOf(Constant(100, 100, 100));
  std::vector<ChannelPtr> channels;
  for (int i = 0; i < kMixerVoices; ++i) channels.push_back(PlaySound(s));
  // With the pool full, the request still returns a handle, but it is not playing.
  ChannelPtr extra = PlaySound(s);
  EXPECT_EQ(ChannelPlaying(extra), 0);
  EXPECT_EQ(ChannelsInUse(), kMixerVoices);
  Mix(200);
  // The one-shots are reclaimed once they end, even though their handles are still held.
  EXPECT_EQ(ChannelsInUse(), 0);
  EXPECT_EQ(ChannelPlaying(PlaySound(s)), 1);
}

TEST_F(AudioMixer, AnOldHandleCannotReachTheVoiceThatTookItsPlace) {
  // This sound lasts 10 frames, so after Mix(20) its voice is free and the next PlaySound may
  // reuse it.
  ChannelPtr old = PlaySound(SoundOf(Constant(10, 100, 100)));
  Mix(20);
  ASSERT_EQ(ChannelsInUse(), 0);
  ChannelPtr now = PlaySound(SoundOf(Constant(100, 500, 500), 1));
  PauseChannel(old);
  StopChannel(old);
  // If the old handle still reached the voice, this would silence the new sound and the next check
  // would fail.
  SetChannelVolume(old, 0);
  EXPECT_EQ(ChannelPlaying(now), 1);
  EXPECT_EQ(Mix(1)[0], 500);
}

TEST_F(AudioMixer, DroppingTheLastHandleEndsLoopsButLetsEffectsFinish) {
  ChannelPtr loop = PlaySound(SoundOf(Constant(100, 1000, 1000), 1));
  ChannelPtr cued = CueSound(SoundOf(Constant(100, 1000, 1000)));
  PlaySound(SoundOf(Constant(100, 200, 200)));  // handle dropped at once
  EXPECT_EQ(ChannelsInUse(), 3);
  loop.reset();
  cued.reset();
  // The loop and the cued sound are released with their last handle; the one-shot whose handle was
  // dropped plays on alone, hence 200.
  EXPECT_EQ(ChannelsInUse(), 1);
  EXPECT_EQ(Mix(1)[0], 200);
}

TEST_F(AudioMixer, NoneIsHarmlessEverywhere) {
  // A null sound still yields a non-null handle, which reports that it is not playing.
  ChannelPtr c = PlaySound(nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ChannelPlaying(c), 0);
  EXPECT_EQ(ChannelPlaying(CueSound(nullptr)), 0);
  PauseChannel(nullptr);
  ResumeChannel(nullptr);
  SetChannelVolume(nullptr, 1);
  SetChannelPan(nullptr, 1);
  EXPECT_EQ(ChannelPlaying(nullptr), 0);
  EXPECT_TRUE(Silent(Mix(64)));
}

}  // namespace
