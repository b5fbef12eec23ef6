/*
 * Reads the story file into numbered pages of paragraphs and paints one page's text card with
 * cairo. LoadStory reads the file and ParseStory splits it at "== n ==" headings, checking that
 * pages 1..count each appear once and have text. Face opens each typeface file once and caches the
 * cairo face, so the font helpers can be called freely. DrawStoryCard shrinks the title until it
 * fits one line, then tries body sizes through SetBody, from largest to smallest, until the card
 * fits the room. Only then does it paint the shadow and paper, frame, title, rule, initial, body
 * and footer, in that order, so each later part lies on top of the earlier ones.
 */
#include "story_text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "interface_paint.h"
#include "style.h"

namespace assetgen::story {

namespace {

// Ends the whole process with status 1, so nothing after a Fail call runs.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "assetgen: %s\n", what.c_str());
  std::exit(1);
}

std::string TrimSpace(const std::string& s) {
  // The carriage return is trimmed because getline leaves it on CRLF lines. An all-blank string
  // gives npos for the first index and so returns empty.
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// "== 12 == Title" -> 12 and the title; 0 for any other line.
int PageHeading(const std::string& line, std::string* title) {
  // rfind at position 0 only tests the prefix, so the marks must open the trimmed line.
  if (line.rfind("==", 0) != 0) return 0;
  size_t close = line.find("==", 2);
  if (close == std::string::npos) return 0;
  std::string num = TrimSpace(line.substr(2, close - 2));
  // One to four digits keeps stoi from overflowing. A heading numbered 0 returns 0, so the line is
  // treated as ordinary text.
  if (num.empty() || num.find_first_not_of("0123456789") != std::string::npos || num.size() > 4) return 0;
  *title = TrimSpace(line.substr(close + 2));
  return std::stoi(num);
}

}  // namespace

// Comment lines are skipped, blank lines end a paragraph, and consecutive text lines join into one
// paragraph. On a problem it sets *problem and returns an empty vector. Otherwise problem stays
// empty and page i sits at index i-1.
std::vector<StoryPage> ParseStory(const std::string& text, int count, std::string* problem) {
  problem->clear();
  std::vector<StoryPage> pages;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  bool open = false;  // a paragraph is being collected
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = TrimSpace(raw);
    // Tested after trimming, so an indented '#' line is a comment too. It does not close the open
    // paragraph, so the lines on either side of it still join.
    if (!line.empty() && line[0] == '#') continue;
    std::string title;
    // A heading opens a page with no paragraphs and closes any open paragraph. Its title may be
    // empty.
    if (int n = PageHeading(line, &title)) {
      pages.push_back({n, title, {}});
      open = false;
      continue;
    }
    if (line.empty()) {
      open = false;
      continue;
    }
    // Any text before the first heading is an error, reported with a 1-based line number.
    if (pages.empty()) {
      *problem = "text before the first page heading, line " + std::to_string(lineNo);
      return {};
    }
    auto& paras = pages.back().paragraphs;
    // Joining uses one space, so the lines "a b" and "c" become the paragraph "a b c".
    if (open) paras.back() += " " + line;
    else paras.push_back(line);
    open = true;
  }
  // A slot whose number is still 0 counts as unfilled. A negative count gives no slots.
  std::vector<StoryPage> ordered(size_t(std::max(count, 0)));
  for (auto& p : pages) {
    // Pages are checked in file order, so the first failing page decides the message.
    if (p.number < 1 || p.number > count) {
      *problem = "page " + std::to_string(p.number) + " is not one of 1 to " + std::to_string(count);
      return {};
    }
    if (ordered[size_t(p.number - 1)].number) {
      *problem = "page " + std::to_string(p.number) + " appears twice";
      return {};
    }
    if (p.paragraphs.empty()) {
      *problem = "page " + std::to_string(p.number) + " has no text";
      return {};
    }
    ordered[size_t(p.number - 1)] = std::move(p);
  }
  // Reports the lowest gap: with count 17 and headings 1..16, the message is "page 17 is missing".
  for (int i = 0; i < count; ++i)
    if (!ordered[size_t(i)].number) {
      *problem = "page " + std::to_string(i + 1) + " is missing";
      return {};
    }
  return ordered;
}

