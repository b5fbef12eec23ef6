#include "text/font_writer.h"

#include <cstdint>

namespace {

bool KnownLayer(const String& layer) {
  return layer == u"SHADOW" || layer == u"BORDER" || layer == u"FACE";
}

// Lines of the file end in a bare LF: the reader drops CRs, but nothing is
// gained by writing them.
void WriteRecordLine(Stream& s, const String& text) {
  std::string bytes = ToBytes(text);
  bytes += '\n';
  if (s.Write(bytes.data(), bytes.size()) != bytes.size()) s.failed = true;
}

}  // namespace

bool WriteFontRecords(Stream& stream, const std::vector<FontRecord>& records) {
  // Everything is checked and encoded first, so a bad record writes nothing.
  std::vector<std::vector<uint8_t>> pictures;
  for (const FontRecord& r : records) {
    if (r.Code < 0 || r.Code > 65535 || !KnownLayer(r.Layer)) return false;
    StreamPtr png = OpenMemoryStream({});
    if (!WritePixmapPNG(r.Image, *png)) return false;
    pictures.push_back(MemoryStreamBytes(*png));
  }

  for (size_t i = 0; i < records.size(); ++i) {
    const FontRecord& r = records[i];
    WriteInt(stream, r.Code);
    WriteRecordLine(stream, r.Layer);
    WriteInt(stream, 0);  // reserved
    if (stream.Write(pictures[i].data(), pictures[i].size()) != pictures[i].size()) stream.failed = true;
    WriteRecordLine(stream, String());
    WriteInt(stream, 0);  // reserved
    WriteInt(stream, r.DrawOffsetX);
    WriteInt(stream, r.DrawOffsetY);
    WriteInt(stream, r.DrawWidth);
    WriteInt(stream, r.DrawHeight);
    WriteInt(stream, r.PenAdvance);
    WriteRecordLine(stream, String());
    if (stream.failed) return false;
  }
  return true;
}

bool SaveFontFile(const String& path, const std::vector<FontRecord>& records) {
  StreamPtr stream = WriteFile(path);
  if (!stream) return false;
  // Dropped without closing, the half-written file never replaces the old one.
  if (!WriteFontRecords(*stream, records)) return false;
  return CloseFile(stream) == 1;
}
