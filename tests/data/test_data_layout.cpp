// Every text of every screen, measured with the generated fonts, fits the
// picture it is drawn on and keeps clear of the pictures and texts around
// it. Positions are the screens' own; sizes come from the generated
// pictures, so a missing picture fails its screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "scenes/level_preview_popup.h"

using datatest::DataFolder;
using datatest::PictureSize;
using datatest::Text;

namespace {

// The carved frame of a popup, which texts keep off, and the room a button
// label leaves at either end of its button: the gold studs reach 18 pixels
// in from the ends, and a label keeps a clear gap of 8 beside them. Both in
// unscaled pixels.
constexpr float kPopupFrame = 24.0f;
constexpr float kButtonStuds = 18.0f;
// A button picture 200 wide thus leaves its label 200 - 2 * 26 = 148 pixels.
constexpr float kButtonRim = kButtonStuds + 8.0f;
// Texts on the paper sheet laid over popups keep this far inside its
// picture's edge: the sheet starts 7 in, and texts keep 9 more off its edge.
constexpr float kPaperMargin = 16.0f;

// A rectangle in screen pixels, (x0, y0) its top-left and (x1, y1) its bottom-right. Ink and
// SeenPart start one turned inside out (x1 < x0), so that the first point found sets all four
// edges.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  // A w by h box around (x, y): 100 by 40 at (512, 384) gives (462, 364)-(562, 404).
  static Box Centred(float w, float h, float x, float y) { return {x - w / 2, y - h / 2, x + w / 2, y + h / 2}; }
  // Each edge moves inward by dx or dy, so the box loses 2 * dx in width. Too large a shrink turns
  // the box inside out.
  Box Shrunk(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 - dx, y1 - dy}; }
  bool Contains(const Box& b) const {
    // Half a pixel of slack on every side, so ink ending at 100.4 still fits a place ending at
    // 100.
    return b.x0 >= x0 - 0.5f && b.y0 >= y0 - 0.5f && b.x1 <= x1 + 0.5f && b.y1 <= y1 + 0.5f;
  }
  // A shared edge or a corner pixel is not an overlap.
  bool Overlaps(const Box& b) const {
    // Both axes must share more than one pixel: [0, 10] and [9, 20] share exactly 1, which passes.
    return std::min(x1, b.x1) - std::max(x0, b.x0) > 1.0f && std::min(y1, b.y1) - std::max(y0, b.y0) > 1.0f;
  }
};

// Lets the failure messages print a box as (x0, y0)-(x1, y1).
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

// In Add, x is the left edge for kLeft, the right edge for kRight, and the middle for kCentred and
// kLines.
enum Align { kLeft, kCentred, kRight, kLines };  // kLines: split at "%n", each line centred

// The ink of one drawn line: every border picture, placed as the font places it.
Box Ink(const BitmapFont& font, const String& text, float x, float y) {
  // If no character leaves ink, the box stays inside out; Add reads that as a blank line.
  Box ink{1e9f, 1e9f, -1e9f, -1e9f};
  float pen = x;
  for (char16_t c : text) {
    // A character beyond the face table, or with no face glyph, is skipped entirely: it leaves no
    // ink and does not move the pen.
    if (c >= font.PrivateData.Face.size() || !font.PrivateData.Face[c]) continue;
    const BitmapGlyph* border = font.PrivateData.Border[c].get();
    // A border glyph with no image or at most one pixel wide, such as a space, adds no ink, but
    // the pen still moves past it.
    if (border && border->Image() && border->DrawWidth > 1) {
      ink.x0 = std::min(ink.x0, pen + border->DrawOffsetX);
      ink.x1 = std::max(ink.x1, pen + border->DrawOffsetX + border->DrawWidth);
      ink.y0 = std::min(ink.y0, y + border->DrawOffsetY);
      ink.y1 = std::max(ink.y1, y + border->DrawOffsetY + border->DrawHeight);
    }
    // Every drawn character advances the pen by its own advance plus the font's horizontal
    // kerning.
    pen += float(font.PrivateData.Face[c]->PenAdvance) + font.Kerning.GetHKerning();
  }
  return ink;
}

// A measured line: what names it in failures, ink is where it lands, and area is the place the ink
// must stay inside.
struct Line {
  std::string what;
  Box ink;
  Box area;
  // An empty slot shares with nothing, so such lines are always checked against all others.
  std::string slot;   // lines of one slot take turns in the same place
  bool overPictures;  // drawn on top of pictures on purpose
};

// One screen: its pictures and its texts, measured when they are added.
class Screen {
 public:
  // Each missing picture path appears once; the test stops when any is listed.
  std::vector<std::string> missing;
  // Only pictures that block texts; the backgrounds texts are drawn on are returned to the caller
  // but never stored here.
  std::vector<std::pair<std::string, Box>> pictures;
  std::vector<Line> lines;

