// The options popup (volume sliders, switches), the credits and the map's help.
#include <fstream>
#include <iterator>

#include "text/centered_text.h"
#include "platform/text.h"
#include "popup_fixture.h"

namespace popuptest {
namespace {

// Where the options draw their parts.
constexpr float kMusicKnobY = 292, kSoundKnobY = 387;  // row y + 3
// Points on the options' bottom-row buttons and on the help and own-pointer switches.
constexpr float kCreditsX = 362, kOkX = 662, kButtonY = 614;
constexpr float kHelpBoxX = 552, kHelpBoxY = 434;
constexpr float kCursorBoxX = 442, kCursorBoxY = 484;

// One pixel per volume step from x 372, so the 0 to 280 range spans x 372 to 652, and 140 sits at
// 512.
float KnobX(int value) { return 372.0f + float(value); }

class OptionsTest : public PopupTest {
 protected:
  // Stores the known volumes 140 and 210 and keeps the file's bytes, so each test can tell whether
  // the popup wrote the settings. A failed ASSERT here stops the test before its body runs.
  void SetUp() override {
    PopupTest::SetUp();
    settings_ = user_ / "settings.txt";
    g_config.SetFilePath(g_userFolder + u"settings.txt");
    g_config.musicVolume = 140;
    g_config.effectsVolume = 210;
    ASSERT_EQ(g_config.SaveToDisk(), 1);
    stored_ = SettingsBytes();
    ASSERT_FALSE(stored_.empty());
  }

  // Reads the whole file as bytes; a missing file yields an empty string.
  std::string SettingsBytes() const {
    std::ifstream in(settings_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool SettingsUnchanged() const { return SettingsBytes() == stored_; }

  // The values the settings file holds now, read as the game reads them.
  GameSettings Stored() const {
    GameSettings c;
    c.SetFilePath(g_userFolder + u"settings.txt");
    // The chosen player is kept across the load, so reading the file back does not change which
    // player later steps act on.
    const int player = g_currentPlayer;
    c.LoadFromDisk();
    g_currentPlayer = player;  // the file also names the chosen player
    return c;
  }

  // Sends only the key-down, so Enter stays held until LetGoEnter.
  static void HoldEnter() { InjectEvent(InputEvent::Of(InputEvent::KeyDown, kKeyEnter)); }
  static void LetGoEnter() { InjectEvent(InputEvent::Of(InputEvent::KeyUp, kKeyEnter)); }

  // settings_ is the file's path under user_, and stored_ holds its bytes right after SetUp saved
  // it.
  fs::path settings_;
  std::string stored_;
};

// Where the pointer ends the drag, and the volume that must result.
struct DragCase {
  float pointerX;
  int expected;
};

class MusicKnobDrag : public OptionsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MusicKnobDrag, FollowsThePointerWithinItsRangeAndIsStoredOnlyOnOk) {
  Open(kPopupOptions);
  // Pressing on the knob's current x takes hold of it, and from then on only the pointer's x
  // matters.
  MoveTo(KnobX(g_config.musicVolume), kMusicKnobY);
  Press();
  Frame();
  ASSERT_EQ(g_sliderDragMusic, 1);
  MoveTo(GetParam().pointerX, kMusicKnobY + 40);  // the pointer may leave the row while dragging
  Frames(3);
  Release();
  Frames(2);

  // The sound volume must stay at 210 and the file must stay unchanged until OK is clicked.
  EXPECT_EQ(g_config.musicVolume, GetParam().expected);
  EXPECT_EQ(g_config.effectsVolume, 210);
  EXPECT_TRUE(SettingsUnchanged()) << "the volume is stored only when the popup is confirmed";
  EXPECT_EQ(popupHandler.direction, 1);

