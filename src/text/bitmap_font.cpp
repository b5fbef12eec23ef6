#include "text/bitmap_font.h"

#include <cxxabi.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <typeinfo>

#include "platform/log.h"
#include "platform/pixmap.h"
#include "platform/window.h"

namespace {

constexpr size_t kSmallTable = 256;
constexpr size_t kLargeTable = 65536;

const char16_t* const kCorruptFile = u"Unable to load the bitmapfont due to corrupted or unsuported file format";

enum class Layer { Shadow, Border, Face };

const char16_t* LayerName(Layer layer) {
  return layer == Layer::Shadow ? u"shadow" : layer == Layer::Border ? u"border" : u"face";
}

// Truncation toward zero that can't overflow on absurd metrics from a file.
int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// The caller's stream as the loader reads it: a short read marks only this
// view as failed, and finishing the load closes the view, never the stream.
class StreamView : public Stream {
 public:
  explicit StreamView(Stream& stream) : stream_(stream) {}
  size_t Read(void* buffer, size_t n) override { return stream_.Read(buffer, n); }
  size_t Write(const void* buffer, size_t n) override { return stream_.Write(buffer, n); }
  bool AtEnd() override { return stream_.AtEnd(); }
  int64_t Pos() override { return stream_.Pos(); }
  bool Seek(int64_t pos) override { return stream_.Seek(pos); }
  int64_t Size() override { return stream_.Size(); }

 private:
  Stream& stream_;
};

// One line of a record: CR dropped, ended by LF or NUL. Every line of a record
// is ended, so running into the end of the file is a cut-off file (false).
// Only the first few characters are kept: a longer line is no layer tag.
bool ReadRecordLine(Stream& s, std::string& line) {
  line.clear();
  uint8_t b;
  while (s.Read(&b, 1) == 1) {
    if (b == 10 || b == 0) return true;
    if (b == 13) continue;
    if (line.size() < 16) line.push_back(static_cast<char>(b));
  }
  return false;
}

// MaskPixmap leaves pictures with an alpha channel as they are; the font's
// colour key applies to those as well.
PixmapPtr ColourKeyed(const Pixmap& pixmap, int red, int green, int blue) {
  if (!pixmap.HasAlpha()) return MaskPixmap(pixmap, red, green, blue);
  auto out = std::make_shared<Pixmap>(pixmap);
  for (int y = 0; y < out->height; ++y)
    for (int x = 0; x < out->width; ++x) {
      uint8_t* p = out->Pixel(x, y);
      if (p[0] == red && p[1] == green && p[2] == blue) p[3] = 0;
    }
  return out;
}

const BitmapGlyph* GlyphAt(const std::vector<std::unique_ptr<BitmapGlyph>>& table, size_t code) {
  return code < table.size() ? table[code].get() : nullptr;
}

std::optional<Rectangle> InfoOf(const BitmapGlyph* glyph) {
  if (!glyph) return std::nullopt;
  return Rectangle::Create(float(glyph->DrawOffsetX), float(glyph->DrawOffsetY), float(glyph->DrawWidth),
                           float(glyph->DrawHeight));
}

DrawingPoint OffsetOf(const BitmapGlyph* glyph) {
  if (!glyph) return DrawingPoint::Create(0, 0);
  return DrawingPoint::Create(float(glyph->DrawOffsetX), float(glyph->DrawOffsetY));
}

// Draws on whole device pixels: position and size are rounded in device
// pixels, with the virtual resolution switched to the device's meanwhile.
void DrawSnapped(const ImagePtr& image, DrawingPoint p, float sx, float sy) {
  const float vw = VirtualResolutionWidth(), vh = VirtualResolutionHeight();
  const float gw = float(GraphicsWidth()), gh = float(GraphicsHeight());
  const int iw = ImageWidth(image), ih = ImageHeight(image);
  if (vw <= 0 || vh <= 0 || gw <= 0 || gh <= 0 || iw <= 0 || ih <= 0) {
    DrawImage(image, p.X, p.Y);
    return;
  }
  const float px = p.X * gw / vw, py = p.Y * gh / vh;
  SetVirtualResolution(gw, gh);
  const int w = RoundHalfAway(iw * sx * gw / vw);
  const int h = RoundHalfAway(ih * sy * gh / vh);
  SetScale(float(w) / float(iw), float(h) / float(ih));
  DrawImage(image, float(RoundHalfAway(px)), float(RoundHalfAway(py)));
  SetVirtualResolution(vw, vh);
  SetScale(sx, sy);
}

String TypeName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  String out = FromUtf8(status == 0 && name ? name : type.name());
  std::free(name);
  return out;
}

}  // namespace