  // A picture centred at (x, y); it also blocks texts unless told otherwise.
  Box Picture(const std::string& path, float x, float y, float sx = 1, float sy = 1, bool blocks = true) {
    // Width and height of the generated picture, or none when it is absent.
    const auto size = PictureSize(path);
    if (!size) {
      if (std::find(missing.begin(), missing.end(), path) == missing.end()) missing.push_back(path);
      // A missing picture still yields a zero-size box at its centre, so the screen can finish
      // building; it blocks nothing.
      return Box::Centred(0, 0, x, y);
    }
    // Scaling applies to the size only, around the same centre: a 200-wide picture at sx 0.6 is
    // 120 wide.
    const Box box = Box::Centred(float(size->first) * sx, float(size->second) * sy, x, y);
    if (blocks) pictures.emplace_back(path, box);
    return box;
  }

  void Add(const std::string& what, BitmapFont& font, const String& text, float x, float y, Align align,
           const Box& area, const std::string& slot = "", bool overPictures = false) {
    // Only kLines splits at "%n"; every other alignment measures the text as a single line, "%n"
    // included.
    std::vector<String> parts = align == kLines ? Split(text, u"%n") : std::vector<String>{text};
    for (size_t i = 0; i < parts.size(); ++i) {
      const String t = align == kLines ? Trim(parts[i]) : parts[i];
      const int w = font.GetTextWidth(t);
      float left = x, top = y;
      // Integer halving: a width of 101 starts the text 50 left of x.
      if (align == kCentred || align == kLines) left = x - float(w / 2);
      if (align == kRight) left = x - float(w);
      // Line i sits i font heights below y, and the vertical kerning shifts every line, the first
      // one included. With a height of 30, the second line starts at y + 30 plus the kerning.
      if (align == kLines) top = y + float(i) * float(font.GetFontHeight()) + font.Kerning.GetVKerning();
      const Box ink = Ink(font, t, left, top);
      // A blank line is neither checked nor counted, so it cannot fail.
      if (ink.x1 < ink.x0) continue;  // a blank line
      std::string name = what + (parts.size() > 1 ? " line " + std::to_string(i + 1) : "") + " \"" + ToUtf8(t) + "\"";
      lines.push_back({name, ink, area, slot, overPictures});
    }
  }

  // A text button of the small picture: blocks texts, and its label must
  // sit inside it.
  void Button(float x, float y, const String& label) {
    // The button picture joins the blocking pictures, so other texts must clear it.
    const Box button = Picture("data/UI/buttonsmall.png", x, y);
    // The label is centred 2 left of and 26 above the button's centre, and may lie over its own
    // picture. Its place is the button less 26 at each end and 2 at top and bottom. A 200 by 60
    // button at (512, 604) gives (438, 576)-(586, 632).
    Add("button label", FontButton, label, x - 2, y - 26, kCentred, button.Shrunk(kButtonRim, 2), "", true);
  }
};

// The popup backgrounds as the popup boxes draw them.
struct Popup {
  // The popup picture's box as placed, horizontal scale included.
  Box outer;
  // The top of the title line.
  float titleY;
  // The popup's horizontal scale: the frame narrows with it, but only across.
  float sx;
  // The frame is kept off on all four sides, scaled across only.
  Box Body() const { return outer.Shrunk(kPopupFrame * sx, kPopupFrame); }
  // The title keeps off the side frame only, so it may reach the picture's top and bottom.
  Box TitleArea() const { return outer.Shrunk(kPopupFrame * sx, 0); }
};

Popup OpenPopup(Screen& s, int size, bool narrow) {
  // Size 2 is the big popup, 3 the mini one, and any other size the small one.
  const char* picture = size == 2   ? "data/UI/popupbig.png"
                        : size == 3 ? "data/UI/popupmini.png"
                                    : "data/UI/popupsmall.png";
  const float sx = narrow ? 0.6f : 1.0f;
  // Never blocking, since the popup's texts are drawn on it.
  const Box outer = s.Picture(picture, 512, 384, sx, 1, false);
  const float h = outer.y1 - outer.y0;
  // How far the title starts below the picture's top, by size: 0 gives 17, 1 and 2 give 35, 3
  // gives 15.
  const float below[] = {17, 35, 35, 15};
  // The top is taken from the screen middle 384. A big popup 600 tall puts its title at 84 + 35 =
  // 119.
  return {outer, 384 - h / 2 + below[size], sx};
}

void Title(Screen& s, const Popup& p, const String& title) {
  // Every titled popup draws its title in the large dialog font, centred on the screen's middle.
  s.Add("title", FontDialog48, title, 512, p.titleY, kCentred, p.TitleArea());
}