// Reads the file as raw bytes. An unreadable file or any parse problem ends the process, with the
// path in front of the message.
std::vector<StoryPage> LoadStory(const std::string& contentDir, int count) {
  std::string path = contentDir + "/story/story.txt";
  std::ifstream f(path, std::ios::binary);
  if (!f) Fail("cannot read " + path);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string problem;
  std::vector<StoryPage> pages = ParseStory(ss.str(), count, &problem);
  if (!problem.empty()) Fail(path + ": " + problem);
  return pages;
}

// ---- Faces ------------------------------------------------------------------

namespace {

// Only its address is used, as the key under which each cairo face holds its FreeType face.
const cairo_user_data_key_t kFaceKey{};

// The lambda runs once, on the first call; the library is never released.
FT_Library Library() {
  // Lives as long as the generator: cairo keeps faces in its caches.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l)) Fail("FreeType does not start");
    return l;
  }();
  return lib;
}

}  // namespace

// Cached by the exact path string, and never destroyed, so each pointer stays valid for the life
// of the process. A file that cannot be opened ends the process.
cairo_font_face_t* Face(const std::string& file) {
  static std::map<std::string, cairo_font_face_t*> cache;
  auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  FT_Face ft = nullptr;
  if (FT_New_Face(Library(), file.c_str(), 0, &ft)) Fail("cannot open the typeface " + file);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  // The FreeType face must outlive every cairo use of it.
  cairo_font_face_set_user_data(face, &kFaceKey, ft, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
  cache[file] = face;
  return face;
}

namespace faces {
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
// Each of these goes through Face's cache, so after the first call it returns the same pointer.
cairo_font_face_t* Serif() { return Face(kLiberation + "LiberationSerif-Regular.ttf"); }
cairo_font_face_t* SerifItalic() { return Face(kLiberation + "LiberationSerif-Italic.ttf"); }
cairo_font_face_t* SerifBold() { return Face(kLiberation + "LiberationSerif-Bold.ttf"); }
cairo_font_face_t* SerifBoldItalic() { return Face(kLiberation + "LiberationSerif-BoldItalic.ttf"); }
cairo_font_face_t* Display() { return Face(kDejaVu + "DejaVuSerif-Bold.ttf"); }
}  // namespace faces

// Turning off hinting of outlines and metrics keeps advances from being rounded to whole pixels.
// Widths from TextWidth then add up exactly as DrawBody places the words.
void UseFont(cairo_t* cr, cairo_font_face_t* face, double size) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Uses the advance rather than the ink width, so a space has width and a sum of word and space
// widths equals the pen travel.
double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// y_bearing of "H" is negative above the baseline, so negating it gives the cap height at the
// current size.
double CapHeight(cairo_t* cr) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, "H", &e);
  return -e.y_bearing;
}

// A negative align puts the left end at x, 0 centres the text on x, and a positive value puts the
// right end at x. The width is measured only when needed. new_path drops the current point that
// show_text leaves.
void DrawText(cairo_t* cr, const std::string& text, double x, double y, int align, const Rgba& colour) {
  double w = align < 0 ? 0 : TextWidth(cr, text);
  cairo_move_to(cr, align < 0 ? x : align == 0 ? x - w / 2 : x - w, y);
  SetSource(cr, colour);
  cairo_show_text(cr, text.c_str());
  cairo_new_path(cr);
}

// ---- Typesetting --------------------------------------------------------------