int FontBlend::GetCurrent() {
  return GetBlend();
}

void BitmapGlyph::SetImage(ImagePtr image) {
  image_ = std::move(image);
  encoded_.reset();
  undecodable_ = false;
}

void BitmapGlyph::SetEncodedImage(std::unique_ptr<EncodedGlyphPicture> picture) {
  image_.reset();
  encoded_ = std::move(picture);
  undecodable_ = false;
}

void BitmapGlyph::DecodePicture() const {
  // Taken out first, so a picture is tried once whatever happens.
  const std::unique_ptr<EncodedGlyphPicture> picture = std::move(encoded_);
  StreamPtr stream = OpenMemoryStream(std::move(picture->png));
  image_ = LoadImage(*stream, picture->flags);
  if (image_) {
    SetImageHandle(image_, picture->handleX, picture->handleY);
    if (picture->atlas)
      if (ImagePtr placed = picture->atlas->Place(image_)) image_ = std::move(placed);
    return;
  }
  undecodable_ = true;
  g_log(u"Font " + *picture->fontName + u": the picture of character " + FromUtf8(std::to_string(picture->code)) +
        u" (" + picture->layerName + u") does not decode; the character is drawn without it");
}

void BitmapGlyph::LoadDrawRenderingData(Stream& source) {
  DrawOffsetX = ReadInt(source);
  DrawOffsetY = ReadInt(source);
  DrawWidth = ReadInt(source);
  DrawHeight = ReadInt(source);
  PenAdvance = ReadInt(source);
}

DrawTextException::DrawTextException(String description, BitmapFont* offending)
    : PrivateData{std::move(description), offending}, what_(ToUtf8(ToString())) {}

String DrawTextException::ToString() const {
  if (PrivateData.Description.empty()) return u"The requested action could not be completed.";
  return PrivateData.Description;
}

BitmapFontData::BitmapFontData() : Shadow(kSmallTable), Border(kSmallTable), Face(kSmallTable) {}

// ---------------------------------------------------------------------------
// Loading

int BitmapFont::Load(const String& filePath, int flags) {
  StreamPtr stream = ReadFile(filePath);
  if (!stream) return 0;
  LoadRecords(*stream, flags, std::make_shared<const String>(filePath));
  CloseFile(stream);
  PrivateData.FontLoaded = 1;
  return 0;
}

int BitmapFont::Load(Stream& filePath, int flags) {
  StreamView view(filePath);
  LoadRecords(view, flags, std::make_shared<const String>(u"read from a stream"));
  PrivateData.FontLoaded = 1;
  return 0;
}