// The longest name the name entry lets through: letters are taken while the
// name is narrower than 140 pixels in the text font and shorter than 12.
String LongestName() {
  // Keeps the letter with the largest GetCharOffset; only a strictly larger one replaces the
  // current choice, so a tie keeps the earlier letter.
  char16_t widest = u'W';
  for (char16_t c = u'A'; c <= u'z'; ++c)
    if (std::isalpha(int(c)) && FontText.GetCharOffset(uint8_t(c)) > FontText.GetCharOffset(uint8_t(widest)))
      widest = c;
  String name;
  while (name.size() < 12 && FontText.GetTextWidth(name) < 140) name += widest;
  return name;
}

String NumberText(long long n) {
  return IntToText(n);
}

// Seven table rows, numbered from 1.
const float kRows[] = {1, 2, 3, 4, 5, 6, 7};

// --- the screens ---------------------------------------------------------

void Options(Screen& s) {
  // The big popup squeezed to 0.6 of its width.
  const Popup p = OpenPopup(s, 2, true);
  Title(s, p, Text("options"));
  constexpr float kPaperWidening = 1.1f;
  // The paper is widened by 1.1, and its side margin is widened with it; no margin is kept at top
  // or bottom.
  const Box paper =
      s.Picture("data/UI/playermenu.png", 512, 384, kPaperWidening, 1, false).Shrunk(kPaperMargin * kPaperWidening, 0);
  const float rows[] = {289, 384};
  const char* headings[] = {"music", "sound"};
  for (int i = 0; i < 2; ++i) {
    const float y = rows[i];
    // The slider track blocks texts. Its heading sits 58 above the row, and its two ends sit 20
    // above, ending at 322 and starting at 702.
    s.Picture("data/UI/optionstrack.png", 512, y);
    s.Add("slider heading", FontText, Text(headings[i]), 512, y - 58, kCentred, paper);
    s.Add("slider end", FontText24, Text("quiet"), 322, y - 20, kRight, paper);
    s.Add("slider end", FontText24, Text("loud"), 702, y - 20, kLeft, paper);
  }
  const struct {
    float x, y;
    const char* key;
  } boxes[] = {{302, 434, "fullscreen"}, {552, 434, "showhelp"}, {442, 484, "gfxcursor"}};
  // The check boxes block texts, and each label starts 37 right of its box's centre.
  for (const auto& b : boxes) s.Picture("data/UI/cb.png", b.x, b.y);
  for (const auto& b : boxes) s.Add("switch", FontText, Text(b.key), b.x + 37, b.y - 20, kLeft, paper);
  s.Button(362, 614, Text("credits"));
  s.Button(662, 614, Text("ok"));
}

void Credits(Screen& s) {
  const Popup p = OpenPopup(s, 1, false);
  // The title is a fixed string, not a language text.
  Title(s, p, u"Velmora");
  // The credits start at 234 and run down one font height per "%n" line.
  s.Add("credits", FontText24, Text("creditstext"), 512, 234, kLines, p.Body());
  s.Button(512, 504, Text("ok"));
}

void MapHelp(Screen& s) {
  const Popup p = OpenPopup(s, 2, true);
  Title(s, p, Text("helproadmaptitle"));
  s.Add("help", FontText, Text("helproadmaptext"), 512, 226, kLines, p.Body());
  s.Button(512, 586, Text("ok"));
}

void PlayerMenu(Screen& s) {
  const Popup p = OpenPopup(s, 2, true);
  Title(s, p, Text("playermenu"));
  // The paper is drawn centred at 364, while yTop below is reckoned from 384.
  const Box paper = s.Picture("data/UI/playermenu.png", 512, 364, 1, 1, false);
  const float w = paper.x1 - paper.x0, h = paper.y1 - paper.y0;
  // The name column starts 40 in from the paper's left edge, and the points column ends 40 in from
  // its right.
  const float xName = 512 - w / 2 + 40, xPoints = 512 + w / 2 - 40, yTop = 384 - h / 2;
  // Rows are 0.8 of a font height apart: a font 30 high gives rows 24 apart.
  const float rh = 0.8f * float(FontText.GetFontHeight());
  s.Add("heading", FontDialog, Text("player"), xName, yTop - 8, kLeft, paper);
  s.Add("heading", FontDialog, Text("game"), 512, yTop - 8, kCentred, paper);
  s.Add("heading", FontDialog, Text("points"), xPoints, yTop - 8, kRight, paper);
  for (float n : kRows) {
    const float y = yTop + rh * n;
    // Every row carries the widest name the entry allows, the largest level and a seven-digit
    // score.
    s.Add("row name", FontText, LongestName(), xName, y, kLeft, paper);
    s.Add("row level", FontText, u"80", 512, y, kCentred, paper);
    s.Add("row points", FontText, u"9999999 ", xPoints, y, kRight, paper);
  }
  s.Button(353, 564, Text("newplayer"));
  s.Button(671, 564, Text("delete"));
  s.Button(512, 564, Text("ok"));
}

