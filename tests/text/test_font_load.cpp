/*
 * Checks how a bitmap font reads its record files and how the font writer produces them. Each
 * record fills one of three glyph tables (shadow, border, face); the tables hold 256 entries and
 * grow to 65536 for larger codes. The tests feed memory streams built by the fixture helpers,
 * sometimes with hand-made or damaged bytes, and then inspect the tables, the pictures and the
 * exceptions. FontFile points the file root at a fresh temporary folder for the path-based tests
 * and puts the old root back afterwards. WatchedStream wraps a memory stream so a test can count
 * the Close calls it gets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "text/font_fixture.h"

namespace fs = std::filesystem;

namespace {

// The message that every damaged record in these tests must throw.
const String kCorrupt = u"Unable to load the bitmapfont due to corrupted or unsuported file format";

// Counts Close calls on a stream the caller owns.
class WatchedStream : public Stream {
 public:
  // Forwards reads, writes and seeks to a memory stream; only Close is kept back.
  explicit WatchedStream(std::vector<uint8_t> bytes) : inner_(OpenMemoryStream(std::move(bytes))) {}
  size_t Read(void* b, size_t n) override { return inner_->Read(b, n); }
  size_t Write(const void* b, size_t n) override { return inner_->Write(b, n); }
  bool AtEnd() override { return inner_->AtEnd(); }
  int64_t Pos() override { return inner_->Pos(); }
  bool Seek(int64_t pos) override { return inner_->Seek(pos); }
  int64_t Size() override { return inner_->Size(); }
  // Counts the call and reports success without closing the inner stream.
  bool Close() override {
    ++closes;
    return true;
  }
  int closes = 0;

 private:
  StreamPtr inner_;
};

// A 3 x 5 green face with advance 6; this whole record comes before each damaged one.
const TestGlyph kA{.code = 65, .layer = u"FACE", .w = 3, .h = 5, .r = 0, .g = 255, .b = 0, .charwidth = 6};

class FontFile : public ::testing::Test {
 protected:
  fs::path root;
  std::string oldRoot;

  void SetUp() override {
    std::random_device rd;
    // A random suffix gives each run its own folder under the temporary folder.
    root = fs::temp_directory_path() / ("velmora-font-" + std::to_string(rd()));
    fs::create_directories(root);
    // Saved so TearDown can put it back.
    oldRoot = FileRoot();
    SetFileRoot(root.string());
  }
  void TearDown() override {
    // The root is restored before the folder is removed.
    SetFileRoot(oldRoot);
    fs::remove_all(root);
  }
};

}  // namespace

// No records still make a complete font: FontLoaded is 1, the height is 0, and the three tables
// keep 256 empty entries.
TEST(FontLoad, AnEmptyFileLoadsWithoutGlyphs) {
  BitmapFont font;
  LoadFontBytes(font, {});
  EXPECT_EQ(font.FontLoaded(), 1);
  EXPECT_EQ(font.GetFontHeight(), 0);
  for (const auto* table : {&font.PrivateData.Shadow, &font.PrivateData.Border, &font.PrivateData.Face}) {
    EXPECT_EQ(table->size(), 256u);
    for (const auto& glyph : *table) EXPECT_FALSE(glyph);
  }
}

TEST(FontLoad, ACodeAbove255GrowsAllTablesAndFillsEveryLayer) {
  for (const char16_t* layer : {u"SHADOW", u"BORDER", u"FACE"}) {
    SCOPED_TRACE(ToUtf8(layer));
    BitmapFont font;
    // Code 300 needs more than 256 entries, so every table grows to 65536 and gets a glyph object
    // at 300, while only the record's own layer gets a picture.
    LoadFontBytes(font, FontBytes({TestGlyph{.code = 300, .layer = layer}}));
    ASSERT_EQ(font.FontLoaded(), 1);
    const BitmapFontData& p = font.PrivateData;
    const std::pair<const char16_t*, const std::vector<std::unique_ptr<BitmapGlyph>>*> tables[] = {
        {u"SHADOW", &p.Shadow}, {u"BORDER", &p.Border}, {u"FACE", &p.Face}};
    for (const auto& [name, table] : tables) {
      ASSERT_EQ(table->size(), 65536u);
      ASSERT_TRUE((*table)[300]) << ToUtf8(name);
      EXPECT_EQ(bool((*table)[300]->Image()), String(name) == layer) << ToUtf8(name);
    }
  }
}

TEST(FontLoad, TablesGrowOnlyPast255AndKeepWhatTheyHeld) {
  BitmapFont font;
  LoadFontBytes(font, FontBytes({TestGlyph{.code = 255, .layer = u"FACE", .charwidth = 9}}));
  // 255 still fits, so the table does not grow.
  EXPECT_EQ(font.PrivateData.Face.size(), 256u);

  // A second load into the same font: growing keeps entry 255 with its picture and its advance 9.
  LoadFontBytes(font, FontBytes({TestGlyph{.code = 256, .layer = u"FACE"}}));
  for (const auto* table : {&font.PrivateData.Shadow, &font.PrivateData.Border, &font.PrivateData.Face})
    EXPECT_EQ(table->size(), 65536u);
  ASSERT_TRUE(font.PrivateData.Face[255]);
  EXPECT_TRUE(font.PrivateData.Face[255]->Image());
  EXPECT_EQ(font.PrivateData.Face[255]->PenAdvance, 9);
  EXPECT_TRUE(font.PrivateData.Face[256]->Image());
}

TEST(FontLoad, LayerTagsAreMatchedExactly) {
  struct Case {
    std::string_view tagLine;
    bool loads;
  };
  using namespace std::string_view_literals;
  // Carriage returns anywhere in the tag are ignored and a NUL ends the tag like a line feed;
  // lower case, a trailing space, an empty tag or extra letters make the record fail.
  const Case cases[] = {
      {"FACE\n"sv, true},     {"FACE\r\n"sv, true}, {"FA\rCE\n"sv, true},  {"FACE\0"sv, true},
      {"Face\n"sv, false},    {"FACE \n"sv, false}, {"\n"sv, false},       {"FACESHADOWFACE\n"sv, false},
      {"SHADOW\r\n"sv, true}, {"BORDER\n"sv, true}, {"border\n"sv, false},
  };
  const std::vector<uint8_t> png = PngBytes(SolidPixmap(2, 2, 255, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tagLine));
    BitmapFont font;
    // The metrics are arbitrary; only the tag decides.
    const std::vector<uint8_t> bytes = RawRecord(66, c.tagLine, png, {1, 2, 3, 4, 5});
    if (c.loads) {
      EXPECT_NO_THROW(LoadFontBytes(font, bytes));
      EXPECT_EQ(font.FontLoaded(), 1);
      EXPECT_EQ(ImagesLoaded(font), 1);
    } else {
      // A rejected tag throws and leaves FontLoaded at 0.
      EXPECT_THROW(LoadFontBytes(font, bytes), BitmapFontLoadException);
      EXPECT_EQ(font.FontLoaded(), 0);
      // Glyph objects for the code come before the tag is looked at.
      EXPECT_TRUE(font.PrivateData.Face[66]);
      EXPECT_EQ(ImagesLoaded(font), 0);
    }
  }
}

TEST(FontLoad, ADamagedRecordEndsTheLoadAndKeepsTheRecordsBefore) {
  const std::vector<uint8_t> png = PngBytes(SolidPixmap(2, 2, 255, 0, 0));
  std::vector<uint8_t> notPng = png;
  notPng[20] ^= 0xFF;  // inside the header chunk: its checksum fails
  // The picture with one chunk changed; sealed, its CRC fits the change.
  auto changed = [&png](std::string_view type, auto change, bool sealed) {
    std::vector<uint8_t> out = png;
    const size_t at = FindPngChunk(out, type);
    change(out, at);
    if (sealed) SealPngChunk(out, at);
    return out;
  };
  // Sets the IDAT length without resealing the chunk.
  auto lengthSetTo = [&](uint32_t length) {
    return changed(
        "IDAT", [length](std::vector<uint8_t>& p, size_t at) { PutBigEndian(p, at, length); }, false);
  };
  // Removes the whole chunk: the 8 bytes of length and type, the data and the 4-byte CRC.
  auto without = [&](std::string_view type) {
    std::vector<uint8_t> out = png;
    const size_t at = FindPngChunk(out, type);
    out.erase(out.begin() + long(at), out.begin() + long(at + kPngChunkDataAt + PngChunkLength(out, at) + 4));
    return out;
  };
  // Flips one data byte and keeps the old CRC.
  const std::vector<uint8_t> dataCrcWrong = changed(
      "IDAT", [](std::vector<uint8_t>& p, size_t at) { p[at + kPngChunkDataAt + 1] ^= 0x01; }, false);
  // Renames IHDR to tEXt and reseals it, so the first chunk is no header although its CRC fits.
  const std::vector<uint8_t> headerNotFirst = changed(
      "IHDR", [](std::vector<uint8_t>& p, size_t at) { PutBytesAt(p, at + kPngChunkTypeAt, "tEXt"); }, true);
  const std::vector<uint8_t> zeroWidth = changed(
      "IHDR", [](std::vector<uint8_t>& p, size_t at) { PutBigEndian(p, at + kPngChunkDataAt, 0); }, true);
  // Data byte 8 of IHDR is the bit depth.
  const std::vector<uint8_t> badDepth = changed(
      "IHDR", [](std::vector<uint8_t>& p, size_t at) { p[at + kPngChunkDataAt + 8] = 7; }, true);
  struct Case {
    const char* name;
    std::vector<uint8_t> record;
    std::string printed;
  };
  // Codes of 65536 or more and below 0 fail just like bad tags and bad pictures; only the shadow
  // cases print a line to standard output.
  const Case cases[] = {
      {"code above the largest table", RawRecord(65536, "FACE\n", png, {0, 0, 2, 2, 2}), ""},
      {"code far above", RawRecord(70000, "FACE\n", png, {0, 0, 2, 2, 2}), ""},
      {"negative code", RawRecord(-1, "FACE\n", png, {0, 0, 2, 2, 2}), ""},
      {"tag not upper case", RawRecord(66, "Face\n", png, {0, 0, 2, 2, 2}), ""},
      {"face picture broken", RawRecord(66, "FACE\n", notPng, {0, 0, 2, 2, 2}), ""},
      {"border picture broken", RawRecord(66, "BORDER\n", notPng, {0, 0, 2, 2, 2}), ""},
      {"shadow picture broken", RawRecord(66, "SHADOW\n", notPng, {0, 0, 2, 2, 2}), "ERROR LOADING PNG\n"},
      {"no picture at all", RawRecord(66, "SHADOW\n", {}, {0, 0, 2, 2, 2}), "ERROR LOADING PNG\n"},
      {"image data checksum wrong", RawRecord(66, "FACE\n", dataCrcWrong, {0, 0, 2, 2, 2}), ""},
      {"chunk longer than the file", RawRecord(66, "FACE\n", lengthSetTo(0x7FFFFFFF), {0, 0, 2, 2, 2}), ""},
      {"chunk length over 31 bits", RawRecord(66, "BORDER\n", lengthSetTo(0xFFFFFFF0), {0, 0, 2, 2, 2}), ""},
      {"header not first", RawRecord(66, "FACE\n", headerNotFirst, {0, 0, 2, 2, 2}), ""},
      {"header width 0", RawRecord(66, "FACE\n", zeroWidth, {0, 0, 2, 2, 2}), ""},
      {"header bit depth 7", RawRecord(66, "FACE\n", badDepth, {0, 0, 2, 2, 2}), ""},
      {"no image data", RawRecord(66, "FACE\n", without("IDAT"), {0, 0, 2, 2, 2}), ""},
      {"no end chunk", RawRecord(66, "FACE\n", without("IEND"), {0, 0, 2, 2, 2}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapFont font;
    // Each damaged record follows a good A, which must survive.
    const std::vector<uint8_t> bytes = Concat(FontBytes({kA}), c.record);
    // Captured so the printed line can be compared for each case.
    testing::internal::CaptureStdout();
    try {
      LoadFontBytes(font, bytes);
      ADD_FAILURE() << "no exception";
    } catch (const BitmapFontLoadException& e) {
      EXPECT_EQ(e.ToString(), kCorrupt);
      EXPECT_EQ(e.GetFontObject(), &font);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(font.FontLoaded(), 0);
    // The rejected codes 65536 and 70000 did not grow the tables.
    EXPECT_EQ(font.PrivateData.Face.size(), 256u);
    ASSERT_TRUE(font.GetFaceImage(65));
    EXPECT_EQ(font.GetCharOffset(65), 6);
    // Only A's picture is there: nothing of the damaged record reaches the glyphs.
    EXPECT_EQ(ImagesLoaded(font), 1);
  }
}

TEST(FontLoad, AFileCutAnywhereButBetweenRecordsFails) {
  const std::vector<TestGlyph> glyphs = {
      {.code = 65, .layer = u"SHADOW", .w = 2, .h = 2, .offX = -1},
      {.code = 65, .layer = u"FACE", .w = 2, .h = 2},
      {.code = 32, .layer = u"FACE", .w = 1, .h = 1, .drawHeight = 12},
  };
  std::vector<uint8_t> bytes;
  std::vector<size_t> boundaries = {0};
  for (const TestGlyph& g : glyphs) {
    // Each glyph is written on its own; after appending, the size marks the end of that record.
    bytes = Concat(bytes, FontBytes({g}));
    boundaries.push_back(bytes.size());
  }
  // Writing the glyphs together gives the same bytes, so the marks are the record ends.
  ASSERT_EQ(bytes, FontBytes(glyphs));

  testing::internal::CaptureStdout();  // cut shadow pictures report themselves
  // Every cut is tried, from the empty file to the whole one.
  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    BitmapFont font;
    const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
    const auto whole = std::find(boundaries.begin(), boundaries.end(), cut);
    if (whole != boundaries.end()) {
      EXPECT_NO_THROW(LoadFontBytes(font, part));
      EXPECT_EQ(font.FontLoaded(), 1);
    } else {
      EXPECT_THROW(LoadFontBytes(font, part), BitmapFontLoadException);
      EXPECT_EQ(font.FontLoaded(), 0);
    }
    // Only whole records reach the glyphs.
    const long complete = std::upper_bound(boundaries.begin(), boundaries.end(), cut) - boundaries.begin() - 1;
    // complete counts the record ends at or below the cut, minus the 0 mark: a cut at the first
    // record's end gives 2 - 1 = 1.
    EXPECT_EQ(ImagesLoaded(font), complete);
  }
  // Ends the capture; the printed lines are not checked.
  testing::internal::GetCapturedStdout();
}

TEST(FontLoad, LoadingFromAStreamLeavesItOpen) {
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "whole");
    std::vector<uint8_t> bytes = FontBytes({kA});
    // Dropping the last 3 bytes cuts the only record.
    if (damaged) bytes.resize(bytes.size() - 3);
    WatchedStream stream(bytes);
    stream.failed = true;  // an earlier short read of the caller's is no concern of the font
    BitmapFont font;
    if (damaged)
      EXPECT_THROW(font.Load(stream, kFilteredImage), BitmapFontLoadException);
    else
      font.Load(stream, kFilteredImage);
    EXPECT_EQ(font.FontLoaded(), damaged ? 0 : 1);
    // Neither a good load nor a failing one closes the caller's stream or clears its failed flag.
    EXPECT_EQ(stream.closes, 0);
    EXPECT_TRUE(stream.failed);
  }
}

TEST(FontLoad, HandlesPlaceShadowAndBorderByTheirOffsetsAndFacesByEarlierOnes) {
  // Each layer's offsets differ by one, so x and y taken in the wrong order would show.
  auto file = [](int off) {
    return FontBytes({TestGlyph{.code = 65, .layer = u"SHADOW", .offX = off, .offY = off - 1},
                      TestGlyph{.code = 65, .layer = u"BORDER", .offX = off + 1, .offY = off},
                      TestGlyph{.code = 65, .layer = u"FACE", .offX = off, .offY = off + 1, .charwidth = off + 10}});
  };
  BitmapFont font;
  LoadFontBytes(font, file(-2));
  const BitmapFontData& p = font.PrivateData;
  // Shadow and border handles are their own record's offsets negated: (-2, -3) gives (2, 3), and
  // (-1, -2) gives (1, 2).
  EXPECT_EQ(p.Shadow[65]->Image()->handleX, 2);
  EXPECT_EQ(p.Shadow[65]->Image()->handleY, 3);
  EXPECT_EQ(p.Border[65]->Image()->handleX, 1);
  EXPECT_EQ(p.Border[65]->Image()->handleY, 2);
  // The face is anchored by offsets its glyph held before this record, which here are none.
  EXPECT_EQ(p.Face[65]->Image()->handleX, 0);
  EXPECT_EQ(p.Face[65]->Image()->handleY, 0);

  // A second load merges: later records replace picture and metrics, and the
  // face is anchored by the offsets its glyph held before.
  ImagePtr oldFace = p.Face[65]->Image();
  LoadFontBytes(font, file(5));
  EXPECT_NE(p.Face[65]->Image(), oldFace);
  // Anchored by the first load's face offsets (-2, -1) negated, while the glyph now holds the new
  // offset 5 and advance 15.
  EXPECT_EQ(p.Face[65]->Image()->handleX, 2);
  EXPECT_EQ(p.Face[65]->Image()->handleY, 1);
  EXPECT_EQ(p.Face[65]->DrawOffsetX, 5);
  EXPECT_EQ(p.Face[65]->PenAdvance, 15);
  // The shadow takes its new offsets (5, 4) at once.
  EXPECT_EQ(p.Shadow[65]->Image()->handleX, -5);
  EXPECT_EQ(p.Shadow[65]->Image()->handleY, -4);
}

namespace {

// What the drawing layer takes from a glyph's picture.
struct PictureSeen {
  // The fields the drawing layer uses; pixels holds the converted bytes.
  int width = 0, height = 0, flags = 0;
  float handleX = 0, handleY = 0;
  std::vector<uint8_t> pixels;
  bool operator==(const PictureSeen&) const = default;
};

PictureSeen Seen(const ImagePtr& image) {
  // A missing picture compares as all-zero fields.
  if (!image) return {};
  return {image->width, image->height, image->flags, image->handleX, image->handleY, ImagePixels(image)->pixels};
}

}  // namespace

TEST(FontLoad, APictureIsTheSameAskedForRightAfterLoadingOrOnlyLater) {
  // RGB pictures with black pixels: how they become RGBA depends on the flags.
  auto picture = [](int w, int h, int seed) {
    Pixmap pix(w, h, kRgb888);
    // Every fifth byte is 0, so some pixels are black.
    for (size_t i = 0; i < pix.pixels.size(); ++i) pix.pixels[i] = i % 5 == 0 ? 0 : uint8_t(i * seed);
    return pix;
  };
  // The second file replaces pictures and metrics; its faces are anchored by
  // the offsets the first file gave.
  const std::vector<FontRecord> first = {
      {65, u"SHADOW", picture(3, 4, 7), -2, -3, 3, 4, 0},
      {65, u"BORDER", picture(4, 4, 11), 1, -1, 4, 4, 0},
      {65, u"FACE", picture(3, 3, 13), 3, 4, 3, 3, 5},
      {300, u"FACE", picture(2, 5, 17), -6, 2, 2, 5, 3},
  };
  // Fields in FontRecord order: code, layer, picture, draw offsets x and y, draw width and height,
  // pen advance.
  const std::vector<FontRecord> second = {
      {65, u"SHADOW", picture(5, 2, 19), 7, 8, 5, 2, 0},
      {65, u"FACE", picture(2, 2, 23), -4, 9, 2, 2, 4},
      {300, u"BORDER", picture(3, 3, 29), 2, 2, 3, 3, 0},
  };
  // Shadow, border and face for codes 65 and 300, so index 4 is face 65.
  auto everyPicture = [](const BitmapFont& font) {
    std::vector<PictureSeen> out;
    for (const auto* table : {&font.PrivateData.Shadow, &font.PrivateData.Border, &font.PrivateData.Face})
      for (size_t code : {65, 300}) out.push_back(Seen((*table)[code] ? (*table)[code]->Image() : nullptr));
    return out;
  };

  BitmapFont atOnce, later;
  LoadFontBytes(atOnce, FontBytes(first));
  // atOnce has its pictures asked for between the two loads, later only after both.
  const std::vector<PictureSeen> afterFirst = everyPicture(atOnce);
  LoadFontBytes(atOnce, FontBytes(second));
  LoadFontBytes(later, FontBytes(first));
  LoadFontBytes(later, FontBytes(second));
  EXPECT_TRUE(everyPicture(later) == everyPicture(atOnce));

  // And as the image loader makes them from the file's bytes.
  const PictureSeen face = Seen(later.GetFaceImage(65));
  StreamPtr png = OpenMemoryStream(PngBytes(second[1].Image));
  PictureSeen expected = Seen(LoadImage(*png, kFilteredImage));
  // Anchored by the first file's face offsets (3, 4) negated.
  expected.handleX = -3, expected.handleY = -4;
  EXPECT_TRUE(face == expected);
  EXPECT_FALSE(afterFirst[4] == face);  // the first face was replaced
}

TEST(FontLoad, ProgressFollowsTheCharacterCodes) {
  const std::vector<uint8_t> bytes =
      FontBytes({TestGlyph{.code = 2, .layer = u"FACE"}, TestGlyph{.code = 32, .layer = u"FACE"},
                 TestGlyph{.code = 33, .layer = u"FACE"}, TestGlyph{.code = 65, .layer = u"FACE"},
                 TestGlyph{.code = 65, .layer = u"SHADOW"}, TestGlyph{.code = 300, .layer = u"FACE"},
                 TestGlyph{.code = 301, .layer = u"FACE"}});
  std::vector<float> reports;
  BitmapFont font;
  font.SetProgressFunction([&](float p) { reports.push_back(p); });
  LoadFontBytes(font, bytes);
  // 2/256 is below one percent; 33 and the second 65 stay in the same percent;
  // 300 of the grown table is 0.46 %, a change from 25.
  const std::vector<float> expected = {12.5f, 65.0f / 256 * 100, 300.0f / 65536 * 100};
  // Each report is code / table size * 100, and these cases fit a report only when its whole
  // percent differs from the last one, starting at 0: 32 gives 12.5, 65 gives 25.39, and 300 of
  // 65536 gives 0.46.
  ASSERT_EQ(reports.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(reports[i], expected[i]);
}

TEST(FontLoad, UseMaskKeysTheFaceColourAndIgnoresTheFlags) {
  for (int format : {kRgb888, kRgba8888}) {
    SCOPED_TRACE(format);
    Pixmap pix(3, 1, format);
    // Pixel 0 equals the mask colour and pixel 2 differs from it by one in blue, so only an exact
    // match is keyed.
    const int colours[3][3] = {{10, 20, 30}, {200, 0, 0}, {10, 20, 31}};
    for (int x = 0; x < 3; ++x) {
      uint8_t* q = pix.Pixel(x, 0);
      for (int c = 0; c < 3; ++c) q[c] = uint8_t(colours[x][c]);
      if (format == kRgba8888) q[3] = 255;
    }
    FontRecord face;
    face.Code = 65;
    face.Layer = u"FACE";
    face.Image = pix;
    FontRecord shadow = face;
    shadow.Layer = u"SHADOW";

    BitmapFont font;
    font.UseMask = 1;
    font.MaskColorRed = 10, font.MaskColorGreen = 20, font.MaskColorBlue = 30;
    LoadFontBytes(font, FontBytes(std::vector<FontRecord>{face, shadow}));
    ImagePtr img = font.GetFaceImage(65);
    ASSERT_TRUE(img);
    // The face gets masked flags although Load was given filtered ones.
    EXPECT_EQ(img->flags, kMaskedImage);
    const Pixmap& got = *img->pixmaps[0];
    EXPECT_EQ(got.Pixel(0, 0)[3], 0);
    EXPECT_EQ(got.Pixel(1, 0)[3], 255);
    EXPECT_EQ(got.Pixel(2, 0)[3], 255);
    // Only the face is keyed; other layers take the flags given to Load.
    ImagePtr sh = font.GetShadowImage(65);
    EXPECT_EQ(sh->flags, kFilteredImage);
    EXPECT_EQ(ImagePixels(sh)->Pixel(0, 0)[3], 255);
  }
}

TEST_F(FontFile, FilesLoadByPathAndMissingOnesChangeNothing) {
  BitmapFont font;
  // A missing file returns 0 and leaves the font unloaded; a file that is present returns 0 as
  // well.
  EXPECT_EQ(font.Load(u"fonts/none.fmf", kFilteredImage), 0);
  EXPECT_EQ(font.FontLoaded(), 0);

  ASSERT_TRUE(SaveFontFile(u"a.fmf", {Glyph(kA)}));
  EXPECT_EQ(font.Load(u"a.fmf", kFilteredImage), 0);
  EXPECT_EQ(font.FontLoaded(), 1);
  // A later missing file keeps what was already loaded.
  font.Load(u"fonts/none.fmf", kFilteredImage);
  EXPECT_EQ(font.FontLoaded(), 1);
  EXPECT_TRUE(font.GetFaceImage(65));
}

TEST_F(FontFile, LoadBitmapFontGivesOnlyCompleteFonts) {
  ASSERT_TRUE(SaveFontFile(u"a.fmf", {Glyph(kA)}));
  int reports = 0;
  // One record with code 65 gives one progress report.
  std::unique_ptr<BitmapFont> font = LoadBitmapFont(u"a.fmf", [&](float) { ++reports; });
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->GetFaceImage(65));
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(font->GetFaceImage(65)->flags, kFilteredImage);

  // A missing path gives no font, while a cut stream throws.
  EXPECT_FALSE(LoadBitmapFont(u"none.fmf"));
  std::vector<uint8_t> cut = FontBytes({kA});
  cut.pop_back();
  StreamPtr in = OpenMemoryStream(cut);
  EXPECT_THROW(LoadBitmapFont(*in), BitmapFontLoadException);
}

// --- writer ---

TEST(FontWriter, RecordsReadBackAsWritten) {
  Pixmap rgb(3, 2, kRgb888);
  for (size_t i = 0; i < rgb.pixels.size(); ++i) rgb.pixels[i] = uint8_t(i * 17);
  Pixmap rgba(2, 3, kRgba8888);
  for (size_t i = 0; i < rgba.pixels.size(); ++i) rgba.pixels[i] = uint8_t(255 - i * 9);
  std::vector<FontRecord> records(4);
  // RGB and RGBA pictures are mixed across the records.
  records[0] = {32, u"FACE", rgb, 0, 0, 3, 21, 7};
  records[1] = {65, u"SHADOW", rgba, -2, -3, 2, 3, 0};
  records[2] = {65, u"BORDER", rgb, 1, -1, 3, 2, 0};
  // A negative draw width and the int32 limits must read back unchanged.
  records[3] = {300, u"FACE", rgba, -7, 9, -1, 2147483647, -2147483647 - 1};

  BitmapFont font;
  LoadFontBytes(font, FontBytes(records));
  ASSERT_EQ(font.FontLoaded(), 1);
  ASSERT_EQ(font.PrivateData.Face.size(), 65536u);
  const BitmapFontData& p = font.PrivateData;
  const BitmapGlyph* read[] = {p.Face[32].get(), p.Shadow[65].get(), p.Border[65].get(), p.Face[300].get()};
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    const FontRecord& r = records[i];
    const BitmapGlyph* g = read[i];
    ASSERT_TRUE(g && g->Image());
    EXPECT_EQ(g->DrawOffsetX, r.DrawOffsetX);
    EXPECT_EQ(g->DrawOffsetY, r.DrawOffsetY);
    EXPECT_EQ(g->DrawWidth, r.DrawWidth);
    EXPECT_EQ(g->DrawHeight, r.DrawHeight);
    EXPECT_EQ(g->PenAdvance, r.PenAdvance);
    const PixmapPtr pixels = ImagePixels(g->Image());
    ASSERT_TRUE(pixels);
    const Pixmap& got = *pixels;
    ASSERT_EQ(got.width, r.Image.width);
    ASSERT_EQ(got.height, r.Image.height);
    for (int y = 0; y < got.height; ++y)
      for (int x = 0; x < got.width; ++x)
        for (int c = 0; c < 4; ++c) {
          // RGB pictures read back with alpha 255.
          const int want = c < 3 || r.Image.HasAlpha() ? r.Image.Pixel(x, y)[c] : 255;
          ASSERT_EQ(got.Pixel(x, y)[c], want) << x << "," << y << " channel " << c;
        }
  }
  // The height comes from code 32's draw height.
  EXPECT_EQ(font.GetFontHeight(), 21);
}

TEST(FontWriter, WritesTheFileLayoutExactly) {
  const Pixmap pix = SolidPixmap(2, 1, 1, 2, 3);
  FontRecord rec{258, u"BORDER", pix, -2, 3, 4, 5, 6};
  // One record laid out as code, tag line, PNG and five metrics, in RawRecord's layout.
  EXPECT_EQ(FontBytes(std::vector<FontRecord>{rec}), RawRecord(258, "BORDER\n", PngBytes(pix), {-2, 3, 4, 5, 6}));
}

TEST(FontWriter, RefusesWhatTheReaderWouldRefuseAndWritesNothing) {
  const Pixmap pix = SolidPixmap(1, 1, 0, 0, 0);
  const FontRecord good{65, u"FACE", pix, 0, 0, 1, 1, 1};
  struct Case {
    const char* name;
    FontRecord bad;
  };
  // Each bad record comes after a good one.
  const Case cases[] = {
      {"negative code", {-1, u"FACE", pix, 0, 0, 1, 1, 1}},
      {"code past the tables", {65536, u"FACE", pix, 0, 0, 1, 1, 1}},
      {"lower-case layer", {65, u"Face", pix, 0, 0, 1, 1, 1}},
      {"no layer", {65, u"", pix, 0, 0, 1, 1, 1}},
      {"empty picture", {65, u"FACE", Pixmap(), 0, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamPtr out = OpenMemoryStream({});
    EXPECT_FALSE(WriteFontRecords(*out, {good, c.bad}));
    // Nothing is written, not even the good record.
    EXPECT_TRUE(MemoryStreamBytes(*out).empty());
  }
}

TEST_F(FontFile, SavingReplacesTheFileOnlyWhenComplete) {
  ASSERT_TRUE(SaveFontFile(u"f.fmf", {Glyph(kA)}));
  const std::vector<uint8_t> before = LoadBytes(u"f.fmf");
  FontRecord bad = Glyph(kA);
  // A lower-case tag is refused.
  bad.Layer = u"face";
  EXPECT_FALSE(SaveFontFile(u"f.fmf", {Glyph(kA), bad}));
  EXPECT_EQ(LoadBytes(u"f.fmf"), before);
  // The temporary file next to the target is not left behind.
  EXPECT_FALSE(fs::exists(root / "f.fmf.tmp"));
}