void BitmapFont::LoadRecords(Stream& in, int flags, const std::shared_ptr<const String>& name) {
  BitmapFontData& p = PrivateData;
  auto corrupt = [this] { return BitmapFontLoadException(kCorruptFile, this); };
  int lastPercent = 0;
  std::string line;

  while (!StreamAtEnd(in)) {
    const int code = ReadInt(in);
    if (in.failed || code < 0 || size_t(code) >= kLargeTable) throw corrupt();
    if (code > 255 && p.Face.size() <= kSmallTable) {
      p.Face.resize(kLargeTable);
      p.Border.resize(kLargeTable);
      p.Shadow.resize(kLargeTable);
    }
    for (auto* table : {&p.Shadow, &p.Border, &p.Face})
      if (!(*table)[code]) (*table)[code] = std::make_unique<BitmapGlyph>();

    if (!ReadRecordLine(in, line)) throw corrupt();
    Layer layer;
    if (line == "SHADOW")
      layer = Layer::Shadow;
    else if (line == "BORDER")
      layer = Layer::Border;
    else if (line == "FACE")
      layer = Layer::Face;
    else
      throw corrupt();
    BitmapGlyph& glyph = *(layer == Layer::Shadow ? p.Shadow : layer == Layer::Border ? p.Border : p.Face)[code];

    ReadInt(in);
    if (in.failed) throw corrupt();

    // A PNG is only copied here and decoded when the glyph is first drawn:
    // most glyphs never are. Other pictures, and colour-keyed faces, are
    // made at once.
    ImagePtr image;
    std::unique_ptr<EncodedGlyphPicture> encoded;
    if (layer == Layer::Face && UseMask == 1) {
      if (PixmapPtr pixmap = LoadPixmap(in))
        if (PixmapPtr keyed = ColourKeyed(*pixmap, MaskColorRed, MaskColorGreen, MaskColorBlue))
          image = LoadImage(*keyed, kMaskedImage);
    } else {
      std::vector<uint8_t> png;
      const PngCopy copy = ReadPngBytes(in, png);
      if (copy == PngCopy::kNotPng) {
        image = LoadImage(in, flags);
      } else if (copy == PngCopy::kCopied) {
        encoded = std::make_unique<EncodedGlyphPicture>();
        encoded->png = std::move(png);
        encoded->flags = flags;
        encoded->fontName = name;
        encoded->code = code;
        encoded->layerName = LayerName(layer);
        std::shared_ptr<PictureAtlas>& atlas = atlases_[flags];
        if (!atlas) atlas = std::make_shared<PictureAtlas>(flags);
        encoded->atlas = atlas;
      }
    }
    // The picture carries no length of its own: after one that does not read
    // there is no telling where the next field starts, and reading on would
    // only misparse the rest of the file.
    if (!image && !encoded) {
      if (layer == Layer::Shadow) std::cout << "ERROR LOADING PNG" << std::endl;
      throw corrupt();
    }

    // The record goes into the glyph only once it was read whole, so a
    // damaged file leaves the glyphs of the records before it as they were.
    BitmapGlyph metrics;
    if (!ReadRecordLine(in, line)) throw corrupt();
    ReadInt(in);
    metrics.LoadDrawRenderingData(in);
    if (in.failed || !ReadRecordLine(in, line)) throw corrupt();

    // A face is anchored by the offsets its glyph held before this record:
    // none for the first face of a code, so faces sit at the pen. Shadow and
    // border are anchored by their own.
    const BitmapGlyph& anchor = layer == Layer::Face ? glyph : metrics;
    const float handleX = -float(anchor.DrawOffsetX), handleY = -float(anchor.DrawOffsetY);
    if (image) {
      SetImageHandle(image, handleX, handleY);
      glyph.SetImage(std::move(image));
    } else {
      encoded->handleX = handleX;
      encoded->handleY = handleY;
      glyph.SetEncodedImage(std::move(encoded));
    }
    glyph.DrawOffsetX = metrics.DrawOffsetX;
    glyph.DrawOffsetY = metrics.DrawOffsetY;
    glyph.DrawWidth = metrics.DrawWidth;
    glyph.DrawHeight = metrics.DrawHeight;
    glyph.PenAdvance = metrics.PenAdvance;

    if (p.Progress) {
      // Follows the character codes, not the position in the file.
      const float percent = float(code) / float(p.Face.size()) * 100.0f;
      if (int(percent) != lastPercent) {
        lastPercent = int(percent);
        p.Progress(percent);
      }
    }
  }
}

std::unique_ptr<BitmapFont> LoadBitmapFont(const String& filePath, std::function<void(float)> progress) {
  auto font = std::make_unique<BitmapFont>();
  font->SetProgressFunction(std::move(progress));
  font->Load(filePath, kFilteredImage);
  if (font->FontLoaded() != 1) return nullptr;
  return font;
}

std::unique_ptr<BitmapFont> LoadBitmapFont(Stream& filePath, std::function<void(float)> progress) {
  auto font = std::make_unique<BitmapFont>();
  font->SetProgressFunction(std::move(progress));
  font->Load(filePath, kFilteredImage);
  if (font->FontLoaded() != 1) return nullptr;
  return font;
}

// ---------------------------------------------------------------------------
// Drawing

void BitmapFont::DrawText(const String& text, float x, float y, int applyBlends, uint8_t align) {
  float sx, sy;
  GetScale(sx, sy);
  // The width is truncated before halving, so odd widths centre on a half pixel.
  if (align == 1)
    x -= float(TruncToInt(double(float(GetTextWidth(text)) * sx))) * 0.5f;
  else if (align == 2)
    x -= float(TruncToInt(double(float(GetTextWidth(text)) * sx)));
  DrawTextLine(text, x, y, applyBlends);
}

