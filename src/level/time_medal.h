// The time medal a won level earns: gold within a minute and a half, silver
// within two minutes, bronze within two and a half. Each pays its time bonus.
#pragma once

enum TimeMedal { kNoMedal = 0, kGoldMedal = 1, kSilverMedal = 2, kBronzeMedal = 3 };

constexpr int kMedalCount = 3;
// The longest time, in seconds, that still earns each medal (index = medal).
constexpr int kMedalLimitSeconds[kMedalCount + 1] = {0, 90, 120, 150};
constexpr int kMedalTimeBonus[kMedalCount + 1] = {0, 2000, 1500, 1000};

constexpr TimeMedal g_timeMedal(int seconds) {
  for (int m = kGoldMedal; m <= kBronzeMedal; ++m)
    if (seconds <= kMedalLimitSeconds[m]) return TimeMedal(m);
  return kNoMedal;
}
