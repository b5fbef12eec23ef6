// The story's words: read from content/story/story.txt and typeset with
// cairo on FreeType faces of Debian's Liberation and DejaVu typefaces.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen::story {

struct StoryPage {
  int number = 0;
  std::string title;
  std::vector<std::string> paragraphs;  // a paragraph starting with "~" is a centred closing line
};

// All pages of the story file, numbered 1 to count; stops the generator with a
// message when the file is missing or a page is missing, doubled or empty.
std::vector<StoryPage> LoadStory(const std::string& contentDir, int count);
// The same rules on text in memory; `problem` names what is wrong (empty: fine).
std::vector<StoryPage> ParseStory(const std::string& text, int count, std::string* problem);

// A typeface file turned into a cairo font face; kept for the whole run.
cairo_font_face_t* Face(const std::string& file);

namespace faces {
cairo_font_face_t* Serif();
cairo_font_face_t* SerifItalic();
cairo_font_face_t* SerifBold();
cairo_font_face_t* SerifBoldItalic();
cairo_font_face_t* Display();  // DejaVu Serif Bold, for lettering
}  // namespace faces

// Sets face and size with outlines unhinted, so measured and drawn widths agree.
void UseFont(cairo_t* cr, cairo_font_face_t* face, double size);
double TextWidth(cairo_t* cr, const std::string& text);
// Ascent of a capital H above the baseline, in the current font.
double CapHeight(cairo_t* cr);
// Draws text with its left end, centre or right end at x on baseline y (align -1, 0, 1).
void DrawText(cairo_t* cr, const std::string& text, double x, double y, int align, const Rgba& colour);

// The parchment card with a page's text on it. The card is laid into the
// rectangle's width and as much of its height as the text needs, centred
// vertically; accent colours the initial and the ornaments.
struct Box {
  double x, y, w, h;
};
Box DrawStoryCard(cairo_t* cr, int canvasW, int canvasH, const Box& room, const StoryPage& page, int pageCount,
                  const Rgba& accent, uint64_t seed);

}  // namespace assetgen::story