void BitmapFont::DrawTextLine(const String& text, float x, float y, int applyBlends) {
  if (RenderFX) {
    DrawTextAction action{text, x, y, this};
    RenderFX->DrawTextBegin(action);
  }
  LineRenderState& status = PrivateData.RenderStatus;
  status.OldBlend = GetBlend();
  GetScale(status.ScaleX, status.ScaleY);
  status.Rotation = GetRotation();

  // An effect that throws must not leave the game drawing in a layer's mode.
  try {
    if (PrivateData.DrawShadow == 1) {
      if (applyBlends == 1) SetBlend(PrivateData.ShadowBlend);
      DrawLayer(text, x, y, GlyphLayer::Shadow);
    }
    if (PrivateData.DrawBorder == 1) {
      if (applyBlends == 1) SetBlend(PrivateData.BorderBlend);
      DrawLayer(text, x, y, GlyphLayer::Border);
    }
    if (applyBlends == 1) SetBlend(PrivateData.FaceBlend);
    DrawLayer(text, x, y, GlyphLayer::Face);
  } catch (...) {
    SetBlend(status.OldBlend);
    throw;
  }
  SetBlend(status.OldBlend);

  if (RenderFX) {
    DrawTextAction action{text, x, y, this};
    RenderFX->DrawTextEnd(action);
  }
}

void BitmapFont::DrawLayer(const String& text, float x0, float y0, int status) {
  const LineRenderState rs = PrivateData.RenderStatus;
  const auto& face = PrivateData.Face;
  const auto& table = status == GlyphLayer::Shadow   ? PrivateData.Shadow
                      : status == GlyphLayer::Border ? PrivateData.Border
                                                     : PrivateData.Face;
  const float charSpacing = Kerning.GetHKerning();
  const float lineStep = (float(GetFontHeight()) + Kerning.GetVKerning()) * rs.ScaleY;
  const bool snap = snapToDevicePixels == 1 && status != GlyphLayer::Shadow;

  float pen = x0;
  // The advance always comes from the face, so the layers stay together.
  auto advance = [&](size_t code) {
    if (face[code]) pen += charSpacing * rs.ScaleX + float(face[code]->PenAdvance) * rs.ScaleX;
  };
  for (char16_t unit : text) {
    size_t c = unit;
    if (c >= face.size()) continue;
    if (c == 10) {
      // The next line starts again at x0, whatever the alignment was.
      y0 += lineStep;
      pen = x0;
      continue;
    }
    const BitmapGlyph* glyph = table[c].get();
    if (!glyph || !glyph->HasPicture()) continue;
    // A picture that did not decode leaves a gap as wide as the character.
    if (!glyph->Image()) {
      advance(c);
      continue;
    }
    const DrawingPoint at = RotatePoint(rs.Rotation, DrawingPoint::Create(pen, y0), DrawingPoint::Create(x0, y0));

    if (!RenderFX) {
      if (snap)
        DrawSnapped(glyph->Image(), at, rs.ScaleX, rs.ScaleY);
      else
        DrawImage(glyph->Image(), at.X, at.Y);
    } else {
      DrawCharAction action;
      action.Char = int(c);
      action.X = at.X;
      action.Y = at.Y;
      action.font = this;
      action.Status = status;
      if (status != GlyphLayer::Shadow) {
        action.CurrentScaleX = rs.ScaleX;
        action.CurrentScaleY = rs.ScaleY;
      }
      for (TextRenderEffect* fx = RenderFX.get(); fx; fx = fx->ChainFX.get()) {
        if (status == GlyphLayer::Face)
          fx->DrawFaceChar(action);
        else if (status == GlyphLayer::Border)
          fx->DrawBorderChar(action);
        else
          fx->DrawShadowChar(action);
      }
      // An effect may have swapped the character for one the font lacks.
      if (action.Char < 0 || size_t(action.Char) >= face.size()) continue;
      c = size_t(action.Char);
      if (action.Handled == 0 && face[c] && table[c] && table[c]->Image())
        DrawImage(table[c]->Image(), action.X, action.Y);
    }
    advance(c);
  }
}

void BitmapFont::DrawTextMaxWidth(const String& text, float x, float y, double maxWidth, int applyBlends) {
  float sx, sy;
  GetScale(sx, sy);
  const auto& face = PrivateData.Face;
  const double charSpacing = Kerning.GetHKerning();
  String line;
  double w = 0.0;
  bool stopped = false;

  for (char16_t unit : text) {
    const size_t c = unit;
    if (c != 10 && c < face.size()) {
      if (const BitmapGlyph* glyph = face[c].get()) {
        // Fits by the new glyph's picture, runs on by the advances; the margin
        // of one scaled pixel keeps the glyph clear of the limit.
        if (w + charSpacing * sx + double(glyph->DrawWidth) * sx >= maxWidth - std::fabs(sx)) {
          DrawText(line, x, y, applyBlends, 0);
          if (!line.empty()) y += (float(GetFontHeight()) + Kerning.GetVKerning()) * sy;
          line.assign(1, unit);
          w = charSpacing * sx + double(glyph->PenAdvance) * sx;
        } else {
          line.push_back(unit);
          w += charSpacing * sx + double(glyph->PenAdvance) * sx;
        }
      }
    } else {
      DrawText(line, x, y, applyBlends, 0);
      y += (float(GetFontHeight()) + Kerning.GetVKerning()) * sy;
      line.clear();
      w = 0.0;
    }
    if (y > float(GraphicsHeight())) {
      stopped = true;
      break;
    }
  }
  if (!line.empty() && !stopped) DrawText(line, x, y, applyBlends, 0);
}

