// The engine's number texts against a golden table that an independent,
// slow model of the extended arithmetic writes
// (tests/engine_reference/number_text_reference.py): every row is checked and every row
// that differs is listed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "pelk/calc_errors.h"
#include "pelk/extended.h"
#include "pelk/fpu_setting.h"
#include "pelk/number_text.h"

namespace pelk {
namespace {

constexpr const char* kGoldenTablePath = PELK_NUMBER_TEXT_GOLDEN_PATH;

std::vector<std::string> SplitAtTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// 20 hexadecimal digits: sign and biased exponent, then the significand.
bool ReadImage(const std::string& hex, ExtendedImage& image) {
  if (hex.size() != 20 || hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
    return false;
  }
  image.signExponent = static_cast<std::uint16_t>(std::stoul(hex.substr(0, 4), nullptr, 16));
  image.significand = std::stoull(hex.substr(4), nullptr, 16);
  return true;
}

std::string HexOf(Extended value) {
  const ExtendedImage image = ImageOf(value);
  char text[21];
  std::snprintf(text, sizeof text, "%04X%016llX", static_cast<unsigned>(image.signExponent),
                static_cast<unsigned long long>(image.significand));
  return text;
}

bool ReadSmallInt(const std::string& text, int& value) {
  if (text.empty() || text.size() > 2 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  value = std::stoi(text);
  return true;
}

// What the engine gives for the row's operation and input, or an empty text
// when the row itself cannot be read.
std::string EngineResult(const std::vector<std::string>& fields) {
  const std::string& operation = fields[1];
  if (operation == "general" && fields.size() == 4) {
    ExtendedImage image{};
    if (!ReadImage(fields[2], image)) return {};
    return FormatGeneral(FromImage(image));
  }
  if (operation == "fixed" && fields.size() == 6) {
    ExtendedImage image{};
    int precision = 0, decimals = 0;
    if (!ReadImage(fields[2], image) || !ReadSmallInt(fields[3], precision) ||
        !ReadSmallInt(fields[4], decimals)) {
      return {};
    }
    return FormatFixed(FromImage(image), precision, decimals);
  }
  if (operation == "parse" && fields.size() == 4) {
    const std::string& quoted = fields[2];
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return {};
    try {
      return HexOf(ParseNumber(std::string_view(quoted).substr(1, quoted.size() - 2)));
    } catch (const EConvertError&) {
      return "fail";
    }
  }
  return {};
}

// Texts of thousands of digits are cut for the failure list.
std::string Shortened(std::string text) {
  constexpr std::size_t kShown = 80;
  if (text.size() <= kShown) return text;
  const std::size_t total = text.size();
  text.resize(kShown);
  return text + "... (" + std::to_string(total) + " characters)";
}

TEST(NumberTextGolden, EngineMatchesTheIndependentReference) {
  ApplyStandardFpuSetting();
  std::ifstream table(kGoldenTablePath);
  ASSERT_TRUE(table) << "cannot read " << kGoldenTablePath;

  std::vector<std::string> differences;
  int rows = 0;
  int lineNumber = 0;
  for (std::string line; std::getline(table, line);) {
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    ++rows;
    const std::vector<std::string> fields = SplitAtTabs(line);
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const std::string engine = fields.size() >= 4 ? EngineResult(fields) : std::string();
    if (engine.empty()) {
      differences.push_back(where + "unreadable row: " + Shortened(line));
    } else if (engine != fields.back()) {
      std::string input = fields[0];
      for (std::size_t i = 1; i + 1 < fields.size(); ++i) input += ' ' + fields[i];
      differences.push_back(where + Shortened(input) + ": expected " + fields.back() + ", engine " +
                            engine);
    }
  }
  ASSERT_GT(rows, 0) << kGoldenTablePath << " holds no rows";

  std::string list;
  for (const std::string& difference : differences) list += "  " + difference + '\n';
  EXPECT_TRUE(differences.empty())
      << differences.size() << " of " << rows << " rows differ from the reference:\n"
      << list;
}

}  // namespace
}  // namespace pelk
