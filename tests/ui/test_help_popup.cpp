// The instructions popup and its board excerpts.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "popup_fixture.h"

namespace popuptest {

namespace {

// Raw key codes that EscapeOrEnterClosesOnceFullyOpen injects and prints in its failure messages.
constexpr int kEnter = 13, kEscape = 27;
// The help's button row at y 610: OK centred at x 512, with Back 200 pixels to its left and Next
// 200 pixels to its right.
constexpr float kButtonsY = 610, kOkX = 512, kBackX = 312, kNextX = 712;

using Point = std::pair<float, float>;

// Puts an unloaded stand-in with a recognisable name in place of a picture:
// every attempt to draw it leaves a debug log line with its position.
class Probe {
 public:
  // saved_ copies the slot before the body replaces it with an empty Picture named after the
  // probe, and the destructor copies it back. So the probe must outlive every draw it is meant to
  // catch, and the slot is whole again for later tests; copying is deleted so that only one probe
  // restores a slot.
  Probe(Picture& slot, const std::string& name) : slot_(slot), saved_(slot) {
    slot_ = Picture();
    slot_.filePath = FromUtf8(name);
  }
  ~Probe() { slot_ = saved_; }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

 private:
  Picture& slot_;
  Picture saved_;
};

}  // namespace

class HelpPopupTest : public PopupTest {
 protected:
  // Where the probe `name` was drawn, in drawing order.
  std::vector<Point> Draws(const std::string& name) const {
    // Scans log_ for lines tagged "PaintErr: <name> (", where the trailing " (" keeps p-item1 from
    // matching p-item10. x is read right after the last " an " in the line, and y after the single
    // character that follows x.
    std::vector<Point> at;
    const std::string tag = "PaintErr: " + name + " (";
    for (const std::string& line : log_) {
      if (line.find(tag) == std::string::npos) continue;
      const size_t an = line.rfind(" an ");
      if (an == std::string::npos) continue;
      char* end = nullptr;
      const float x = std::strtof(line.c_str() + an + 4, &end);
      const float y = std::strtof(end + 1, nullptr);
      at.emplace_back(x, y);
    }
    return at;
  }
  // Index in the log of the first drawing of a probe, -1 when none.
  int FirstDraw(const std::string& name) const {
    // Used to compare the order in which layers were first drawn; a missing layer gives -1 and
    // fails that order check.
    for (size_t i = 0; i < log_.size(); ++i)
      if (log_[i].find("PaintErr: " + name + " (") != std::string::npos) return int(i);
    return -1;
  }
  // Counts every PaintErr line, from probes and from any other unloaded picture that was drawn, so
  // it also serves as a check for missing pictures.
  int PaintErrors() const {
    int n = 0;
    for (const std::string& line : log_) n += line.find("PaintErr") != std::string::npos;
    return n;
  }