void DrawBitmapText(BitmapFont* font, const String& text, int x, int y, int applyBlends) {
  if (!font) throw DrawTextException(u"Can't draw text becouse the bitmapfont is null.", nullptr);
  const String prefix = u"There was an unhandled exception inside this drawtext operation. The exception source is: ";
  try {
    font->DrawText(text, float(x), float(y), applyBlends, 0);
  } catch (const DrawTextException& e) {
    throw DrawTextException(prefix + TypeName(typeid(e)) + u":" + e.ToString(), nullptr);
  } catch (const std::exception& e) {
    throw DrawTextException(prefix + TypeName(typeid(e)) + u":" + FromUtf8(e.what()), nullptr);
  } catch (...) {
    throw DrawTextException(prefix + u"unknown:", nullptr);
  }
}

// ---------------------------------------------------------------------------
// Measuring and glyph getters

int BitmapFont::GetTextWidth(const String& text) const {
  const auto& face = PrivateData.Face;
  const float charSpacing = Kerning.GetHKerning();
  int w = 0;
  size_t last = 0;
  for (char16_t unit : text) {
    const size_t c = unit;
    if (c >= face.size() || !face[c]) continue;
    last = c;
    w = TruncToInt(double(float(w) + float(face[c]->PenAdvance) + charSpacing));
  }
  // The last character counts with its picture, not its advance.
  if (const BitmapGlyph* glyph = face[last].get()) w = TruncToInt(double(w) - glyph->PenAdvance + glyph->DrawWidth);
  return w;
}

int BitmapFont::GetFontHeight() const {
  const BitmapGlyph* space = GlyphAt(PrivateData.Face, 32);
  return space ? space->DrawHeight : 0;
}

ImagePtr BitmapFont::GetFaceImage(uint8_t code) const {
  const BitmapGlyph* glyph = GlyphAt(PrivateData.Face, code);
  return glyph ? glyph->Image() : nullptr;
}

ImagePtr BitmapFont::GetBorderImage(uint8_t code) const {
  const BitmapGlyph* glyph = GlyphAt(PrivateData.Border, code);
  return glyph ? glyph->Image() : nullptr;
}

ImagePtr BitmapFont::GetShadowImage(uint8_t code) const {
  const BitmapGlyph* glyph = GlyphAt(PrivateData.Shadow, code);
  return glyph ? glyph->Image() : nullptr;
}

std::optional<Rectangle> BitmapFont::GetFaceInfo(uint8_t code) const {
  return InfoOf(GlyphAt(PrivateData.Face, code));
}
std::optional<Rectangle> BitmapFont::GetBorderInfo(uint8_t code) const {
  return InfoOf(GlyphAt(PrivateData.Border, code));
}
std::optional<Rectangle> BitmapFont::GetShadowInfo(uint8_t code) const {
  return InfoOf(GlyphAt(PrivateData.Shadow, code));
}

int BitmapFont::GetCharOffset(uint8_t code) const {
  const BitmapGlyph* glyph = GlyphAt(PrivateData.Face, code);
  return glyph ? glyph->PenAdvance : 0;
}

DrawingPoint BitmapFont::GetCharBorderOffset(uint8_t code) const {
  return OffsetOf(GlyphAt(PrivateData.Border, code));
}
DrawingPoint BitmapFont::GetCharShadowOffset(uint8_t code) const {
  return OffsetOf(GlyphAt(PrivateData.Shadow, code));
}

int RoundHalfAway(double v) {
  const double sign = v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
  return TruncToInt(v + 0.5 * sign);
}

DrawingPoint RotatePoint(float rotation, DrawingPoint point, DrawingPoint origin) {
  if (rotation >= -0.01f && rotation <= 0.01f) return point;
  const double d = std::hypot(double(point.X) - origin.X, double(point.Y) - origin.Y);
  return DrawingPoint::Create(float(origin.X + d * CosDeg(rotation)), float(origin.Y + d * SinDeg(rotation)));
}
