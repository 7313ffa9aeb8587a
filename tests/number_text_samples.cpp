// Prints what the engine writes and reads for random values, one line each,
// for tests/engine_reference/check_number_text_samples.py to check against the reference
// model. Fields are separated by tabs; a value is its 80-bit image in 20
// hexadecimal digits (sign and biased exponent, then the significand):
//   general  VALUE  text
//   fixed    VALUE  precision  decimals  text
//   parse    text   VALUE, or fail
// Usage: number-text-samples SEED COUNT

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "extended_test_math.h"
#include "number_text_values.h"
#include "pelk/calc_errors.h"
#include "pelk/extended.h"
#include "pelk/fpu_setting.h"
#include "pelk/number_text.h"

namespace {

using pelk::Extended;

std::string HexOf(Extended value) {
  const pelk::ExtendedImage image = pelk::ImageOf(value);
  char text[21];
  std::snprintf(text, sizeof text, "%04X%016llX", static_cast<unsigned>(image.signExponent),
                static_cast<unsigned long long>(image.significand));
  return text;
}

// A value at, or a few steps from, the half-way point of the last of
// `decimals` decimals, with at most 15 digits kept: where FormatFixed rounds
// on the decimals rather than on the 15 significant digits.
Extended NearHalfWayAtDecimals(pelk::ValueSource& source, int decimals) {
  std::string text = source.Below(2) ? "-" : "";
  const int integerDigits = source.Below(16 - decimals);
  text += integerDigits == 0 ? '0' : static_cast<char>('1' + source.Below(9));
  for (int i = 1; i < integerDigits; ++i) text += static_cast<char>('0' + source.Below(10));
  text += '.';
  for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + source.Below(10));
  text += '5';
  Extended v = std::strtold(text.c_str(), nullptr);
  for (int steps = source.Below(5) - 2; steps != 0; steps += steps < 0 ? 1 : -1) {
    v = pelk::test::NextAfter(v, steps < 0 ? -HUGE_VALL : HUGE_VALL);
  }
  return v;
}

void PrintFixed(Extended value, int decimals) {
  std::printf("fixed\t%s\t15\t%d\t%s\n", HexOf(value).c_str(), decimals,
              pelk::FormatFixed(value, 15, decimals).c_str());
}

void PrintSample(pelk::ValueSource& source) {
  const Extended value = source.Next();
  const std::string general = pelk::FormatGeneral(value);
  std::printf("general\t%s\t%s\n", HexOf(value).c_str(), general.c_str());
  std::string read;
  try {
    read = HexOf(pelk::ParseNumber(general));
  } catch (const pelk::EConvertError&) {
    read = "fail";
  }
  std::printf("parse\t%s\t%s\n", general.c_str(), read.c_str());
  const int decimals = source.Below(15);
  PrintFixed(value, decimals);
  PrintFixed(NearHalfWayAtDecimals(source, decimals), decimals);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED COUNT\n", argv[0]);
    return 2;
  }
  pelk::ApplyStandardFpuSetting();
  pelk::ValueSource source(std::strtoull(argv[1], nullptr, 0));
  const long count = std::strtol(argv[2], nullptr, 10);
  for (long i = 0; i < count; ++i) PrintSample(source);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