namespace {

struct Word {
  std::string text;
  double width;
};

// Baselines are measured from the body top, so DrawBody can place the body anywhere on the card.
struct Line {
  std::vector<Word> words;
  double indent = 0;   // from the column's left edge
  double natural = 0;  // width with plain spaces
  bool closing = false;  // centred italic line
  double baseline = 0;   // from the top of the body
};

struct Initial {
  bool present = false;
  std::string letter;
  double box = 0;  // side of the square
  // Number of lines indented to pass beside the initial.
  int lines = 3;
};

struct Layout {
  double size = 0, leading = 0, space = 0;
  std::vector<Line> lines;
  Initial initial;
  double height = 0;  // of the body
};

// Splits on any whitespace, so runs of spaces collapse and blank text gives no words.
std::vector<std::string> SplitWords(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Bytes of the first UTF-8 character.
size_t FirstCharLength(const std::string& s) {
  // The lead byte picks the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
  // otherwise four. The clamp stops a cut-off sequence from running past the end.
  if (s.empty()) return 0;
  unsigned char c = static_cast<unsigned char>(s[0]);
  size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(n, s.size());
}

// Ragged-right lines chosen together rather than greedily: the sum of the
// squared gaps at the line ends is kept small, and a last line of a single
// short word is avoided. indentFor(line) narrows the first lines.
template <typename IndentFn>
std::vector<std::pair<size_t, size_t>> BreakLines(const std::vector<double>& widths, double space, double column,
                                                  IndentFn indentFor) {
  const size_t n = widths.size();
  // Each pair is a [begin, end) range of word indices. With no words it returns one empty line, so
  // an empty paragraph still takes a line.
  if (n == 0) return {{0, 0}};
  // Every line takes at least one word, so n lines are always enough.
  const size_t maxLines = n + 1;
  const double kInf = 1e300;
  // cost[i][l]: words [0, i) set in l lines; from[i][l]: where the last line began.
  std::vector<std::vector<double>> cost(n + 1, std::vector<double>(maxLines + 1, kInf));
  std::vector<std::vector<size_t>> from(n + 1, std::vector<size_t>(maxLines + 1, 0));
  cost[0][0] = 0;
  // A fixed cost for each line makes fewer lines win when the gaps are alike. With a column of
  // 400, each line costs 32 squared, which is 1024.
  const double perLine = std::pow(column * 0.08, 2);
  for (size_t i = 0; i < n; ++i)
    for (size_t l = 0; l < maxLines; ++l) {
      if (cost[i][l] >= kInf) continue;
      // Room depends on the line's index l, which is why the table tracks the line count and not
      // just the word position.
      double room = column - indentFor(l);
      double natural = 0;
      for (size_t j = i + 1; j <= n; ++j) {
        natural += (j > i + 1 ? space : 0) + widths[j - 1];
        // A word wider than the room may still stand alone on a line, so a break path always
        // exists.
        if (natural > room && j > i + 1) break;
        double c;
        if (j == n) {
          // With a column of 400, a last line made of a single word, or narrower than 88, costs
          // 140 squared (19600) instead of nothing. A lone short word in a one-word paragraph pays
          // this too, but it has no other choice.
          bool runt = (j - i == 1 && n > 1) || natural < column * 0.22;
          c = runt ? std::pow(column * 0.35, 2) : 0;
        } else {
          // An overfull single word gives 0 here rather than a negative cost.
          c = std::pow(std::max(0.0, room - natural), 2);
        }
        c += perLine + cost[i][l];
        // Starts are tried in rising order and only a strictly lower cost replaces a stored one,
        // so on a tie the earlier start of the last line is kept.
        if (c < cost[j][l + 1]) {
          cost[j][l + 1] = c;
          from[j][l + 1] = i;
        }
      }
    }
  // Picks the line count with the lowest total. Any finite cost beats an unreachable one-line
  // layout.
  size_t bestL = 1;
  for (size_t l = 1; l <= maxLines; ++l)
    if (cost[n][l] < cost[n][bestL]) bestL = l;
  std::vector<std::pair<size_t, size_t>> lines;
  // Follows from[] back from the end and inserts each range at the front, so the lines come out in
  // order.
  for (size_t j = n, l = bestL; l > 0; --l) {
    size_t i = from[j][l];
    lines.insert(lines.begin(), {i, j});
    j = i;
  }
  return lines;
}

// Called once for each candidate size by DrawStoryCard. Leading is 1.36 times the size, rounded: a
// size of 20 gives 27.
Layout SetBody(cairo_t* cr, const StoryPage& page, double size, double column) {
  Layout L;
  L.size = size;
  L.leading = std::round(size * 1.36);
  UseFont(cr, faces::Serif(), size);
  L.space = TextWidth(cr, " ");
  double cap = CapHeight(cr);

  // A decorated initial takes the first letter when the page opens with one.
  std::string first = page.paragraphs.front();
  // Only a letter as the first byte earns an initial. A paragraph opening with a quote mark or a
  // digit is set plainly.
  bool letter = !first.empty() && std::isalpha(static_cast<unsigned char>(first[0]));
  if (letter) {
    L.initial.present = true;
    L.initial.letter = first.substr(0, FirstCharLength(first));
    // The square spans three lines: size 20 with leading 27 and a cap of 13 gives round(54 + 13 +
    // 10), which is 77.
    L.initial.box = std::round(2 * L.leading + cap + size * 0.5);
  }

  double y = 0;
  for (size_t p = 0; p < page.paragraphs.size(); ++p) {
    std::string text = page.paragraphs[p];
    // A leading '~' makes a closing line. The tilde is dropped, the text is set in italic at 1.12
    // times the size, and 0.35 leading is added above. A first paragraph that starts with '~' gets
    // no initial, because '~' is not a letter.
    bool closing = !text.empty() && text[0] == '~';
    if (closing) {
      text = TrimSpace(text.substr(1));
      y += L.leading * 0.35;
    }
    // Removes the initial's bytes so the letter is not set twice: "Once upon" becomes "nce upon".
    if (p == 0 && L.initial.present) text = text.substr(L.initial.letter.size());
    UseFont(cr, closing ? faces::SerifItalic() : faces::Serif(), closing ? size * 1.12 : size);
    double space = TextWidth(cr, " ");
    std::vector<std::string> words = SplitWords(text);
    std::vector<double> widths;
    for (const std::string& w : words) widths.push_back(TextWidth(cr, w));
    size_t start = L.lines.size();
    // Moves only the first three lines of the first paragraph right, past the square plus a gap of
    // 0.45 times the size.
    auto indentFor = [&](size_t lineIndex) {
      bool besideInitial = p == 0 && L.initial.present && lineIndex < size_t(L.initial.lines);
      return besideInitial ? L.initial.box + size * 0.45 : 0.0;
    };
    for (const auto& [from, to] : BreakLines(widths, space, column, indentFor)) {
      Line line;
      // The line's index within this paragraph, matching the index BreakLines passed to indentFor.
      line.indent = indentFor(L.lines.size() - start);
      for (size_t i = from; i < to; ++i) {
        line.natural += (i > from ? space : 0) + widths[i];
        line.words.push_back({words[i], widths[i]});
      }
      L.lines.push_back(line);
    }
    for (size_t i = start; i < L.lines.size(); ++i) {
      L.lines[i].closing = closing;
      // Only the very first body line sits one cap height below the top. Every later line,
      // including the first line of each later paragraph, advances by one leading.
      y += (i == 0) ? cap : L.leading;
      L.lines[i].baseline = y;
    }
    // Lines after a short first paragraph still keep clear of the initial.
    if (p == 0 && L.initial.present) {
      // With size 20, a one-line first paragraph leaves y at 13. This raises it to 77 - 13 + 5,
      // which is 69, so the next paragraph starts below the square.
      double below = L.initial.box - cap + size * 0.25;
      y = std::max(y, below);
    }
    if (p + 1 < page.paragraphs.size()) y += L.leading * 0.5;
  }
  L.height = y + size * 0.3;  // descenders of the last line
  return L;
}

// Declared here because DrawBody uses it before its definition.
void Lozenge(cairo_t* cr, double x, double y, double rx, double ry, const Rgba& c);

// Places the words one by one with their measured widths and a plain space, matching SetBody's
// fonts, so the ragged lines come out exactly as they were broken. Closing lines are centred, with
// a small jewel 18 units beyond each end.
void DrawBody(cairo_t* cr, const Layout& L, double x, double top, double column, const Rgba& ink,
              const Rgba& accent) {
  for (const Line& line : L.lines) {
    double y = top + line.baseline;
    UseFont(cr, line.closing ? faces::SerifItalic() : faces::Serif(), line.closing ? L.size * 1.12 : L.size);
    double space = TextWidth(cr, " ");
    double gap = space;
    double pen = x + line.indent;
    if (line.closing) {
      pen = x + (column - line.natural) / 2;
      // The jewels sit 40% of the cap height above the baseline.
      double mid = y - CapHeight(cr) * 0.4;
      Lozenge(cr, pen - 18, mid, 4.5, 4.5, accent);
      Lozenge(cr, pen + line.natural + 18, mid, 4.5, 4.5, accent);
    }
    for (const Word& w : line.words) {
      cairo_move_to(cr, pen, y);
      SetSource(cr, ink);
      cairo_show_text(cr, w.text.c_str());
      cairo_new_path(cr);
      pen += w.width + gap;
    }
  }
}

// A small cut jewel seen from above, for ornaments.
void Lozenge(cairo_t* cr, double x, double y, double rx, double ry, const Rgba& c) {
  // A diamond with half-widths rx and ry, shaded light to dark along its diagonal. It gets a dark
  // outline and a white glint on the upper left. The save and restore keep its source and line
  // widths from leaking out.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - ry);
  cairo_line_to(cr, x + rx, y);
  cairo_line_to(cr, x, y + ry);
  cairo_line_to(cr, x - rx, y);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x - rx, y - ry, x + rx, y + ry);
  Rgba hi = Lighter(c, 0.55), lo = Darker(c, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  // The preserved path is reused for the outline stroke.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.0);
  SetSource(cr, Hex(0x5A3A0A, 0.9));
  cairo_stroke(cr);
  cairo_move_to(cr, x - rx * 0.45, y - ry * 0.1);
  cairo_line_to(cr, x, y - ry * 0.55);
  cairo_set_line_width(cr, 1.1);
  SetSource(cr, {1, 1, 1, 0.7});
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A gold rule that thins out from a jewel in the middle and ends in curls.
void Rule(cairo_t* cr, double cx, double y, double half, const Rgba& accent) {
  cairo_save(cr);
  // Draws the left half, then mirrors it for the right. Each half is a lens 3.2 high at its inner
  // end, 12 units from the centre, tapering to a point at half. Each has a curl 9 units inside the
  // end and a stud at 55% of the way out.
  for (int side = -1; side <= 1; side += 2) {
    double x0 = cx + side * 12, x1 = cx + side * half;
    // Tapered line: a thin lens shape.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y - 1.6);
    cairo_curve_to(cr, x0 + side * half * 0.3, y - 1.4, x1 - side * half * 0.3, y - 0.3, x1, y);
    cairo_curve_to(cr, x1 - side * half * 0.3, y + 0.3, x0 + side * half * 0.3, y + 1.4, x0, y + 1.6);
    cairo_close_path(cr);
    cairo_pattern_t* g = ui::GoldPattern(0, y - 2, 0, y + 2, true);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A curl near the end.
    double cx2 = x1 - side * 9;
    cairo_new_path(cr);
    // A radius equal to the height above the line makes the circle rest on the line.
    cairo_arc(cr, cx2, y - 4.5, 4.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.2);
    SetSource(cr, Hex(0xB88A2C, 0.9));
    cairo_stroke(cr);
    cairo_arc(cr, cx2, y - 4.5, 1.4, 0, 2 * M_PI);
    SetSource(cr, Hex(0xB88A2C, 0.9));
    cairo_fill(cr);
    ui::GoldStud(cr, cx + side * half * 0.55, y, 1.8);
  }
  // Drawn last so the jewel covers the inner ends of both halves.
  Lozenge(cr, cx, y, 8, 6, accent);
  cairo_restore(cr);
}

// Square initial: a jewel-coloured field in a gold frame, the letter in cream
// with a gold edge, a leafy tendril in the corner.
void DrawInitial(cairo_t* cr, int W, int H, const std::string& letter, double x, double y, double box,
                 const Rgba& accent) {
  // The square's path is kept as a closure so the shadow, fill and gold stroke all follow the same
  // outline.
  ui::PathFn field = [=](cairo_t* k) { RoundedRect(k, x, y, box, box, 4); };
  ui::SoftShadow(cr, W, H, field, 1.5, 2.5, 2.5, 0.45);
  cairo_save(cr);
  cairo_new_path(cr);
  field(cr);
  cairo_pattern_t* bg = cairo_pattern_create_radial(x + box * 0.35, y + box * 0.3, box * 0.05, x + box / 2,
                                                    y + box / 2, box * 0.8);
  Rgba hi = Lighter(accent, 0.2), lo = Darker(accent, 0.55);
  cairo_pattern_add_color_stop_rgb(bg, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(bg, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);
  // Faint vine pattern behind the letter.
  cairo_set_line_width(cr, 1.3);
  SetSource(cr, {1, 0.9, 0.6, 0.22});
  // Two mirrored vines, with s set to 1 and then -1, each carrying three small leaves.
  for (int i = 0; i < 2; ++i) {
    double s = i ? -1 : 1;
    double cx = x + box / 2, cy = y + box / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * box * 0.42, cy + s * box * 0.42);
    cairo_curve_to(cr, cx - s * box * 0.1, cy + s * box * 0.1, cx + s * box * 0.05, cy + s * box * 0.4,
                   cx + s * box * 0.38, cy + s * box * 0.22);
    cairo_stroke(cr);
    for (int l = 0; l < 3; ++l) {
      double t = 0.25 + l * 0.25;
      double lx = cx - s * box * 0.42 + s * box * 0.8 * t, ly = cy + s * box * (0.42 - 0.3 * t) + s * box * 0.03;
      cairo_save(cr);
      cairo_translate(cr, lx, ly);
      cairo_rotate(cr, s * (0.6 + l * 0.5));
      // Scaling the unit circle makes each leaf an ellipse 0.07 by 0.03 of the square. The path
      // survives the restore and is filled with the faint colour set before the loop.
      cairo_scale(cr, box * 0.07, box * 0.03);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  ui::StrokeGold(cr, field, 2.6, x, y, x + box, y + box, false);
  ui::PathFn inner = [=](cairo_t* k) { RoundedRect(k, x + 5, y + 5, box - 10, box - 10, 2); };
  cairo_save(cr);
  cairo_new_path(cr);
  inner(cr);
  cairo_set_line_width(cr, 0.9);
  SetSource(cr, {1, 0.85, 0.45, 0.55});
  cairo_stroke(cr);
  cairo_restore(cr);

  // The letter: outline path so it can carry a gold edge and a shadow.
  cairo_save(cr);
  UseFont(cr, faces::SerifBold(), box * 0.78);
  cairo_text_extents_t e;
  cairo_text_extents(cr, letter.c_str(), &e);
  // Centres the letter's ink box rather than its advance, so side bearings do not shift it.
  double lx = x + (box - e.width) / 2 - e.x_bearing;
  double ly = y + (box - e.height) / 2 - e.y_bearing;
  cairo_new_path(cr);
  // A dark copy is offset by 1.5 and 2 as a shadow. The letter itself is then filled with a
  // gradient from its top to the baseline and edged in dark gold.
  cairo_move_to(cr, lx + 1.5, ly + 2);
  cairo_text_path(cr, letter.c_str());
  SetSource(cr, {0.05, 0.02, 0.0, 0.45});
  cairo_fill(cr);
  cairo_move_to(cr, lx, ly);
  cairo_text_path(cr, letter.c_str());
  cairo_pattern_t* face = cairo_pattern_create_linear(0, ly + e.y_bearing, 0, ly);
  cairo_pattern_add_color_stop_rgb(face, 0, 1.0, 0.98, 0.9);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.98, 0.86, 0.55);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  cairo_set_line_width(cr, 1.2);
  SetSource(cr, Hex(0x7A5514, 0.9));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Ragged paper edge: a rectangle whose sides wander by a pixel or two.
ui::PathFn DeckledRect(const Box& b, uint64_t seed) {
  // Walks eight sides, the four edges plus four 6-unit corner cuts, with points about 7 units
  // apart. Each point moves along its side's normal by a drift that keeps 0.6 of the last value
  // and adds up to ±1.4. Neighbours therefore wander together and stay within ±3.5.
  Random rnd(seed);
  std::vector<std::pair<double, double>> pts;
  auto side = [&](double x0, double y0, double x1, double y1) {
    double len = std::hypot(x1 - x0, y1 - y0);
    // At least two points per side, so even the corner cuts bend. A side 400 long gets 57 points.
    int n = std::max(2, int(len / 7));
    double nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
    double drift = 0;
    for (int i = 0; i < n; ++i) {
      double t = double(i) / n;
      drift = drift * 0.6 + rnd.Uniform(-1.4, 1.4);
      pts.push_back({x0 + (x1 - x0) * t + nx * drift, y0 + (y1 - y0) * t + ny * drift});
    }
  };
  double c = 6;  // corners cut a little, as worn paper
  side(b.x + c, b.y, b.x + b.w - c, b.y);
  side(b.x + b.w - c, b.y, b.x + b.w, b.y + c);
  side(b.x + b.w, b.y + c, b.x + b.w, b.y + b.h - c);
  side(b.x + b.w, b.y + b.h - c, b.x + b.w - c, b.y + b.h);
  side(b.x + b.w - c, b.y + b.h, b.x + c, b.y + b.h);
  side(b.x + c, b.y + b.h, b.x, b.y + b.h - c);
  side(b.x, b.y + b.h - c, b.x, b.y + c);
  side(b.x, b.y + c, b.x + c, b.y);
  // The points are computed once and captured, so the shadow, the fill and the edge stroke all
  // trace the same outline.
  return [pts](cairo_t* k) {
    for (size_t i = 0; i < pts.size(); ++i)
      if (i == 0) cairo_move_to(k, pts[i].first, pts[i].second);
      else cairo_line_to(k, pts[i].first, pts[i].second);
    cairo_close_path(k);
  };
}

// Gold corner piece: an L of two lines with a jewel where they meet.
void Corner(cairo_t* cr, double x, double y, double sx, double sy, const Rgba& accent) {
  // sx and sy are ±1 and turn the 34-unit arms toward the card's inside. The jewel is drawn after
  // the restore, over the meeting point.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x + sx * 34, y);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x, y + sy * 34);
  cairo_set_line_width(cr, 2.2);
  cairo_pattern_t* g = ui::GoldPattern(x - 20, y - 20, x + 20, y + 20, true);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  // A curl on each arm.
  cairo_set_line_width(cr, 1.2);
  cairo_new_path(cr);
  cairo_arc(cr, x + sx * 20, y + sy * 7, 4, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x + sx * 7, y + sy * 20, 4, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  Lozenge(cr, x, y, 5.5, 5.5, accent);
}

}  // namespace

// Returns the card actually used. It keeps the room's x and width, takes the content height capped
// at room.h, and is centred vertically and rounded.
Box DrawStoryCard(cairo_t* cr, int W, int H, const Box& room, const StoryPage& page, int pageCount,
                  const Rgba& accent, uint64_t seed) {
  const double padX = 38, padTop = 30, padBottom = 26;
  const double column = room.w - 2 * padX;
  const Rgba ink = style::kInk;
  const Rgba titleInk = Mix(Darker(accent, 0.35), ink, 0.45);

  // Title size: as large as fits one line.
  double titleSize = 31;
  cairo_save(cr);
  UseFont(cr, faces::SerifBoldItalic(), titleSize);
  while (TextWidth(cr, page.title) > column && titleSize > 18) UseFont(cr, faces::SerifBoldItalic(), --titleSize);
  double titleCap = CapHeight(cr);
  cairo_restore(cr);
  const double titleBlock = titleCap + 16 + 14;  // cap, gap, the rule
  const double footer = 34;

  // The largest body size that fits the room.
  Layout L;
  double height = 0;
  // Tries 13 sizes, from 22.5 down to 16.5, and keeps the first that fits. If none fits, the 16.5
  // layout stays and the card height is capped at room.h.
  for (double size = 22.5; size >= 16.5; size -= 0.5) {
    L = SetBody(cr, page, size, column);
    height = padTop + titleBlock + 22 + L.height + footer + padBottom;
    if (height <= room.h) break;
  }
  // With room.h 700 and a content height of 600, the card starts 50 below the top of the room.
  Box card{room.x, std::round(room.y + std::max(0.0, (room.h - height) / 2)), room.w, std::min(height, room.h)};

  // The paper, lifted off the picture by its shadow.
  ui::PathFn paper = DeckledRect(card, seed);
  // The shadow is painted first so the paper covers it. The texture is 4 units larger than the
  // card and placed 2 up and left, so it reaches past the card box on every side.
  ui::SoftShadow(cr, W, H, paper, 5, 8, 10, 0.6);
  cairo_surface_t* tex =
      ui::MakeParchment(int(card.w) + 4, int(card.h) + 4, seed, style::kParchment, style::kParchmentShade, 0.9);
  ui::FillTexture(cr, paper, tex, card.x - 2, card.y - 2);
  cairo_surface_destroy(tex);
  ui::InnerEdge(cr, W, H, paper, 0, 0, 4, 0.35, Hex(0x6A4418));
  cairo_save(cr);
  cairo_new_path(cr);
  paper(cr);
  cairo_set_line_width(cr, 1.2);
  SetSource(cr, Hex(0x6A4A22, 0.55));
  cairo_stroke(cr);
  cairo_restore(cr);

  // Gold frame with jewelled corners.
  const double in = 13;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, card.x + in, card.y + in, card.w - 2 * in, card.h - 2 * in);
  cairo_set_line_width(cr, 1.4);
  cairo_pattern_t* g = ui::GoldPattern(card.x, card.y, card.x + card.w, card.y + card.h, true);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  cairo_rectangle(cr, card.x + in + 4, card.y + in + 4, card.w - 2 * in - 8, card.h - 2 * in - 8);
  cairo_set_line_width(cr, 0.7);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  Corner(cr, card.x + in, card.y + in, 1, 1, accent);
  Corner(cr, card.x + card.w - in, card.y + in, -1, 1, accent);
  Corner(cr, card.x + in, card.y + card.h - in, 1, -1, accent);
  Corner(cr, card.x + card.w - in, card.y + card.h - in, -1, -1, accent);

  // Title and rule.
  double y = card.y + padTop + titleCap;
  cairo_save(cr);
  UseFont(cr, faces::SerifBoldItalic(), titleSize);
  // A light copy, offset by 1 and 1.5, lies under the title as a raised edge.
  DrawText(cr, page.title, card.x + card.w / 2 + 1, y + 1.5, 0, {1, 0.97, 0.88, 0.6});
  DrawText(cr, page.title, card.x + card.w / 2, y, 0, titleInk);
  cairo_restore(cr);
  // These steps add up to the titleBlock plus 22 used in the height estimate, so the body starts
  // where the fit test assumed.
  y += 16;
  Rule(cr, card.x + card.w / 2, y + 4, std::min(150.0, column / 2 - 10), accent);
  y += 14 + 22;

  // Body and initial.
  double bodyTop = y;
  cairo_save(cr);
  // The square is raised 2 units above the body top, which the first line's cap height measures
  // from.
  if (L.initial.present) DrawInitial(cr, W, H, L.initial.letter, card.x + padX, bodyTop - 2, L.initial.box, accent);
  DrawBody(cr, L, card.x + padX, bodyTop, column, ink, accent);
  cairo_restore(cr);

  // Page number between two small jewels.
  cairo_save(cr);
  UseFont(cr, faces::SerifItalic(), 15);
  // The number sits padBottom + 4 above the card's bottom, with jewels 14 units beyond each end
  // and 5 above the baseline.
  double fy = card.y + card.h - padBottom - 4;
  std::string num = std::to_string(page.number) + " / " + std::to_string(pageCount);
  double nw = TextWidth(cr, num);
  DrawText(cr, num, card.x + card.w / 2, fy, 0, Mix(ink, style::kParchmentShade, 0.35));
  Lozenge(cr, card.x + card.w / 2 - nw / 2 - 14, fy - 5, 4, 4, accent);
  Lozenge(cr, card.x + card.w / 2 + nw / 2 + 14, fy - 5, 4, 4, accent);
  cairo_restore(cr);
  return card;
}

}  // namespace assetgen::story
