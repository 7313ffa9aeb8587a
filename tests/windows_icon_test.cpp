// The Windows icon: the .ico drawn during the build holds the application
// icon's pixels exactly, the encoder lays out any icon size as Windows reads
// it, and the XPM reader refuses what it cannot read instead of guessing.
// The .ico files are read back here by a decoder of the test's own.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ico_file.h"
#include "pelk.xpm"
#include "xpm_image.h"

namespace pelk::icon {
namespace {

std::uint32_t Le16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

// Reads a one-image .ico with a 32-bit bitmap: the directory, the bitmap
// header, the colour rows and the 1-bit mask, both bottom row first. A
// pixel reads as 0 where the mask marks it transparent.
testing::AssertionResult DecodeIco(const std::string& bytes, RgbaImage& image) {
  if (bytes.size() < 22) return testing::AssertionFailure() << "shorter than an icon directory";
  if (Le16(bytes, 0) != 0 || Le16(bytes, 2) != 1 || Le16(bytes, 4) != 1) {
    return testing::AssertionFailure() << "not the directory of one icon";
  }
  const int width = bytes[6] == 0 ? 256 : static_cast<unsigned char>(bytes[6]);
  const int height = bytes[7] == 0 ? 256 : static_cast<unsigned char>(bytes[7]);
  if (bytes[8] != 0 || bytes[9] != 0 || Le16(bytes, 10) != 1 || Le16(bytes, 12) != 32) {
    return testing::AssertionFailure() << "entry is not of a 32-bit image without palette";
  }
  const std::uint32_t size = Le32(bytes, 14);
  const std::uint32_t at = Le32(bytes, 18);
  if (at != 22 || at + size != bytes.size()) {
    return testing::AssertionFailure() << "the image does not fill the file after the directory";
  }
  if (Le32(bytes, at) != 40 || Le32(bytes, at + 4) != static_cast<std::uint32_t>(width) ||
      Le32(bytes, at + 8) != 2 * static_cast<std::uint32_t>(height) || Le16(bytes, at + 12) != 1 ||
      Le16(bytes, at + 14) != 32 || Le32(bytes, at + 16) != 0) {
    return testing::AssertionFailure() << "bitmap header does not match the directory entry";
  }
  const std::size_t colourRow = 4 * static_cast<std::size_t>(width);
  const std::size_t maskRow = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  if (size != 40 + height * (colourRow + maskRow)) {
    return testing::AssertionFailure() << "image size " << size << " does not match its rows";
  }
  const std::size_t colours = at + 40;
  const std::size_t mask = colours + height * colourRow;
  image = RgbaImage{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
  for (int row = 0; row < height; ++row) {
    const int y = height - 1 - row;
    for (int x = 0; x < width; ++x) {
      const std::size_t pixel = colours + row * colourRow + 4 * x;
      const auto byte = [&](int i) {
        return std::uint32_t{static_cast<unsigned char>(bytes[pixel + i])};
      };
      const std::uint32_t argb = byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
      const bool masked =
          static_cast<unsigned char>(bytes[mask + row * maskRow + x / 8]) >> (7 - x % 8) & 1;
      if (masked != (argb >> 24 == 0)) {
        return testing::AssertionFailure() << "mask and alpha disagree at " << x << "," << y;
      }
      image.pixels[std::size_t(y) * width + x] = masked ? 0 : argb;
    }
  }
  return testing::AssertionSuccess();
}

// The pixels of an XPM compiled into the program, as the test reads them.
RgbaImage PixelsOfCompiledXpm(const char* const* xpm) {
  std::istringstream values(xpm[0]);
  int width = 0, height = 0, colours = 0, perPixel = 0;
  values >> width >> height >> colours >> perPixel;
  std::map<std::string, std::uint32_t> colourOfKey;
  for (int i = 0; i < colours; ++i) {
    const std::string line = xpm[1 + i];
    const std::string spec = line.substr(line.rfind(' ') + 1);
    colourOfKey[line.substr(0, perPixel)] =
        spec == "None" ? 0 : 0xFF000000u | std::stoul(spec.substr(1), nullptr, 16);
  }
  RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    const std::string row = xpm[1 + colours + y];
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(colourOfKey.at(row.substr(x * perPixel, perPixel)));
  }
  return image;
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ExpectSamePixels(const RgbaImage& actual, const RgbaImage& expected) {
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      ASSERT_EQ(actual.At(x, y), expected.At(x, y)) << "pixel " << x << "," << y;
    }
  }
}

TEST(WindowsIcon, BuiltIconHoldsTheApplicationIconPixelForPixel) {
  const RgbaImage expected = PixelsOfCompiledXpm(pelk_xpm);
  ASSERT_EQ(expected.width, 32);
  RgbaImage decoded;
  ASSERT_TRUE(DecodeIco(FileBytes(PELK_WINDOWS_ICON_PATH), decoded));
  ExpectSamePixels(decoded, expected);
}

// An image that tells rows, columns and transparency apart.
RgbaImage Pattern(int width, int height) {
  RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool transparent = (x * 7 + y * 3) % 5 == 0;
      image.pixels.push_back(transparent ? 0 : 0xFF000000u | x << 16 | y << 8 | (x ^ y));
    }
  }
  return image;
}

