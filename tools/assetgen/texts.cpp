// The language file. The hand-written source is UTF-8 with LF line ends;
// the game splits lines at CR and decides the encoding by the byte-order
// mark, so the copy gets CR LF ends and a UTF-8 mark (accents survive).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "canvas.h"
#include "generators.h"

namespace assetgen {

void GenerateTexts(const GenContext& ctx) {
  const std::string source = std::string(ctx.contentDir) + "/texts/codetexts.txt";
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "assetgen: cannot read %s\n", source.c_str());
    std::exit(1);
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An editor may have put its own mark in front; ours follows.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

  std::string out = "\xEF\xBB\xBF";
  out.reserve(text.size() + text.size() / 16 + 3);
  for (char c : text) {
    if (c == '\r') continue;  // CR LF or LF in, CR LF out
    if (c == '\n') out += '\r';
    out += c;
  }
  SaveText(out, "data/texts/codetexts.txt");
}

}  // namespace assetgen