void NameEntry(Screen& s) {
  const Popup p = OpenPopup(s, 1, false);
  Title(s, p, Text("newplayer"));
  s.Add("question", FontText, Text("enterplayername"), 512, 299, kCentred, p.Body());
  s.Add("name", FontButton, LongestName() + u"_", 512, 363, kCentred, p.Body());
  s.Button(422, 484, Text("back"));
  s.Button(602, 484, Text("ok"));
}

void DeletePlayer(Screen& s) {
  const Popup p = OpenPopup(s, 0, false);
  Title(s, p, Text("delete"));
  s.Add("question", FontText, Text("delplayersure"), 512, 299, kCentred, p.Body());
  s.Add("question", FontText, Text("delplayersure2"), 512, 339, kCentred, p.Body());
  s.Add("name", FontText, LongestName(), 512, 389, kCentred, p.Body());
  s.Button(422, 484, Text("back"));
  s.Button(602, 484, Text("ok"));
}

void Champions(Screen& s) {
  const Popup p = OpenPopup(s, 2, true);
  Title(s, p, Text("champions"));
  s.Picture("data/UI/scores.png", 512, 392, 1, 1, false);
  const struct {
    const char* key;
    float x;
  } headings[] = {{"rank", 324}, {"name", 458}, {"points", 611}, {"level", 699}};
  for (const auto& h : headings) s.Add("heading", FontDialog, Text(h.key), h.x, 193, kCentred, p.Body());
  for (float r : kRows) {
    // Rows 46 apart from 238: row 7 falls at 514.
    const float y = 238 + (r - 1) * 46;
    s.Add("rank", FontText, NumberText(int(r)), 323, y, kCentred, p.Body());
    s.Add("name", FontText, LongestName(), 368, y, kLeft, p.Body());
    s.Add("points", FontText, u"9999999", 654, y, kRight, p.Body());
    s.Add("level", FontText, u"80", 697, y, kCentred, p.Body());
  }
  s.Button(512, 586, Text("ok"));
}

void InGameMenu(Screen& s) {
  const Popup p = OpenPopup(s, 0, false);
  Title(s, p, Text("menu"));
  s.Button(427, 374, Text("help"));
  s.Button(427, 454, Text("exit"));
  s.Button(597, 374, Text("options"));
  s.Button(597, 454, Text("continue"));
}

void Quit(Screen& s) {
  // The small popup widened by 1.3; its frame margins below scale across the same way.
  const Box outer = s.Picture("data/UI/popupsmall.png", 512, 384, 1.3f, 1, false);
  const float h = outer.y1 - outer.y0;
  const Box body = outer.Shrunk(kPopupFrame * 1.3f, kPopupFrame);
  // One question line per dialog-font height plus 4.
  const float l = float(FontDialog.GetFontHeight() + 4);
  s.Add("title", FontDialog48, Text("exitquestion"), 512, 384 - h / 2 + 35, kCentred,
        outer.Shrunk(kPopupFrame * 1.3f, 0));
  // The questions sit at 2 and 3 such lines below a 17-pixel start. A dialog font 40 high gives l
  // = 44, placing them 105 and 149 below the top.
  s.Add("question", FontText, Text("exitsure"), 512, 384 - h / 2 + 17 + 2 * l, kCentred, body);
  s.Add("question", FontText, Text("exitsave"), 512, 384 - h / 2 + 17 + 3 * l, kCentred, body);
  s.Button(427, 504, Text("back"));
  s.Button(597, 504, Text("ok"));
}

void Resume(Screen& s) {
  const Popup p = OpenPopup(s, 0, false);
  Title(s, p, Text("resumegame"));
  s.Add("question", FontText, Text("wantresume"), 512, 284, kCentred, p.Body());
  s.Add("question", FontText, Text("wantresume2"), 512, 329, kCentred, p.Body());
  s.Button(512, 439, Text("back"));
  s.Button(427, 504, Text("newgame"));
  s.Button(597, 504, Text("resumegame"));
}

void NewGame(Screen& s) {
  const Popup p = OpenPopup(s, 0, false);
  Title(s, p, Text("newgame"));
  s.Add("question", FontText, Text("newgame2"), 512, 309, kCentred, p.Body());
  s.Add("question", FontText, Text("newgame3"), 512, 344, kCentred, p.Body());
  s.Add("question", FontText, Text("newgame4"), 512, 374, kCentred, p.Body());
  s.Button(427, 504, Text("yes"));
  s.Button(597, 504, Text("no"));
}

void Pause(Screen& s) {
  const Popup p = OpenPopup(s, 1, false);
  Title(s, p, Text("pause"));
  s.Add("hint", FontText, Text("clicktocontinue"), 512, 340, kLines, p.Body());
}