  // Page and origin are set before Open so that the popup opens with them.
  void OpenHelp(int page, int fromMenu) {
    g_helpPage = page;
    g_helpFromMenu = fromMenu;
    Open(kPopupInstructions);
  }
  void ClickAndFrame(float x, float y) {
    ClickAt(x, y);
    Frame();
  }
};

// ----- the board excerpt -----

TEST_F(HelpPopupTest, BoardDrawsEachLayerAtItsCellInOrder) {
  // The board is 3 by 3 with cells 48 pixels apart around the given centre: zero-based cell i sits
  // at x = 300 + (i % 3 - 1) * 48, y = 200 + (i / 3 - 1) * 48, so cell 0 is at 252, 152 and cell 8
  // at 348, 248.
  BoardPictures& b = g_boardPictures;
  Probe niner(g_imgHelpGrid, "p-niner"), moss(b.imgMoss, "p-moss"), glow(g_effectPictures.glows[4], "p-glo4"),
      item(b.imgItems[3], "p-item3"), mark(b.imgRemovalMark, "p-mark"), arrow1(b.imgHintArrows[1], "p-arrow1"),
      arrow2(b.imgHintArrows[2], "p-arrow2"), pointer(mousePointer.imgPointer, "p-pointer");
  // items picks an item picture per cell and marks value 1 the removal mark; here floor value 1
  // draws moss and floor value 4 draws glows[4].
  const int items[9] = {3, 0, 0, 0, 0, 0, 0, 0, 3};
  const int marks[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  const int floor[9] = {0, 1, 0, 4, 0, 0, 0, 0, 0};
  // The 12 arrow slots run row by row, each row's two horizontal gaps followed by the three
  // vertical gaps below it: slot 0 lies between cells 0 and 1 at 276, 152; slot 4 between cells 2
  // and 5 at 348, 176; slot 7 between cells 3 and 6 at 252, 224; slot 11 between cells 7 and 8 at
  // 324, 248.
  const int arrows[12] = {1, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 2};
  // The pointer cell is counted from 1: 6 is zero-based cell 5 at 348, 200, while the next test's
  // 0 and 10 draw no pointer.
  g_drawHelpBoard(300, 200, items, marks, floor, arrows, 6);

  EXPECT_EQ(Draws("p-niner"), (std::vector<Point>{{300, 200}}));
  EXPECT_EQ(Draws("p-moss"), (std::vector<Point>{{300, 152}}));
  EXPECT_EQ(Draws("p-glo4"), (std::vector<Point>{{252, 200}}));
  EXPECT_EQ(Draws("p-item3"), (std::vector<Point>{{252, 152}, {348, 248}}));
  EXPECT_EQ(Draws("p-mark"), (std::vector<Point>{{300, 200}}));
  EXPECT_EQ(Draws("p-arrow1"), (std::vector<Point>{{276, 152}, {252, 224}}));
  EXPECT_EQ(Draws("p-arrow2"), (std::vector<Point>{{348, 176}, {324, 248}}));
  // The pointer's tip, its top-left corner, rests on the item of the cell.
  EXPECT_EQ(Draws("p-pointer"), (std::vector<Point>{{348 + 6, 200 + 8}}));

  // The layers are grid, floor, glow, items, marks, arrows and pointer, and each must first appear
  // after the one before it.
  const std::vector<int> order = {FirstDraw("p-niner"), FirstDraw("p-moss"),   FirstDraw("p-glo4"),
                                  FirstDraw("p-item3"), FirstDraw("p-mark"),   FirstDraw("p-arrow1"),
                                  FirstDraw("p-pointer")};
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]) << "layer " << i;
  EXPECT_FLOAT_EQ(GetAlpha(), 1.0f) << "the alpha is given back";
}

TEST_F(HelpPopupTest, BoardSkipsValuesWithoutAPicture) {
  Probe pointer(mousePointer.imgPointer, "p-pointer");
  // Each value has no picture: it is negative or past the last item, mark, floor or arrow picture.
  // Only the pointer is probed, so zero PaintErr lines means none of these values reached an
  // unloaded picture.
  const int items[9] = {-1, 30, 1000, 0, 0, 0, 0, 0, 0};
  const int marks[9] = {2, -1, 0, 0, 0, 0, 0, 0, 0};
  const int floor[9] = {-4, 10, 99, 0, 0, 0, 0, 0, 0};
  const int arrows[12] = {-1, 7, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int pointerCell : {-1, 0, 10}) g_drawHelpBoard(512, 384, items, marks, floor, arrows, pointerCell);
  EXPECT_TRUE(Draws("p-pointer").empty());
  EXPECT_EQ(PaintErrors(), 0);
}

// ----- the pages -----

TEST_F(HelpPopupTest, EveryPageFindsItsPicturesAndDrawsItsBoards) {
  // Indexed by page, with index 0 unused: how many boards each page draws. Only the grid is
  // probed, so the PaintErr count must equal that number, and any extra error is another unloaded
  // picture.
  const int boardsOnPage[8] = {0, 2, 4, 2, 2, 2, 2, 3};
  for (int page = 1; page <= 7; ++page) {
    Probe niner(g_imgHelpGrid, "p-niner");
    OpenHelp(page, 1);
    // Clearing after Open leaves only this one frame's drawing in the log.
    log_.clear();
    Frame();
    EXPECT_EQ(int(Draws("p-niner").size()), boardsOnPage[page]) << "page " << page;
    EXPECT_EQ(PaintErrors(), boardsOnPage[page]) << "page " << page << ": a picture is missing";
    // Every page must hand back an unrotated, unscaled draw state.
    EXPECT_EQ(DrawState().rotationDegrees, 0) << "page " << page;
    EXPECT_EQ(DrawState().xScale, 1) << "page " << page;
    EXPECT_EQ(DrawState().yScale, 1) << "page " << page;
  }
}

