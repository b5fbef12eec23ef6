// Pictures packed into shared pages: each part shows exactly its
// picture, parts never overlap and keep a clear pixel between them, full
// pages make new ones, and what cannot go in stays out.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/picture_atlas.h"
#include "platform/draw.h"

namespace {

ImagePtr Picture(int w, int h, unsigned seed) {
  ImagePtr image = CreateImage(w, h, 1, kFilteredImage);
  Pixmap* pix = LockImage(image);
  std::mt19937 rng(seed);
  for (uint8_t& byte : pix->pixels) byte = uint8_t(rng() | 1);  // never clear
  UnlockImage(image);
  SetImageHandle(image, float(w) / 3, -2.5f);
  return image;
}

}  // namespace

TEST(PictureAtlas, PacksPicturesAsPartsOfPages) {
  PictureAtlas atlas(kFilteredImage);
  std::mt19937 rng(1);
  std::vector<ImagePtr> parts, pictures;
  // Enough of them to fill more than one page.
  for (unsigned i = 0; i < 900; ++i) {
    ImagePtr picture = Picture(3 + int(rng() % 40), 5 + int(rng() % 45), i);
    ImagePtr part = atlas.Place(picture);
    ASSERT_TRUE(part) << "picture " << i;
    pictures.push_back(picture);
    parts.push_back(part);
  }
  EXPECT_GT(atlas.Pages(), 1u);

  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    const ImagePtr& part = parts[i];
    EXPECT_EQ(part->width, pictures[i]->width);
    EXPECT_EQ(part->height, pictures[i]->height);
    EXPECT_EQ(part->handleX, pictures[i]->handleX);
    EXPECT_EQ(part->handleY, pictures[i]->handleY);
    EXPECT_EQ(ImagePixels(part)->pixels, ImagePixels(pictures[i])->pixels);
  }
  // Every page pixel belongs to one part at most, and a part's ring of
  // neighbouring pixels is clear.
  for (const ImagePtr& part : parts) {
    const Pixmap& page = *ImagePixels(part->atlas);
    for (int y = part->regionY - 1; y <= part->regionY + part->height; ++y)
      for (int x = part->regionX - 1; x <= part->regionX + part->width; ++x) {
        const bool ring = x < part->regionX || y < part->regionY || x == part->regionX + part->width ||
                          y == part->regionY + part->height;
        if (!ring || x < 0 || y < 0 || x >= page.width || y >= page.height) continue;
        ASSERT_EQ(page.Pixel(x, y)[3], 0) << "beside the part at " << part->regionX << "," << part->regionY;
      }
  }
}

TEST(PictureAtlas, LeavesOutWhatCannotGoIn) {
  PictureAtlas atlas(kFilteredImage);
  const int page = PictureAtlas::kPageSize;
  EXPECT_FALSE(atlas.Place(nullptr));
  EXPECT_FALSE(atlas.Place(Picture(page, 10, 1))) << "no room for the clear border";
  EXPECT_FALSE(atlas.Place(Picture(10, page + 5, 2)));
  ImagePtr part = atlas.Place(Picture(page - 2, page - 2, 3));
  ASSERT_TRUE(part) << "the largest that fits";
  EXPECT_FALSE(atlas.Place(part)) << "a part of a page is not placed again";
  EXPECT_EQ(atlas.Pages(), 1u);
}