// The help pages share their box, buttons and 3 x 3 board pictures.
Popup HelpPage(Screen& s, const String& title, std::initializer_list<std::pair<float, float>> boards) {
  // Every help page is the big popup at full width.
  const Popup p = OpenPopup(s, 2, false);
  Title(s, p, title);
  // The boards block texts, so the page's text must run around them.
  for (const auto& [x, y] : boards) s.Picture("data/UI/niner.png", x, y);
  // Three buttons on one row at 312, 512 and 712.
  s.Button(512, 610, Text("ok"));
  s.Button(312, 610, Text("back"));
  s.Button(712, 610, Text("next"));
  return p;
}

void HelpMoss(Screen& s) {
  const Popup p = HelpPage(s, Text("helpdirttitle"), {{257, 284}, {767, 284}});
  s.Picture("data/ui/uitopfull.png", 512, 234);
  s.Picture("data/UI/helptileexpl.png", 767, 332);
  s.Add("help", FontText, Text("helpdirttext"), 512, 410, kLines, p.Body());
}

void HelpBombs(Screen& s) {
  const Popup p = HelpPage(s, Text("helpbombstitle"), {{192, 270}, {832, 270}, {192, 465}, {832, 465}});
  s.Add("help", FontText, Text("helpbombstext"), 512, 190, kLines, p.Body());
}

void HelpStones(Screen& s) {
  const Popup p = HelpPage(s, Text("helpstonetitle"), {{177, 384}, {847, 384}});
  s.Picture("data/UI/helpstoneexpl.png", 847, 384);
  s.Add("help", FontText, Text("helpstonetext"), 512, 190, kLines, p.Body());
}

// A power-up's own page: its title and text, its button pictures at the right.
std::function<void(Screen&)> HelpPowerUp(std::string name, std::vector<std::pair<float, float>> boards) {
  // name and boards are captured by value, so each table entry keeps its own power-up.
  return [name, boards](Screen& s) {
    // The title and text keys are this prefix plus "title" or "text".
    const String key = u"helppowerup" + FromUtf8(name);
    const Popup p = OpenPopup(s, 2, false);
    Title(s, p, g_lang.GetText(key + u"title"));
    for (const auto& [x, y] : boards) s.Picture("data/UI/niner.png", x, y);
    s.Picture("data/powerups/" + name + "/canvas.png", 845, 384);
    s.Picture("data/powerups/" + name + "/ready.png", 845, 384);
    // Only the explosive's page adds a trail of nine blocking explosives, stepping 24 right from
    // 666 and shrinking by 0.1 each. The ninth lands at 858 at a tenth of full size.
    if (name == "throwexplosive")
      for (int i = 1; i <= 9; ++i)
        s.Picture("data/effects/explosive.png", 642 + 24 * i, 384, 1 - 0.1f * i, 1 - 0.1f * i);
    s.Add("help", FontText24, g_lang.GetText(key + u"text"), 512, 190, kLines, p.Body());
    s.Button(512, 610, Text("ok"));
  };
}

void ScoreBoard(Screen& s) {
  const Box board = s.Picture("data/UI/popupmedium.png", 512, 384, 1, 1, false);
  // The score paper keeps its margin on all four sides.
  const Box paper = s.Picture("data/UI/playermenu.png", 512, 384, 1, 1, false).Shrunk(kPaperMargin, kPaperMargin);
  const float w = board.x1 - board.x0, h = board.y1 - board.y0;
  s.Add("title", FontWin, Text("dayover"), 512, 384 - h / 2 + 35, kCentred, board.Shrunk(kPopupFrame, 0));
  // Labels start and values end 105 in from the board's sides.
  const float x1 = 512 - w / 2 + 105, x2 = 512 + w / 2 - 105;
  const struct {
    const char* key;
    const char16_t* value;
  } rows[] = {{"timebonus", u"2000"},
              {"smasheddirt", u"5200"},
              {"pointsinthislevel", u"99999"},
              {"pointsinthisgame", u"9999999"}};
  // Four rows, 40 apart: 344, 384, 424 and 464.
  float y = 384 - 40;
  for (const auto& r : rows) {
    String label = Text(r.key);
    // The dirt row carries a sample count after its label, which makes the label wider.
    if (std::string(r.key) == "smasheddirt") label += u": 260 \u00d7 20";
    s.Add("label", FontText, label, x1, y, kLeft, paper);
    s.Add("value", FontText, r.value, x2, y, kRight, paper);
    y += 40;
  }
  // The medal's caption beside it above the rows, and the banner's result on its band.
  for (int medal = 1; medal <= 3; ++medal)
    s.Add("medal", FontText, Text(("medal" + std::to_string(medal)).c_str()) + u"  2:30", 512 + 40, 262, kCentred, paper,
          "medal");
  String banner = Text("levelcleared");
  // "%1" in the banner becomes the highest level number.
  banner.replace(banner.find(u"%1"), 2, u"80");
  // The banner's band: 272 to 752 across and 0 to 200 down.
  const Box band{512 - 250 + 10, 0, 512 + 250 - 10, 200};
  // The banner's top is at 92 - 10 - 24 = 58.
  s.Add("banner", FontDialog48, banner, 512, 92 - 10 - 24, kCentred, band);
  s.Button(512, 580, Text("ok"));
}