// Every drawn pointer rests its tip on an item of its board, and each page
// shows the things its text is about.
TEST_F(HelpPopupTest, PointersRestOnItemsAndPagesShowWhatTheirTextNames) {
  constexpr int kPictures = 16;
  constexpr float kTipX = 6, kTipY = 8;  // the tip's offset from the cell centre
  const struct {
    int page;
    std::vector<int> pictures;  // item pictures the page must show
  } pages[] = {{1, {}}, {2, {10}}, {3, {}}, {4, {7, 8, 14}}, {5, {}}, {6, {7}}, {7, {7, 10}}};
  for (const auto& p : pages) {
    // Probe can be neither copied nor moved, so the fifteen item probes live behind unique_ptr;
    // they are rebuilt for each page, and item picture 0 is not probed.
    std::vector<std::unique_ptr<Probe>> probes;
    for (int k = 1; k < kPictures; ++k)
      probes.push_back(std::make_unique<Probe>(g_boardPictures.imgItems[k], "p-item" + std::to_string(k)));
    Probe pointer(mousePointer.imgPointer, "p-pointer");
    OpenHelp(p.page, 1);
    log_.clear();
    Frame();
    std::vector<Point> items;
    for (int k = 1; k < kPictures; ++k) {
      const std::vector<Point> at = Draws("p-item" + std::to_string(k));
      items.insert(items.end(), at.begin(), at.end());
    }
    for (const Point& tip : Draws("p-pointer")) {
      // Removing the tip offset must land exactly on a place where some item picture from 1 to 15
      // was drawn.
      const Point cell{tip.first - kTipX, tip.second - kTipY};
      EXPECT_NE(std::find(items.begin(), items.end(), cell), items.end())
          << "page " << p.page << ": the pointer at " << tip.first << ", " << tip.second << " points at no item";
    }
    for (int picture : p.pictures)
      EXPECT_FALSE(Draws("p-item" + std::to_string(picture)).empty()) << "page " << p.page << ": no item " << picture;
  }
}

TEST_F(HelpPopupTest, APageOutsideOneToSevenShowsOnlyTheButtons) {
  // Low, high, negative and far-off pages draw neither the large box nor a board, and the single
  // PaintErr comes from the lone OK button.
  for (int page : {0, 8, -3, 1000}) {
    Probe large(popupHandler.imgPopupLarge, "p-large"), niner(g_imgHelpGrid, "p-niner"),
        button(g_imgButton[3], "p-button");
    OpenHelp(page, 0);
    log_.clear();
    Frame();
    EXPECT_TRUE(Draws("p-large").empty()) << page;
    EXPECT_TRUE(Draws("p-niner").empty()) << page;
    EXPECT_EQ(Draws("p-button"), (std::vector<Point>{{kOkX, kButtonsY}})) << page;
    EXPECT_EQ(PaintErrors(), 1) << page;
  }
}

TEST_F(HelpPopupTest, FromTheLevelStartOnlyOkIsShown) {
  // Opened with fromMenu 0, the row holds OK alone, without Back and Next.
  Probe button(g_imgButton[3], "p-button");
  OpenHelp(4, 0);
  log_.clear();
  Frame();
  EXPECT_EQ(Draws("p-button"), (std::vector<Point>{{kOkX, kButtonsY}}));
}

TEST_F(HelpPopupTest, EscapeOrEnterClosesOnceFullyOpen) {
  // Each key runs the whole cycle: it is ignored in the first opening frame and released; once
  // runtime reaches 16, a fresh press starts the closing, and 16 frames later runtime is back at
  // 0.
  for (int key : {kEscape, kEnter}) {
    g_helpPage = 2;
    g_helpFromMenu = 0;
    popupHandler.pop(kPopupInstructions);
    InjectEvent(InputEvent::Of(InputEvent::KeyDown, key));
    Frame();
    EXPECT_EQ(popupHandler.direction, 1) << key << ": not while opening";
    InjectEvent(InputEvent::Of(InputEvent::KeyUp, key));
    Frame();
    while (popupHandler.runtime < 16) Frame();
    InjectEvent(InputEvent::Of(InputEvent::KeyDown, key));
    Frame();
    EXPECT_EQ(popupHandler.direction, 2) << key;
    InjectEvent(InputEvent::Of(InputEvent::KeyUp, key));
    Frames(16);
    EXPECT_EQ(popupHandler.runtime, 0) << key;
  }
}

