#include <gtest/gtest.h>

// Tests run headless: the drawing layer uses SDL's offscreen driver and the
// clock is virtual unless a test says otherwise.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