TEST(WindowsIcon, EncodesEverySizeBottomUpWithWordPaddedMaskRows) {
  // One pixel; not square; one past a mask word; the largest side, written as 0.
  for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {33, 5}, {256, 256}}) {
    const RgbaImage image = Pattern(width, height);
    RgbaImage decoded;
    ASSERT_TRUE(DecodeIco(IcoFileOf(image), decoded)) << width << "x" << height;
    ExpectSamePixels(decoded, image);
  }
}

TEST(WindowsIcon, RefusesSizesAnIconCannotHold) {
  for (const RgbaImage& image : {RgbaImage{0, 1, {}}, RgbaImage{257, 1, Pattern(257, 1).pixels},
                                 RgbaImage{2, 2, {0, 0, 0}}}) {
    EXPECT_THROW(IcoFileOf(image), std::invalid_argument) << image.width << "x" << image.height;
  }
}

TEST(XpmReader, ReadsTwoCharacterKeysOtherColourKeysAndComments) {
  const RgbaImage image = ReadXpm(R"(/* XPM */ /* "not a string" */
    static const char* const picture[] = {
    "3 2 3 2 0 0",
    "   c none",
    "ab m white c #10a0Ff",
    "a. s edge c #000000",
    "ab  a.",
    "a.ab  "};)");
  ExpectSamePixels(image, RgbaImage{3, 2, {0xFF10A0FF, 0, 0xFF000000, 0xFF000000, 0xFF10A0FF, 0}});
}

TEST(XpmReader, RefusesWhatItCannotRead) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"static char* none[] = {};", "no strings"},
      {R"("1 1 1", ". c #000000", ".")", "width, height, colours"},
      {R"("1x 1 1 1", ". c #000000", ".")", "width is not a number"},
      {R"("257 1 1 1", ". c #000000", ".")", "1 to 256"},
      {R"("0 1 1 1", ". c #000000", "")", "1 to 256"},
      {R"("1 1 0 1", ".")", "must be positive"},
      {R"("2 2 1 1", ". c #000000", "..")", "4 strings expected, 3 found"},
      {R"("2 1 1 1", ". c #000000", ".")", "has 1 characters, not 2"},
      {R"("2 1 1 1", ". c #000000", ".x")", "undefined colour key \"x\""},
      {R"("1 1 1 1", ". c red", ".")", "red is neither #RRGGBB nor None"},
      {R"("1 1 1 1", ". c #12345", ".")", "#12345 is neither"},
      {R"("1 1 1 1", ". c #12345g", ".")", "#12345g is neither"},
      {R"("1 1 2 1", ". c #000000", ". c None", ".")", "defined twice"},
      {R"("1 1 1 1", ". m #000000", ".")", "no \"c\" colour"},
      {R"("1 1 1 2", ".", "..")", "too short"},
      {R"("1 1 1 1", ". c #000000", ".)", "not closed"},
      {R"("1 1 1 1", /* ". c #000000", ".")", "not closed"},
      {R"("1 1 1 1", ". c \"#000000", ".")", "escapes"},
  };
  for (const auto& [text, why] : cases) {
    try {
      ReadXpm(text);
      ADD_FAILURE() << "read: " << text;
    } catch (const std::runtime_error& failure) {
      EXPECT_NE(std::string(failure.what()).find(why), std::string::npos)
          << text << "\n  said: " << failure.what();
    }
  }
}

TEST(XpmToIcoTool, FailsOnABrokenPictureAndWritesNoIcon) {
  const std::filesystem::path folder = testing::TempDir();
  const std::filesystem::path input = folder / "broken.xpm";
  const std::filesystem::path output = folder / "broken.ico";
  std::filesystem::remove(output);
  std::ofstream(input) << R"("2 1 1 1", ". c #000000", ".")";
  const std::string command = std::string(PELK_XPM_TO_ICO_PATH) + " '" + input.string() + "' '" +
                              output.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char message[512] = {};
  const std::size_t length = std::fread(message, 1, sizeof message - 1, pipe);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(std::string(message, length).find("broken.xpm: XPM: row 0 has 1 characters"),
            std::string::npos)
      << message;
  EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace pelk::icon
