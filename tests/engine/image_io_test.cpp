// Image codecs: lossless PNG round trips, row order, 24-bit output, JPEG colours, and refusal
// of damaged, truncated, foreign and oversized images.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace std::literals;

namespace {

namespace fs = std::filesystem;

// A 2x3 RGBA PNG, top row red, middle green, bottom blue; the right column at alpha 128.
constexpr std::string_view kStripesPng =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x03\x08\x06"
    "\x00\x00\x00\xb9\xea\xde\x81\x00\x00\x00\x18\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x88\x1b\x80"
    "\x14\x18\x02\x19\x60\x81\xff\x0d\x00\x8c\x9d\x0a\x78\xb1\xfb\xc3\xb8\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
    "\x42\x60\x82"sv;

// Every channel differs between neighbours, and alpha runs through 0 with colour kept.
Texture Pattern(int w, int h) {
  Texture t(w, h, "pattern");
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The casts wrap at 256. At x = 31, y = 3 red is 1150 and becomes 126, while alpha is 256 %
      // 256 = 0: a fully transparent pixel whose colour a lossless codec must still keep.
      t.SetPixel(x, y, {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53 + x * 3),
                        static_cast<std::uint8_t>((x ^ y) * 11), static_cast<std::uint8_t>((x * 7 + y * 13) % 256)});
    }
  }
  return t;
}

// Clearing the log first ties the error line to this call. An empty reasonHas is found in every
// string, so such a caller asks only for the refusal, the fixed prefix and the log line.
void ExpectRefused(std::string_view bytes, std::string_view reasonHas) {
  Log::Clear();
  const ImageResult r = DecodeImage(bytes, "bad");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.texture, nullptr);
  EXPECT_NE(r.error.find(reasonHas), std::string::npos) << r.error;
  EXPECT_EQ(r.error.rfind("cannot decode image 'bad': ", 0), 0u) << r.error;
  EXPECT_TRUE(Log::ContainsError(r.error));
}

TEST(ImageIo, PngRoundTripIsLossless) {
  for (auto [w, h] : {std::pair{1, 1}, {3, 5}, {17, 2}, {64, 33}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Texture original = Pattern(w, h);
    const std::string png = EncodePng(original);
    ASSERT_FALSE(png.empty());
    const ImageResult back = DecodeImage(png, "back");
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.texture->name(), "back");
    EXPECT_EQ(back.texture->width(), w);
    EXPECT_EQ(back.texture->height(), h);
    EXPECT_EQ(back.texture->GetPixels32(), original.GetPixels32());
  }
  EXPECT_TRUE(Log::Lines().empty());
}

// A round trip would pass even if reading and writing both flipped the rows, so the order is
// pinned on a fixed file whose rows have different colours.
TEST(ImageIo, FileRowsAreTopFirstTextureRowsBottomFirst) {
  const ImageResult r = DecodeImage(kStripesPng);
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.texture->width(), 2);
  ASSERT_EQ(r.texture->height(), 3);
  EXPECT_EQ(r.texture->GetPixel(0, 0), (Rgba32{0, 0, 255, 255}));  // bottom
  EXPECT_EQ(r.texture->GetPixel(0, 1), (Rgba32{0, 255, 0, 255}));
  EXPECT_EQ(r.texture->GetPixel(0, 2), (Rgba32{255, 0, 0, 255}));  // top
  EXPECT_EQ(r.texture->GetPixel(1, 2), (Rgba32{255, 0, 0, 128}));
  // Encoding writes the rows back in file order.
  EXPECT_EQ(DecodeImage(EncodePng(*r.texture)).texture->GetPixels32(), r.texture->GetPixels32());
}