String LevelName(int level) {
  // A level's game number runs 1 to 10 and its chapter goes up every ten levels. Level 11 is
  // chapter 2, game 1; level 80 is chapter 8, game 10.
  const int game = level % 10 == 0 ? 10 : level % 10;
  return Text("chapter") + u" " + NumberText((level - 1) / 10 + 1) + u" - " + Text("game") + u" " + NumberText(game);
}

void LevelPreview(Screen& s) {
  // The preview board rests at 391, while its title and line positions are reckoned from 384.
  const Box board = s.Picture("data/UI/popupmedium.png", 512, 391, 1, 1, false);
  const float h = board.y1 - board.y0;
  // All 80 titles share one slot, since only one shows at a time.
  for (int level = 1; level <= 80; ++level)
    s.Add("title", FontDialog48, LevelName(level), 512, 384 - h / 2 + 35, kCentred, board.Shrunk(kPopupFrame, 0),
          "title");
  // The longest best-time line: the largest time and the widest name.
  const String best = Text("besttime") + u" 99:59:59 " + Text("by") + u" " + LongestName();
  const Box body = board.Shrunk(kPopupFrame, kPopupFrame);
  // The best-time line starts 150 above the board's lower edge.
  const float lineTop = 384 + h / 2 - 150;
  // The no-best-time text and the best-time line share the slot "best", since only one of them
  // shows.
  s.Add("best time", FontText, Text("nobesttime"), 512, lineTop, kLines, body, "best");
  s.Button(412, 604, Text("back"));
  s.Button(612, 604, Text("play"));
  // A player who has won the level has a best time and a run to watch: the
  // round watch button follows the line, and both stay on the paper, clear
  // of each other and of the buttons below.
  const auto watch = PictureSize("data/UI/watchbutton.png");
  // g_bestTimeLine gets the line's width, the watch picture's width (0 when that picture is
  // missing) and the line's top. It returns where to centre the text and where to put the watch
  // button.
  const BestTimeLine line = g_bestTimeLine(FontText.GetTextWidth(best), watch ? watch->first : 0, lineTop);
  s.Add("best time", FontText, best, line.textCentreX, lineTop, kLines, body, "best");
  // The watch button blocks texts, so the best-time line is checked against it; a missing picture
  // is listed there too.
  s.Picture("data/UI/watchbutton.png", line.watchX, line.watchY);
}

// The small hint box, pushed into the screen at its top-left corner.
void HintBoxes(Screen& s) {
  // The hint box is placed by its corner, so its size is read directly, not through Picture.
  const auto size = PictureSize("data/UI/popupmini.png");
  if (!size) {
    s.missing.push_back("data/UI/popupmini.png");
    return;
  }
  const float w = float(size->first), h = float(size->second), x = 300, y = 300;
  // Top-left at (300, 300), not centred.
  const Box box{x, y, x + w, y + h};
  std::vector<String> hints;
  for (int level = 1; level <= 80; ++level) hints.push_back(LevelName(level));
  // Each price yields two hints, one to unlock and one to use, so the 80 level names are joined by
  // 16 price texts.
  for (int cost : {27500, 47500, 70000, 105000, 4500, 7500, 2500, 12500}) {
    hints.push_back(Text("unlockitfor") + u" " + NumberText(cost));
    hints.push_back(Text("useitfor") + u" " + NumberText(cost));
  }
  // All hints share one slot. Each is centred across the box, starts 15 below its top, and keeps 6
  // off the box's sides but not off its top or bottom.
  for (const String& hint : hints) s.Add("hint", FontDialog, hint, x + w / 2, y + 15, kLines, box.Shrunk(6, 0), "hint");
}

void MainMenu(Screen& s) {
  // The welcome may use the whole 1024 by 768 screen.
  const Box screen{0, 0, 1024, 768};
  // The menu picture in the top corner blocks the welcome.
  s.Picture("data/match3/menu.png", 967, 29);
  s.Add("welcome", FontTitle, Upper(Text("welcome") + u" " + LongestName()), 512, 0, kLines, screen, "welcome");
  // Both welcomes share a slot, since one player's welcome shows at a time.
  s.Add("welcome", FontTitle, Upper(Text("welcome") + u" " + Text("defaultplayer")), 512, 0, kLines, screen, "welcome");
  s.Button(95, 740, Text("player"));
  s.Button(355, 740, Text("champions"));
  s.Button(665, 740, Upper(Text("options")));
  s.Button(925, 740, Upper(Text("startgame")));
}

void Roadmap(Screen& s) {
  s.Button(95, 740, Text("back"));
  s.Button(512, 740, Text("help"));
  s.Button(925, 740, Text("startgame"));
}

void Story(Screen& s) {
  s.Button(100, 740, Text("back"));
  s.Button(900, 740, Text("continue"));
}