TEST_F(HelpPopupTest, OkClosesTheHelp) {
  OpenHelp(1, 1);
  ClickAndFrame(kOkX, kButtonsY);
  EXPECT_EQ(popupHandler.direction, 2);
}

TEST_F(HelpPopupTest, FromTheMenuBackAndNextPageWithinOneToSevenWithoutReopening) {
  OpenHelp(1, 1);
  // Back is the left button, and on page 1 it must leave the page alone.
  ClickAndFrame(kBackX, kButtonsY);
  EXPECT_EQ(g_helpPage, 1) << "back is dimmed on page 1";
  for (int page = 2; page <= 7; ++page) {
    ClickAndFrame(kNextX, kButtonsY);
    ASSERT_EQ(g_helpPage, page);
    // Runtime staying at 16 shows that paging redraws the open popup rather than reopening it.
    ASSERT_EQ(popupHandler.runtime, 16) << "no new opening phase";
    ASSERT_EQ(popupHandler.shownPopup, kPopupInstructions);
  }
  ClickAndFrame(kNextX, kButtonsY);
  EXPECT_EQ(g_helpPage, 7) << "next is dimmed on page 7";
  ClickAndFrame(kBackX, kButtonsY);
  EXPECT_EQ(g_helpPage, 6);
  EXPECT_EQ(popupHandler.direction, 1);
}

TEST_F(HelpPopupTest, NoPagingDuringTheLevelStartHelp) {
  // A non-zero elapsedFrames makes Next do nothing here even with fromMenu 1. It is reset to 0
  // afterwards, and since only EXPECT is used, the reset runs even when the check fails.
  g_match3.elapsedFrames = 36;
  OpenHelp(3, 1);
  ClickAndFrame(kNextX, kButtonsY);
  EXPECT_EQ(g_helpPage, 3);
  g_match3.elapsedFrames = 0;
}

// ----- text fit -----

TEST_F(HelpPopupTest, HelpTextsFitTheLargeBox) {
  // Room is the large box width less 24 pixels on each side, in whole pixels.
  const int room = int(popupHandler.imgPopupLarge.W) - 2 * 24;
  ASSERT_GT(room, 0);
  struct Fit {
    std::u16string key;
    BitmapFont* font;
  };
  std::vector<Fit> texts = {{u"helpdirttitle", &FontDialog48},  {u"helpdirttext", &FontText},
                            {u"helpbombstitle", &FontDialog48}, {u"helpbombstext", &FontText},
                            {u"helpstonetitle", &FontDialog48}, {u"helpstonetext", &FontText}};
  // The power-up pages: their own title and text, drawn by the power-up.
  for (const char16_t* name : {u"removeline", u"removesameitems", u"throwexplosive", u"replaceallitems"}) {
    // Keys are built from the power-up name, for example helppowerupremovelinetitle and
    // helppowerupremovelinetext; the body texts use the smaller FontText24.
    texts.push_back({u"helppowerup" + std::u16string(name) + u"title", &FontDialog48});
    texts.push_back({u"helppowerup" + std::u16string(name) + u"text", &FontText24});
  }
  for (const Fit& t : texts) {
    const String value = g_lang.GetText(t.key);
    ASSERT_EQ(value.find(u"_UNDEF_"), String::npos) << ToUtf8(t.key);
    for (const String& line : Split(value, u"%n")) {
      const int w = t.font->GetTextWidth(Trim(line));
      EXPECT_LE(w, room) << "text '" << ToUtf8(t.key) << "' line '" << ToUtf8(line) << "' is " << w
                         << " px, room " << room;
    }
  }
  // Button labels get the button picture's width less 10 pixels on each side.
  const int labelRoom = int(g_imgButton[3].W) - 2 * 10;
  for (const char16_t* key : {u"ok", u"back", u"next"}) {
    const int w = FontButton.GetTextWidth(g_lang.GetText(key));
    EXPECT_LE(w, labelRoom) << "label '" << ToUtf8(key) << "' is " << w << " px, room " << labelRoom;
  }
}

}  // namespace popuptest