TEST(ImageIo, PngWithoutAlphaIsRgbAndKeepsColours) {
  const Texture original = Pattern(5, 4);
  const std::string png = EncodePng(original, PngAlpha::Drop);
  // Guards the two reads below. The signature takes 8 bytes, the chunk length and type 4 each,
  // width and height 4 each, so bit depth is byte 24 and colour type byte 25.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(static_cast<unsigned char>(png[24]), 8);  // bit depth
  EXPECT_EQ(static_cast<unsigned char>(png[25]), 2);  // colour type: RGB, no alpha
  const ImageResult back = DecodeImage(png);
  ASSERT_TRUE(back) << back.error;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      Rgba32 expected = original.GetPixel(x, y);
      // Only alpha changes: the pixel at (1, 0) has alpha 7 and red 37, and must come back with
      // alpha 255 and red still 37.
      expected.a = 255;
      EXPECT_EQ(back.texture->GetPixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(static_cast<unsigned char>(EncodePng(original)[25]), 6);  // RGBA
}

TEST(ImageIo, JpegKeepsColoursCloselyAndQualityCounts) {
  // Flat 8x8 blocks, which JPEG reproduces well; checked at block centres.
  const Rgba32 colours[] = {{230, 30, 40, 255}, {20, 180, 60, 255}, {40, 60, 220, 255}, {250, 220, 30, 200}};
  Texture t(32, 16);
  for (int y = 0; y < 16; ++y) {
    // Integer division picks the block: at x = 20, y = 3 the index is 2, the third colour. The
    // check loop uses the same rule with bx and by, and samples (20, 4) for that block.
    for (int x = 0; x < 32; ++x) t.SetPixel(x, y, colours[(x / 8 + y / 8 * 4) % 4]);
  }
  const std::string best = EncodeJpeg(t, 100);
  ASSERT_FALSE(best.empty());
  EXPECT_EQ(best.substr(0, 2), "\xFF\xD8");
  const ImageResult back = DecodeImage(best);
  ASSERT_TRUE(back) << back.error;
  ASSERT_EQ(back.texture->width(), 32);
  ASSERT_EQ(back.texture->height(), 16);
  for (int by = 0; by < 2; ++by) {
    for (int bx = 0; bx < 4; ++bx) {
      const Rgba32 want = colours[(bx + by * 4) % 4];
      const Rgba32 got = back.texture->GetPixel(bx * 8 + 4, by * 8 + 4);
      EXPECT_NEAR(got.r, want.r, 12);
      EXPECT_NEAR(got.g, want.g, 12);
      EXPECT_NEAR(got.b, want.b, 12);
      EXPECT_EQ(got.a, 255);  // JPEG has no alpha
    }
  }
  // Flat blocks have little detail to give up, so the size comparison needs a busy texture.
  const Texture detailed = Pattern(64, 64);
  EXPECT_LT(EncodeJpeg(detailed, 10).size(), EncodeJpeg(detailed, 100).size());
}

TEST(ImageIo, DamagedForeignAndOversizedImagesAreRefusedWithAnErrorLine) {
  const std::string png = EncodePng(Pattern(64, 64));
  std::string flipped = png;
  // XOR with a non-zero mask changes the byte whatever it was, so the file is sure to be damaged.
  flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0x5A);  // inside the image data
  std::string huge = std::string(kStripesPng);
  // Width is big-endian at bytes 16 to 19: 0x000186A0 = 100000. The chunk's checksum is left
  // stale, yet the expected refusal names the size, so the size has to be judged first.
  huge[16] = '\x00', huge[17] = '\x01', huge[18] = '\x86', huge[19] = '\xA0';  // width 100000
  // JPEG frame and scan headers claiming 60000 x 60000, then 3000 x 3000 progressive (over its
  // budget of pixels, which a baseline image of that size is not).
  const auto jpegHeaders = [](char frame, char h0, char h1) {
    // h0 and h1 are the high and low byte of a side, used for both height and width: 0x0B and 0xB8
    // give 3000. The s suffix keeps the zero bytes, at which a plain literal would end.
    return "\xFF\xD8\xFF"s + frame + "\x00\x11\x08"s + h0 + h1 + h0 + h1 + "\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00"s +
           "\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00"s;
  };
  const std::string hugeJpeg = jpegHeaders('\xC0', '\xEA', '\x60');
  const std::string progressive = jpegHeaders('\xC2', '\x0B', '\xB8');

  ExpectRefused(png.substr(0, png.size() / 2), "");
  ExpectRefused(flipped, "");
  // Stops right after the width, before the height.
  ExpectRefused(png.substr(0, 20), "");
  ExpectRefused("hello", "not a PNG or JPEG image");
  ExpectRefused("GIF89a\x01\x00\x01\x00", "not a PNG or JPEG image");
  ExpectRefused("", "no data");
  ExpectRefused(huge, "100000x3 is larger than 8192x8192");
  ExpectRefused(hugeJpeg, "60000x60000 is larger than 8192x8192");
  // 3000 x 3000 = 9000000 pixels: each side is within 8192, so only the progressive budget of
  // 4194304 can refuse it.
  ExpectRefused(progressive, "3000x3000 is more than 4194304 pixels");
  ExpectRefused(jpegHeaders('\xC0', '\x0B', '\xB8'), "");  // no image data after the headers
  ExpectRefused("\xFF\xD8\xFF", "");
}

TEST(ImageIo, EncodingNothingFailsWithAnErrorLine) {
  EXPECT_EQ(EncodePng(Texture(0, 0, "empty")), "");
  // One side of zero is enough for failure, though the other is 3; the empty string is the failure
  // value.
  EXPECT_EQ(EncodeJpeg(Texture(0, 3, "empty"), 90), "");
  EXPECT_TRUE(Log::ContainsError("cannot encode PNG of texture 'empty': the texture has no pixels"));
  EXPECT_TRUE(Log::ContainsError("cannot encode JPEG of texture 'empty': the texture has no pixels"));
}

TEST(ImageIo, LoadImageFileNamesTheTextureAfterTheFile) {
  const testsupport::TempDir dir("images");
  ASSERT_TRUE(App::WriteFile(dir / "3 - Images.png", kStripesPng));

  // The name loses the directory and the extension but nothing else, so the spaces and the dash
  // stay.
  const ImageResult r = LoadImageFile(dir / "3 - Images.png");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.texture->name(), "3 - Images");
  EXPECT_EQ(r.texture->height(), 3);

  const ImageResult missing = LoadImageFile(dir / "absent.png");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("no file"), std::string::npos) << missing.error;
  EXPECT_TRUE(Log::ContainsError(missing.error));
}

}  // namespace