void TopBar(Screen& s) {
  // The bar is only a place for its texts and blocks none of them.
  const Box bar = s.Picture("data/match3/m3uiup.png", 512, 44, 1, 1, false);
  s.Picture("data/match3/menu.png", 967, 29);
  // The goal items are drawn at 80 %, their counts over their lower part.
  for (int k = 1; k <= 5; ++k)
    s.Picture("data/match3/item1-" + std::to_string(k) + ".png", 362 + 50.0f * k, 24, 0.8f, 0.8f);
  s.Add("moss left", FontHeadbar, u"260", 112, 13, kLeft, bar);
  s.Add("clock", FontHeadbar, u"99:59:59", 238, 13, kLeft, bar);
  const String points = u"9999999";
  // The left edge sits half the points' FontDialog width left of 840, while the ink is measured in
  // FontHeadbar.
  s.Add("points", FontHeadbar, points, 840 - float(FontDialog.GetTextWidth(points) / 2), 13, kLeft, bar);
  // Each count is centred on its item and may lie over it.
  for (int k = 1; k <= 5; ++k) s.Add("goal count", FontHeadbar, u"999", 362 + 50.0f * k, 39, kLines, bar, "", true);
}

void Loading(Screen& s) {
  const Box bar = s.Picture("data/ui/loadbar.png", 512, 746, 1, 1, false);
  // The captions keep 8 in from the bar's ends and have the full screen height.
  const Box area{bar.x0 + 8, 0, bar.x1 - 8, 768};
  const float kerning = FontDialog.Kerning.GetHKerning();
  // The captions are measured with a horizontal kerning of 3. The old value is put back
  // afterwards, so later screens measure with the font's own kerning.
  FontDialog.Kerning.SetHKerning(3.0f);
  for (const char* key : {"loading", "loadingfinished"})
    s.Add("caption", FontDialog, Text(key), 512, 729, kCentred, area, "caption");
  FontDialog.Kerning.SetHKerning(kerning);
}

struct ScreenCase {
  const char* name;
  std::function<void(Screen&)> build;
};

// Lets gtest print a case by its name.
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

// Each entry becomes one instance of the layout test, named by its first field.
const ScreenCase kScreens[] = {
    {"Options", Options},
    {"Credits", Credits},
    {"RoadmapHelp", MapHelp},
    {"PlayerMenu", PlayerMenu},
    {"NameEntry", NameEntry},
    {"DeletePlayer", DeletePlayer},
    {"Champions", Champions},
    {"InGameMenu", InGameMenu},
    {"Quit", Quit},
    {"Resume", Resume},
    {"NewGame", NewGame},
    {"Pause", Pause},
    {"HelpMoss", HelpMoss},
    {"HelpBombs", HelpBombs},
    {"HelpStones", HelpStones},
    {"HelpRemoveLine", HelpPowerUp("removeline", {{282, 384}, {557, 384}})},
    {"HelpRemoveSameItems", HelpPowerUp("removesameitems", {{282, 384}, {557, 384}})},
    {"HelpThrowExplosive", HelpPowerUp("throwexplosive", {{282, 384}, {562, 384}})},
    {"HelpReplaceAllItems", HelpPowerUp("replaceallitems", {{282, 384}, {482, 384}, {672, 384}})},
    {"ScoreBoard", ScoreBoard},
    {"LevelPreview", LevelPreview},
    {"HintBoxes", HintBoxes},
    {"MainMenu", MainMenu},
    {"Roadmap", Roadmap},
    {"Story", Story},
    {"TopBar", TopBar},
    {"Loading", Loading},
};

class DataLayout : public DataFolder, public ::testing::WithParamInterface<ScreenCase> {};
class DataButtonLabels : public DataFolder {};
class DataFrames : public datatest::DataRoot {};

// A pixel this opaque or more is seen; fainter edges of a soft shadow are not.
constexpr int kSeenAlpha = 24;

// The part of a picture that shows, in its own pixels; none when the
// picture is missing.
std::optional<Box> SeenPart(const std::string& path) {
  // None is returned when the picture cannot be loaded.
  const PixmapPtr pix = LoadPixmap(FromUtf8(path));
  if (!pix) return std::nullopt;
  // A picture without alpha shows in full.
  if (!pix->HasAlpha()) return Box{0, 0, float(pix->width), float(pix->height)};
  Box seen{1e9f, 1e9f, -1e9f, -1e9f};
  for (int y = 0; y < pix->height; ++y)
    for (int x = 0; x < pix->width; ++x)
      if (pix->Pixel(x, y)[3] >= kSeenAlpha) {
        seen.x0 = std::min(seen.x0, float(x));
        seen.y0 = std::min(seen.y0, float(y));
        // x + 1 and y + 1, so the far edges lie past the last seen pixel.
        seen.x1 = std::max(seen.x1, float(x + 1));
        seen.y1 = std::max(seen.y1, float(y + 1));
      }
  return seen;
}

}  // namespace

