// Bitmap fonts: every character is a small picture in up to three layers
// (shadow, border, face) drawn on top of each other. A font is loaded from one
// ".fmf" file of glyph records (code, layer tag, embedded PNG, metrics) and
// draws and measures text with the drawing state in force. The module knows
// nothing of the game.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/picture_atlas.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/text.h"

class BitmapFont;

// The drawing layer's blend modes under the font's names.
struct FontBlend {
  static constexpr int Mask = kMaskBlend;
  static constexpr int Solid = kSolidBlend;
  static constexpr int Alpha = kAlphaBlend;
  static constexpr int Light = kLightBlend;
  static constexpr int Shade = kShadeBlend;
  static int GetCurrent();  // the blend mode now in force
};

// The layer a render effect is asked to draw.
struct GlyphLayer {
  static constexpr int Face = 1;
  static constexpr int Border = 2;
  static constexpr int Shadow = 4;
};

struct FontKerningData {
  float characterSpacing = 0.0f;  // extra pen advance after every character, unscaled pixels
  float lineSpacing = 0.0f;       // extra space between lines, unscaled pixels
};

class FontKerning {
 public:
  FontKerningData PrivateData;

  void SetHKerning(float value) { PrivateData.characterSpacing = value; }
  void SetVKerning(float value) { PrivateData.lineSpacing = value; }
  float GetHKerning() const { return PrivateData.characterSpacing; }
  float GetVKerning() const { return PrivateData.lineSpacing; }
};

// The drawing state captured when a line starts to draw; the layer passes use
// it for every glyph.
struct LineRenderState {
  int OldBlend = 0;
  float Rotation = 0.0f;  // degrees
  float ScaleX = 0.0f, ScaleY = 0.0f;
};

// A glyph picture as the font file holds it: PNG bytes checked for their
// structure but not decoded, with what its image needs once it is made.
struct EncodedGlyphPicture {
  std::vector<uint8_t> png;
  int flags = 0;                           // for the image loader
  float handleX = 0, handleY = 0;          // the image's handle
  std::shared_ptr<const String> fontName;  // where it came from, for the log
  int code = 0;
  const char16_t* layerName = u"";
  std::shared_ptr<PictureAtlas> atlas;  // where the decoded picture goes; none: an image of its own
};

// One glyph of one layer.
struct BitmapGlyph {
  int DrawOffsetX = 0;  // image's left edge from the pen (shadow and border)
  int DrawOffsetY = 0;  // image's top edge from the pen (shadow and border)
  int DrawWidth = 0;    // width of the visible picture
  int DrawHeight = 0;   // height; the face height of the space is the line height
  int PenAdvance = 0;   // pen advance after the character

  // The glyph's picture, decoded from its PNG bytes the first time it is
  // asked for. None: the glyph has no picture, or its picture did not decode
  // (said once in the debug log, never tried again); either draws nothing.
  const ImagePtr& Image() const {
    if (encoded_) DecodePicture();
    return image_;
  }
  // True when a picture was given, whether it decodes or not.
  bool HasPicture() const { return image_ || encoded_ || undecodable_; }
  void SetImage(ImagePtr image);
  void SetEncodedImage(std::unique_ptr<EncodedGlyphPicture> picture);

  // Reads the five numbers above, in that order, as 32-bit little-endian
  // integers at the stream's position. A short read sets source.failed.
  void LoadDrawRenderingData(Stream& source);

 private:
  void DecodePicture() const;

  // Drawing and the getters are const; decoding on first use is not a change
  // anyone can see but its cost.
  mutable ImagePtr image_;
  mutable std::unique_ptr<EncodedGlyphPicture> encoded_;
  mutable bool undecodable_ = false;
};

struct Rectangle {
  float X = 0.0f, Y = 0.0f, Width = 0.0f, Height = 0.0f;
  static Rectangle Create(float x, float y, float width, float height) { return {x, y, width, height}; }
  Rectangle Clone() const { return *this; }
};

struct DrawingPoint {
  float X = 0.0f, Y = 0.0f;
  static DrawingPoint Create(float x, float y) { return {x, y}; }
  DrawingPoint Clone() const { return *this; }
};

// What a render effect is told at the start and end of a line.
struct DrawTextAction {
  String Text;
  float X = 0.0f, Y = 0.0f;
  BitmapFont* Font = nullptr;
};

// One glyph about to be drawn. An effect may move it (X, Y), substitute the
// character (Char) or draw it itself and say so (Handled = 1).
struct DrawCharAction {
  int Char = 0;
  float X = 0.0f, Y = 0.0f;
  float CurrentScaleX = 0.0f, CurrentScaleY = 0.0f;  // 0 in the shadow pass
  BitmapFont* font = nullptr;
  int Handled = 0;
  int Status = 0;  // GlyphLayer
};

// A render effect. The font calls DrawTextBegin/End on the head of its chain
// only, the per-glyph operations on every effect along ChainFX.
class TextRenderEffect {
 public:
  virtual ~TextRenderEffect() = default;

  std::shared_ptr<TextRenderEffect> ChainFX;

  virtual void DrawTextBegin(DrawTextAction&) {}
  virtual void DrawTextEnd(DrawTextAction&) {}
  virtual void DrawShadowChar(DrawCharAction&) {}
  virtual void DrawBorderChar(DrawCharAction&) {}
  virtual void DrawFaceChar(DrawCharAction&) {}
};

struct DrawTextExceptionData {
  String Description;
  BitmapFont* Offending = nullptr;
};

