/*
 * Writes PNG files in many layouts with libpng and checks that decodePng turns each into the same
 * plain RGBA, or reports why it cannot. A PngLayout goes through writeLayout and encodeLayout to a
 * scratch file, decodePng reads it back, and pixelsOf flattens the surface for comparison. Each
 * layout is decoded twice, once with the colours of transparent pixels as stored and once with
 * them bled from their neighbours. A second test damages a good file in several ways and checks
 * the error text.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/sdl/SdlImage.h"

namespace bb::test {
namespace {

// A file in a layout our own encoder never writes: a colour type, depth,
// transparency and interlacing of its own.
struct PngLayout {
  // The cases below fill these fields by position, so their order matters.
  int width = 0, height = 0;
  int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  int bitDepth = 8;
  // Every row takes the same number of bytes, since writeLayout divides the size by the height.
  // Rows come in plain order even when interlaced; libpng splits them into passes.
  std::vector<uint8_t> rows;  // packed as the file stores them
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;        // tRNS of a palette
  std::vector<uint16_t> transparentColour;  // tRNS of grey (one value) or RGB (three)
  bool interlaced = false;
};

// libpng's errors jump back to the setjmp here, so this frame makes
// nothing that a jump would leave half-done.
bool encodeLayout(png_structp png, png_infop info, FILE* file, const PngLayout& layout, png_bytepp rows,
                  png_color_16p colour) {
  // The first call returns 0; a libpng error comes back here with another value. The caller still
  // owns the structs and the file, and frees them either way.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.paletteAlpha.empty() || !layout.transparentColour.empty()) {
    // A palette uses the alpha list and its count; grey and RGB use the single colour, and their
    // alpha list is empty.
    png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), colour);
  }
  png_set_rows(png, info, rows);
  // The identity transform takes rows exactly as packed, so 16-bit samples must be given high byte
  // first.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

// Written with libpng's full writer, which takes every layout.
bool writeLayout(const std::string& path, const PngLayout& layout) {
  std::vector<png_bytep> rows;
  const size_t stride = layout.rows.size() / static_cast<size_t>(layout.height);
  // libpng asks for pointers to non-const rows, though it only reads them here.
  for (int y = 0; y < layout.height; ++y) rows.push_back(const_cast<png_bytep>(layout.rows.data()) + y * stride);
  png_color_16 colour{};
  if (!layout.transparentColour.empty()) {
    // Grey files read the gray field and RGB files the red one, so the first value goes to both.
    colour.gray = colour.red = layout.transparentColour[0];
    if (layout.transparentColour.size() == 3) {
      colour.green = layout.transparentColour[1];
      colour.blue = layout.transparentColour[2];
    }
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // If either struct could not be made, info is null and encoding is skipped; destroying null
  // structs does nothing.
  const bool encoded = info && encodeLayout(png, info, file, layout, rows.data(), &colour);
  png_destroy_write_struct(&png, &info);
  // Closing comes first in the test so that it happens even after a failed encode. A failed close
  // counts too, as buffered bytes may not have reached the disk.
  return std::fclose(file) == 0 && encoded;
}

// Copies row by row because a surface's pitch may be wider than its pixels. The image must hold
// pixels.
std::vector<uint8_t> pixelsOf(const DecodedImage& image) {
  const SDL_Surface* s = image.pixels.get();
  EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
  std::vector<uint8_t> rgba;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    rgba.insert(rgba.end(), row, row + s->w * 4);
  }
  return rgba;
}

struct LayoutCase {
  // Also the name of the file written for the case.
  const char* name;
  PngLayout layout;
  std::vector<uint8_t> stored;  // RGBA as the file has it
  std::vector<uint8_t> bled;    // with transparent colours bled; none: as stored
  bool opaque;
};

TEST(PngDecode, EveryLayoutGivesTheFilesRgbaAndKnowsWhetherItIsOpaque) {
  const png_color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
  // In the first case the transparent blue pixel takes the green of its only neighbour. In the
  // grey one, 100 lies between 0 and 255 and becomes their mean, 127. The two-bit byte 0x1b holds
  // 0, 1, 2 and 3, each scaled by 85 to reach 255. The interlaced case has alphas 1 to 9, none of
  // them zero, so bleeding changes nothing.
  const std::vector<LayoutCase> cases = {
      {"palette with alpha",
       {3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2}, {red, green, blue}, {255, 128, 0}},
       {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0},
       {255, 0, 0, 255, 0, 255, 0, 128, 0, 255, 0, 0},
       false},
      {"palette without alpha",
       {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {red, green}},
       {0, 255, 0, 255, 255, 0, 0, 255},
       {},
       true},
      {"grey with a transparent grey",
       {3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 100, 255}, {}, {}, {100}},
       {0, 0, 0, 255, 100, 100, 100, 0, 255, 255, 255, 255},
       {0, 0, 0, 255, 127, 127, 127, 0, 255, 255, 255, 255},
       false},
      {"two-bit grey",
       {4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1b}},
       {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255},
       {},
       true},
      // Untagged 16-bit samples keep their high bytes, not a linear-light reading.
      {"16-bit colour",
       {1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x80, 0x80, 0xff, 0xff}},
       {0x12, 0x80, 0xff, 255},
       {},
       true},
      {"colour with a transparent colour",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}, {}, {}, {4, 5, 6}},
       {1, 2, 3, 255, 4, 5, 6, 0},
       {1, 2, 3, 255, 1, 2, 3, 0},
       false},
      // An alpha channel that happens to be full everywhere is found opaque.
      {"alpha, all of it opaque", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {9, 8, 7, 255}}, {9, 8, 7, 255}, {}, true},
      {"interlaced grey and alpha",
       {3,
        3,
        PNG_COLOR_TYPE_GRAY_ALPHA,
        8,
        {10, 1, 20, 2, 30, 3, 40, 4, 50, 5, 60, 6, 70, 7, 80, 8, 90, 9},
        {},
        {},
        {},
        true},
       {10, 10, 10, 1,  20, 20, 20, 2,  30, 30, 30, 3,  40, 40, 40, 4,  50, 50,
        50, 5,  60, 60, 60, 6,  70, 70, 70, 7,  80, 80, 80, 8,  90, 90, 90, 9},
       {},
       false},
  };
  const std::string folder = scratchFolder("PngDecode");
  for (const LayoutCase& c : cases) {
    const std::string path = folder + "/" + c.name + ".png";
    ASSERT_TRUE(writeLayout(path, c.layout)) << c.name;
    const DecodedImage stored = decodePng(path, TransparentColor::AsStored);
    const DecodedImage bled = decodePng(path);
    // Asserted, not expected, because the lines below dereference both surfaces.
    ASSERT_NE(stored.pixels, nullptr) << c.name << ": " << stored.error;
    ASSERT_NE(bled.pixels, nullptr) << c.name << ": " << bled.error;
    EXPECT_EQ(stored.pixels->w, c.layout.width) << c.name;
    EXPECT_EQ(pixelsOf(stored), c.stored) << c.name;
    EXPECT_EQ(pixelsOf(bled), c.bled.empty() ? c.stored : c.bled) << c.name;
    EXPECT_EQ(bled.opaque, c.opaque) << c.name;
  }
}

TEST(PngDecode, ABrokenFileNamesItselfAndWhatIsWrong) {
  const std::string folder = scratchFolder("PngBroken");
  // Noise compresses badly, so half the file stops inside the pixel data.
  PixelBuffer noise{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
  // The product is taken before the shift, and the low byte is kept. The result is the same on
  // every run.
  for (size_t i = 0; i < noise.rgba.size(); ++i) noise.rgba[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
  ASSERT_TRUE(savePngImage(noise, folder + "/whole.png"));
  std::ifstream in(folder + "/whole.png", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // decoded.
  std::ofstream(folder + "/cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // 20 bytes hold the 8-byte signature, the header chunk's length and type, and only its first 4
  // data bytes, the width.
  std::ofstream(folder + "/headless.png", std::ios::binary) << bytes.substr(0, 20);
  std::ofstream(folder + "/text.png") << "not an image at all, just text";

  // Shows that the uncut file is good. The noise fills alpha too, so bleeding could recolour
  // pixels whose alpha is zero; hence the stored colours.
  EXPECT_EQ(pixelsOf(decodePng(folder + "/whole.png", TransparentColor::AsStored)), noise.rgba);
  for (const char* name : {"/cut.png", "/headless.png", "/text.png", "/missing.png"}) {
    const std::string path = folder + name;
    const DecodedImage image = decodePng(path);
    EXPECT_EQ(image.pixels, nullptr) << name;
    const std::string prefix = "cannot load image " + path + ": ";
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(image.error.rfind(prefix, 0), 0u) << image.error;
    EXPECT_GT(image.error.size(), prefix.size()) << "a reason follows: " << image.error;
  }
}

}  // namespace
}  // namespace bb::test