TEST_P(DataLayout, TextsFitTheirPlaces) {
  // The font must be loaded, or every measurement would be empty.
  ASSERT_EQ(FontText.FontLoaded(), 1);
  Screen s;
  GetParam().build(s);
  // A missing picture fails the screen here, before any measuring.
  ASSERT_TRUE(s.missing.empty()) << "pictures missing: " << ::testing::PrintToString(s.missing);
  // A screen must have measured at least one line, so blank texts cannot pass unnoticed.
  ASSERT_FALSE(s.lines.empty());

  for (size_t i = 0; i < s.lines.size(); ++i) {
    const Line& a = s.lines[i];
    EXPECT_TRUE(a.area.Contains(a.ink)) << a.what << " at " << a.ink << " leaves its place " << a.area;
    // Only lines marked as drawn over pictures skip the picture check.
    if (!a.overPictures) {
      for (const auto& [picture, box] : s.pictures)
        EXPECT_FALSE(a.ink.Overlaps(box)) << a.what << " at " << a.ink << " runs into " << picture << " at " << box;
    }
    // Each pair of lines is checked once.
    for (size_t j = i + 1; j < s.lines.size(); ++j) {
      const Line& b = s.lines[j];
      // Lines in the same non-empty slot take turns and are never compared.
      if (!a.slot.empty() && a.slot == b.slot) continue;
      EXPECT_FALSE(a.ink.Overlaps(b.ink)) << a.what << " at " << a.ink << " runs into " << b.what << " at " << b.ink;
    }
  }
}

// Every label a text button shows, on either button picture.
TEST_F(DataButtonLabels, FitBothButtonPictures) {
  const struct {
    const char* key;
    bool upper;
  } labels[] = {{"startgame", true}, {"options", true},     {"player", false}, {"champions", false}, {"back", false},
                {"help", false},     {"startgame", false},  {"play", false},   {"continue", false},  {"credits", false},
                {"ok", false},       {"newplayer", false},  {"delete", false}, {"exit", false},      {"options", false},
                {"newgame", false},  {"resumegame", false}, {"yes", false},    {"no", false},        {"next", false}};
  // Both button pictures must be present, and every label must fit each of them.
  for (const char* picture : {"data/UI/buttonsmall.png", "data/UI/buttonlarge.png"}) {
    const auto size = PictureSize(picture);
    ASSERT_TRUE(size) << picture << " is missing";
    for (const auto& l : labels) {
      const String label = l.upper ? Upper(Text(l.key)) : Text(l.key);
      const Box ink = Ink(FontButton, label, 0, 0);
      // The label's ink width may use the picture's width less 26 at each end.
      EXPECT_LE(ink.x1 - ink.x0, float(size->first) - 2 * kButtonRim)
          << "\"" << ToUtf8(label) << "\" is too wide for " << picture;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screen, DataLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// Frames, bars and sheets drawn centred where the screens rest them show
// whole: nothing of them is cut by the screen's edges.
TEST_F(DataFrames, ShowWholeOnTheScreenWhereTheyRest) {
  const struct {
    const char* path;
    float x, y, sx;
    const char* where;
  } frames[] = {
      {"data/ui/loadbar.png", 512, 746, 1, "the loading bar at rest"},
      {"data/UI/loadfill.png", 512, 756, 1, "the loading bar's filling at rest"},
      {"data/UI/popupbig.png", 512, 384, 1, "help pages"},
      {"data/UI/popupbig.png", 512, 384, 0.6f, "options, champions, player menu"},
      {"data/UI/popupmedium.png", 512, 384, 1, "score board"},
      {"data/UI/popupmedium.png", 512, 391, 1, "level preview"},
      {"data/UI/popupsmall.png", 512, 384, 1, "questions"},
      {"data/UI/popupsmall.png", 512, 384, 1.3f, "quit question"},
      {"data/UI/playermenu.png", 512, 384, 1.1f, "options"},
      {"data/UI/scores.png", 512, 392, 1, "champions"},
  };
  const Box screen{0, 0, 1024, 768};
  for (const auto& f : frames) {
    const auto size = PictureSize(f.path);
    const auto seen = SeenPart(f.path);
    ASSERT_TRUE(size && seen) << f.path << " is missing";
    // The full picture's top-left as drawn, with only the width scaled.
    const float left = f.x - float(size->first) * f.sx / 2, top = f.y - float(size->second) / 2;
    // The seen part is carried into screen pixels, scaling it across only.
    const Box shown{left + seen->x0 * f.sx, top + seen->y0, left + seen->x1 * f.sx, top + seen->y1};
    // With Contains' half-pixel slack, the seen part must lie within the 1024 by 768 screen.
    EXPECT_TRUE(screen.Contains(shown)) << f.path << " (" << f.where << ") shows at " << shown << ", beyond the screen";
  }
}