class DrawTextException : public std::exception {
 public:
  DrawTextException() : DrawTextException(String(), nullptr) {}
  DrawTextException(String description, BitmapFont* offending);

  DrawTextExceptionData PrivateData;

  // The description, or a general sentence when it is empty.
  String ToString() const;
  BitmapFont* GetFontObject() const { return PrivateData.Offending; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;  // ToString() in UTF-8, fixed when the exception is made
};

// A font file that could not be read to its end.
class BitmapFontLoadException : public DrawTextException {
 public:
  using DrawTextException::DrawTextException;
};

// Glyph tables and drawing state of a font.
struct BitmapFontData {
  // Indexed by character code; 256 entries, or 65536 once a code above 255
  // was loaded. The three always have the same length.
  std::vector<std::unique_ptr<BitmapGlyph>> Shadow;
  std::vector<std::unique_ptr<BitmapGlyph>> Border;
  std::vector<std::unique_ptr<BitmapGlyph>> Face;
  std::function<void(float)> Progress;  // percent; empty: no reports
  int DrawShadow = 1;
  int DrawBorder = 1;
  int FontLoaded = 0;
  int ShadowBlend = FontBlend::Alpha;
  int FaceBlend = FontBlend::Alpha;
  int BorderBlend = FontBlend::Alpha;
  LineRenderState RenderStatus;

  BitmapFontData();
};

class BitmapFont {
 public:
  FontKerning Kerning;
  int UseMask = 0;  // 1: face images are colour-keyed with the mask colour
  int MaskColorRed = 0, MaskColorGreen = 0, MaskColorBlue = 0;
  int snapToDevicePixels = 0;  // 1: face and border glyphs snap to device pixels
  std::shared_ptr<TextRenderEffect> RenderFX;
  BitmapFontData PrivateData;

  void SetDrawShadow(int value) { PrivateData.DrawShadow = value; }
  int GetDrawShadow() const { return PrivateData.DrawShadow; }
  void SetDrawBorder(int value) { PrivateData.DrawBorder = value; }
  int GetDrawBorder() const { return PrivateData.DrawBorder; }
  void SetProgressFunction(std::function<void(float)> callback) { PrivateData.Progress = std::move(callback); }

  // Reads the glyph records of a font file into the tables, merging with what
  // the font holds. flags go to the image loader. A file that can't be opened
  // changes nothing; a damaged one throws BitmapFontLoadException and keeps
  // the records read before it. Returns 0 always: see FontLoaded().
  int Load(const String& filePath, int flags);
  // The same from the stream's position to its end; the stream stays open.
  int Load(Stream& filePath, int flags);
  int FontLoaded() const { return PrivateData.FontLoaded; }

  // align 0 left, 1 centred on x, 2 right-aligned at x. applyBlends 1 draws
  // each layer with its own blend mode, else all with the mode in force.
  void DrawText(const String& text, float x, float y, int applyBlends, uint8_t align);
  // Breaks at any character so no line is wider than maxWidth; left-aligned.
  void DrawTextMaxWidth(const String& text, float x, float y, double maxWidth, int applyBlends);
  int GetTextWidth(const String& text) const;  // unscaled pixels
  int GetFontHeight() const;                  // line height, unscaled pixels

  ImagePtr GetFaceImage(uint8_t code) const;
  ImagePtr GetBorderImage(uint8_t code) const;
  ImagePtr GetShadowImage(uint8_t code) const;
  std::optional<Rectangle> GetFaceInfo(uint8_t code) const;
  std::optional<Rectangle> GetBorderInfo(uint8_t code) const;
  std::optional<Rectangle> GetShadowInfo(uint8_t code) const;
  int GetCharOffset(uint8_t code) const;  // the face advance, 0 when missing
  DrawingPoint GetCharBorderOffset(uint8_t code) const;
  DrawingPoint GetCharShadowOffset(uint8_t code) const;

  void SetFaceBlend(int mode) { PrivateData.FaceBlend = mode; }
  int GetFaceBlend() const { return PrivateData.FaceBlend; }
  void SetBorderBlend(int mode) { PrivateData.BorderBlend = mode; }
  int GetBorderBlend() const { return PrivateData.BorderBlend; }
  void SetShadowBlend(int mode) { PrivateData.ShadowBlend = mode; }
  int GetShadowBlend() const { return PrivateData.ShadowBlend; }

 private:
  void LoadRecords(Stream& source, int flags, const std::shared_ptr<const String>& name);
  void DrawTextLine(const String& text, float x, float y, int applyBlends);
  void DrawLayer(const String& text, float x0, float y0, int status);

  // The pages glyph pictures are decoded into, by image flags.
  std::map<int, std::shared_ptr<PictureAtlas>> atlases_;
};

// A new font loaded from filePath with filtered images, or none when the load did
// not reach the end of the file. A damaged file throws as Load does.
std::unique_ptr<BitmapFont> LoadBitmapFont(const String& filePath, std::function<void(float)> progress = {});
std::unique_ptr<BitmapFont> LoadBitmapFont(Stream& filePath, std::function<void(float)> progress = {});

// DrawText with align 0 that reports every failure as a DrawTextException.
void DrawBitmapText(BitmapFont* font, const String& text, int x, int y, int applyBlends);

// v + 0.5 * sign(v), truncated toward zero: 2.5 gives 3, -2.5 gives -3.
int RoundHalfAway(double v);
// The point turned about origin by the rotation: the same distance from the
// origin, in the rotation's direction. Rotations within 0.01 degrees of 0
// leave the point as it is.
DrawingPoint RotatePoint(float rotation, DrawingPoint point, DrawingPoint origin);