  ClickAt(kOkX, kButtonY);
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(Stored().musicVolume, GetParam().expected);
}

// Pointer x 1000 and 652 both give 280, and 0 gives 0, clamped to the range; 472 gives 472 - 372 =
// 100.
INSTANTIATE_TEST_SUITE_P(Options, MusicKnobDrag,
                         ::testing::Values(DragCase{1000, 280}, DragCase{652, 280}, DragCase{0, 0},
                                           DragCase{472, 100}));

TEST_F(OptionsTest, AHeldMusicKnobKeepsTheSoundKnobFreeUntilReleased) {
  Open(kPopupOptions);
  MoveTo(KnobX(140), kMusicKnobY);
  Press();
  Frame();
  ASSERT_EQ(g_sliderDragMusic, 1);

  // Still held, the pointer passes over the sound knob.
  MoveTo(KnobX(210), kSoundKnobY);
  Frames(2);
  // Only one knob is dragged at a time, so the sound knob stays free and its volume untouched.
  EXPECT_EQ(g_sliderDragSound, 0);
  EXPECT_EQ(g_sliderDragMusic, 1);
  EXPECT_EQ(g_config.effectsVolume, 210);
  EXPECT_EQ(g_config.musicVolume, 210) << "the music knob follows the pointer";

  Release();
  Frame();
  EXPECT_EQ(g_sliderDragMusic, 0);
  EXPECT_EQ(g_sliderDragSound, 0);

  // Released, the sound knob under the pointer can be taken now.
  Press();
  Frame();
  EXPECT_EQ(g_sliderDragSound, 1);
  // KnobX(30) is x 402, which sets the sound to 30 while the music stays at 210.
  MoveTo(KnobX(30), kSoundKnobY);
  Frame();
  EXPECT_EQ(g_config.effectsVolume, 30);
  EXPECT_EQ(g_config.musicVolume, 210);
}

// A quick click on a knob, pressed and let go between two frames, takes it
// for that one frame as a short press does: the knob comes under the pointer
// and is let go, so the pointer moving on afterwards leaves it there.
TEST_F(OptionsTest, AQuickClickOnAKnobSetsItUnderThePointerAndLetsItGo) {
  Open(kPopupOptions);
  ClickAt(KnobX(140) + 4, kMusicKnobY);
  Frame();
  // Four pixels right of the knob at 140 gives 144.
  EXPECT_EQ(g_config.musicVolume, 144);
  Frame();
  EXPECT_EQ(g_sliderDragMusic, 0);
  MoveTo(KnobX(30), kMusicKnobY);
  Frames(2);
  EXPECT_EQ(g_config.musicVolume, 144);
  EXPECT_EQ(g_config.effectsVolume, 210);
  EXPECT_EQ(popupHandler.direction, 1);
}

TEST_F(OptionsTest, OutOfRangeVolumesFromTheFileAreBroughtBackBeforeUse) {
  // Out-of-range values, as they might come from the file; opening the options must clamp them to
  // 0 and 280.
  g_config.musicVolume = -50;
  g_config.effectsVolume = 9999;
  Open(kPopupOptions);
  EXPECT_EQ(g_config.musicVolume, 0);
  EXPECT_EQ(g_config.effectsVolume, 280);
}

struct HelpBoxCase {
  const char* name;
  int player;  // -1: none chosen
};

class ShowHelpBox : public OptionsTest, public ::testing::WithParamInterface<HelpBoxCase> {};

TEST_P(ShowHelpBox, FlipsOnlyTheChosenPlayersHelp) {
  const int player = GetParam().player;
  // In the no-player case, -1 is chosen, no slot is made, and no flag may flip.
  if (player > 0) MakePlayer(player, u"Ada");
  for (int s = 0; s <= 8; ++s) g_players[s].helpEnabled = 1;
  g_currentPlayer = player;
  Open(kPopupOptions);

  // A point 5 right of and 5 above the box position still hits it. Only the chosen slot's flag
  // flips, and the settings file stays as it was.
  ClickAt(kHelpBoxX + 5, kHelpBoxY - 5);
  Frame();
  for (int s = 0; s <= 8; ++s) EXPECT_EQ(g_players[s].helpEnabled, s == player ? 0 : 1) << "slot " << s;
  EXPECT_EQ(popupHandler.direction, 1);
  EXPECT_TRUE(SettingsUnchanged());

  // A second hit flips the flag back, so every slot ends at 1.
  ClickAt(kHelpBoxX, kHelpBoxY);
  Frame();
  for (int s = 0; s <= 8; ++s) EXPECT_EQ(g_players[s].helpEnabled, 1) << "slot " << s;
}

INSTANTIATE_TEST_SUITE_P(Options, ShowHelpBox,
                         ::testing::Values(HelpBoxCase{"NoPlayer", -1}, HelpBoxCase{"PlayerInSlot3", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, CursorBoxSwitchesThePointerModeOnlyWhenHit) {
  mousePointer.useOwnPointer = 1;
  Open(kPopupOptions);
  // The box takes a click 19 pixels right and down, at 461, 503, but not one 20 pixels to the
  // right, at 462, 484.
  ClickAt(kCursorBoxX + 19, kCursorBoxY + 19);
  Frame();
  EXPECT_EQ(mousePointer.useOwnPointer, 0);
  ClickAt(kCursorBoxX + 20, kCursorBoxY);  // just outside the box
  Frame();
  EXPECT_EQ(mousePointer.useOwnPointer, 0);
  ClickAt(kCursorBoxX, kCursorBoxY);
  Frame();
  EXPECT_EQ(mousePointer.useOwnPointer, 1);
}

TEST_F(OptionsTest, EnterActsOnlyOnceTheOptionsAreFullyOpen) {
  // This volume differs from the stored 210, so the saved file shows whether the save happened.
  g_config.effectsVolume = 50;
  popupHandler.pop(kPopupOptions);
  HoldEnter();
  // Ten frames of held Enter during the opening must neither close the popup nor save.
  Frames(10);
  EXPECT_EQ(popupHandler.direction, 1);
  EXPECT_EQ(popupHandler.shownPopup, kPopupOptions);
  EXPECT_TRUE(SettingsUnchanged());
  LetGoEnter();
  while (popupHandler.runtime < 16) Frame();

  // Once runtime reaches 16, a fresh Enter press closes the options and stores 50.
  HoldEnter();
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(Stored().effectsVolume, 50);
}

struct CloseCase {
  const char* name;
  int way;  // 0 OK button, 1 Escape, 2 Enter
};

class OptionsClose : public OptionsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OptionsClose, StoresTheSettingsAndCloses) {
  Open(kPopupOptions);
  // The sound knob is dragged from 210 down to KnobX(75), x 447, and let go, so each way of
  // closing must store 75.
  MoveTo(KnobX(210), kSoundKnobY);
  Press();
  Frame();
  MoveTo(KnobX(75), kSoundKnobY);
  Frame();
  Release();
  Frame();
  switch (GetParam().way) {
    case 0: ClickAt(kOkX, kButtonY); break;
    case 1:
      Key(kKeyEscape);
      break;
    default: HoldEnter(); break;
  }
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(Stored().effectsVolume, 75);
  // Seventeen frames run the closing out and clear the shown popup.
  Frames(17);
  EXPECT_EQ(popupHandler.shownPopup, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsClose,
                         ::testing::Values(CloseCase{"OkButton", 0}, CloseCase{"Escape", 1}, CloseCase{"Enter", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, VolumeKnobDraggedOutOfRangeIsStoredInRangeWhenClosedAtOnce) {
  Open(kPopupOptions);
  MoveTo(KnobX(140), kMusicKnobY);
  Press();
  Frame();
  // The pointer goes past the track's end and Escape closes in the same frame, before any release;
  // the stored music volume must still be clamped to 280.
  MoveTo(1020, kMusicKnobY);
  Key(kKeyEscape);
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(Stored().musicVolume, 280);
}

TEST_F(OptionsTest, CreditsOpenFromTheOptionsAndCloseToTheScene) {
  Open(kPopupOptions);
  // Clicking Credits shows the credits instead of the options and writes nothing to the settings
  // file.
  ClickAt(kCreditsX, kButtonY);
  Frame();
  EXPECT_EQ(popupHandler.shownPopup, kPopupCredits);
  EXPECT_EQ(popupHandler.runtime, 1) << "the credits open with their own opening phase";
  EXPECT_TRUE(SettingsUnchanged());

  while (popupHandler.runtime < 16) Frame();
  // The credits' OK sits at 512, 504, and closing leads to no popup at all rather than back to the
  // options.
  ClickAt(512, 504);
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  Frames(17);
  EXPECT_EQ(popupHandler.shownPopup, 0);
  EXPECT_EQ(popupHandler.runtime, 0);
}

// The credits and the map's help close the same three ways, and only once fully open.
struct InfoCase {
  // The popup to open, the y of its centred OK button, and the way to close it.
  const char* name;
  int popup;
  float okY;
  int way;  // 0 OK button, 1 Escape, 2 Enter
};

class InfoPopupClose : public OptionsTest, public ::testing::WithParamInterface<InfoCase> {
 protected:
  // Way 2 sends only Enter's key-down, so the test has to let Enter go before acting again.
  void Act() {
    switch (GetParam().way) {
      case 0: ClickAt(512, GetParam().okY); break;
      case 1:
        Key(kKeyEscape);
        break;
      default: HoldEnter(); break;
    }
  }
};

TEST_P(InfoPopupClose, ClosesOnlyWhenFullyOpen) {
  // Three frames in, the popup is still opening and must ignore the first Act.
  popupHandler.pop(GetParam().popup);
  Frames(3);
  Act();
  Frame();
  EXPECT_EQ(popupHandler.direction, 1);
  // Enter is let go in every case, so that in the Enter case the second Act is a new press.
  LetGoEnter();
  while (popupHandler.runtime < 16) Frame();
  Act();
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_TRUE(SettingsUnchanged());
}

INSTANTIATE_TEST_SUITE_P(Info, InfoPopupClose,
                         ::testing::Values(InfoCase{"CreditsOk", kPopupCredits, 504, 0},
                                           InfoCase{"CreditsEscape", kPopupCredits, 504, 1},
                                           InfoCase{"CreditsEnter", kPopupCredits, 504, 2},
                                           InfoCase{"MapHelpOk", kPopupMapHelp, 586, 0},
                                           InfoCase{"MapHelpEscape", kPopupMapHelp, 586, 1},
                                           InfoCase{"MapHelpEnter", kPopupMapHelp, 586, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, CreditsNameTheGameAndItsMakers) {
  // The credits text must exist in the language file and must contain both the game's name and the
  // phrase "made by".
  const String credits = Text(u"creditstext");
  EXPECT_EQ(credits.find(u"_UNDEF_"), String::npos);
  EXPECT_NE(credits.find(u"Velmora"), String::npos);
  EXPECT_NE(credits.find(u"made by"), String::npos);
}

// ---- Text fit ----

enum class Place { Centred, LeftAt, EndsAt };

// A text to check and how it is anchored at x: Centred texts are centred on x, LeftAt texts start
// at x, and EndsAt texts end at x.
struct Label {
  String text;  // a language key, or the text itself when `literal`
  BitmapFont* font;
  Place place;
  float x;
  bool literal = false;
};

// widthScale narrows the box the texts must fit in, for example 0.6 of the large picture for the
// options and the map help.
struct FitCase {
  const char* name;
  Picture* background;
  float widthScale;  // 0.6 for a narrowed box
  std::vector<Label> texts;
  std::vector<const char16_t*> buttons;
};

// Every line a text draws, with its left and right edge, must lie within the
// box less 24 pixels each side; every button label within its picture less 10.
void ExpectFits(const FitCase& c) {
  // The usable band is the scaled box centred at 512, less 24 pixels on each side; a 600-pixel box
  // would give 236 to 788.
  const float boxW = c.background->W * c.widthScale;
  const float left = 512 - boxW / 2 + 24, right = 512 + boxW / 2 - 24;
  ASSERT_GT(boxW, 0);
  for (const Label& t : c.texts) {
    const String value = t.literal ? t.text : g_lang.GetText(t.text);
    ASSERT_EQ(value.find(u"_UNDEF_"), String::npos) << ToUtf8(t.text);
    for (const String& raw : Split(value, u"%n")) {
      const String line = Trim(raw);
      const int w = t.font->GetTextWidth(line);
      float x0 = t.x;
      // A centred line starts half its width left of x, with the half rounded down: a 101-pixel
      // line at 512 starts at 462.
      if (t.place == Place::Centred) x0 = t.x - float(w / 2);
      // An EndsAt line starts its full width left of x, so "quiet" ends exactly at 322.
      if (t.place == Place::EndsAt) x0 = t.x - float(w);
      EXPECT_GE(x0, left) << c.name << ": \"" << ToUtf8(line) << "\" (" << ToUtf8(t.text) << ") width " << w
                          << " starts left of the box, usable " << left << ".." << right;
      EXPECT_LE(x0 + float(w), right) << c.name << ": \"" << ToUtf8(line) << "\" (" << ToUtf8(t.text)
                                      << ") width " << w << " ends right of the box, usable " << left << ".."
                                      << right;
    }
  }
  // Button labels are measured whole, against the button picture's width less 10 pixels on each
  // side.
  const float room = g_imgButton[3].W - 20;
  for (const char16_t* key : c.buttons) {
    const int w = FontButton.GetTextWidth(g_lang.GetText(key));
    EXPECT_LE(float(w), room) << c.name << ": button \"" << ToUtf8(key) << "\" width " << w << ", room " << room;
  }
}

class OptionsTextFit : public PopupTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(OptionsTextFit, EveryTextFitsThePopup) { ExpectFits(GetParam()); }

// The options place "quiet" and "loud" at either end of the sliders, and each switch label 37
// pixels right of its switch's x.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsTextFit,
    ::testing::Values(FitCase{"Options",
                              &popupHandler.imgPopupLarge,
                              0.6f,
                              {{u"options", &FontDialog48, Place::Centred, 512},
                               {u"music", &FontText, Place::Centred, 512},
                               {u"sound", &FontText, Place::Centred, 512},
                               {u"quiet", &FontText24, Place::EndsAt, 322},
                               {u"loud", &FontText24, Place::LeftAt, 702},
                               {u"fullscreen", &FontText, Place::LeftAt, 302 + 37},
                               {u"showhelp", &FontText, Place::LeftAt, 552 + 37},
                               {u"gfxcursor", &FontText, Place::LeftAt, 442 + 37}},
                              {u"credits", u"ok"}},
                      FitCase{"Credits",
                              &popupHandler.imgPopupSmall,
                              1.0f,
                              {{u"Velmora", &FontDialog48, Place::Centred, 512, true},
                               {u"creditstext", &FontText24, Place::Centred, 512}},
                              {u"ok"}},
                      FitCase{"MapHelp",
                              &popupHandler.imgPopupLarge,
                              0.6f,
                              {{u"helproadmaptitle", &FontDialog48, Place::Centred, 512},
                               {u"helproadmaptext", &FontText, Place::Centred, 512}},
                              {u"ok"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The many-line texts must also end above the OK button.
struct BlockCase {
  // top is where the first line is drawn, and okY is the centre of the OK button.
  const char* name;
  const char16_t* key;
  BitmapFont* font;
  float top, okY;
};

class TextBlockHeight : public PopupTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TextBlockHeight, EndsAboveTheOkButton) {
  const BlockCase& c = GetParam();
  const size_t lines = Split(g_lang.GetText(c.key), u"%n").size();
  const float bottom = c.top + float(lines) * float(c.font->GetFontHeight()) + c.font->Kerning.GetVKerning();
  // The button's top edge is its centre less half the button picture's height.
  const float buttonTop = c.okY - g_imgButton[3].H / 2;
  EXPECT_LE(bottom, buttonTop) << c.name << ": " << lines << " lines of height " << c.font->GetFontHeight();
}

INSTANTIATE_TEST_SUITE_P(
    Info, TextBlockHeight,
    ::testing::Values(BlockCase{"Credits", u"creditstext", &FontText24, 234, 504},
                      BlockCase{"MapHelp", u"helproadmaptext", &FontText, 226, 586}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace popuptest
