#include "pelk/number_text.h"

#include <algorithm>
#include <cstdlib>

#include "pelk/calc_errors.h"
#include "pow10_table.h"

namespace pelk {
namespace detail {

Extended ScalePow10(Extended x, int k) {
  if (k == 0) return x;
  const unsigned magnitude = k < 0 ? 0u - static_cast<unsigned>(k) : static_cast<unsigned>(k);
  if (magnitude >= 5120) return k > 0 ? Infinity() : Extended(0);

  const Extended low = pow10::kSmall[magnitude % 32];
  const unsigned middle = (magnitude / 32) % 16;
  const unsigned high = magnitude / 512;
  if (k > 0) {
    x *= low;
    if (middle != 0) x *= pow10::kMiddle[middle];
    if (high != 0) x *= pow10::kLarge[high];
  } else {
    x /= low;
    if (middle != 0) x /= pow10::kMiddle[middle];
    if (high != 0) x /= pow10::kLarge[high];
  }
  return x;
}

namespace {

constexpr Extended kTenPow17 = 100000000000000000;
constexpr Extended kTenPow18 = 1000000000000000000;
constexpr Extended kTenPow19 = 10000000000000000000u;

// The integer S = |v| · 10^(18 − e), rounded to nearest-even.
Extended ScaledDigits(Extended magnitude, int e) {
  return RoundToNearest(ScalePow10(magnitude, 18 - e));
}

}  // namespace

DecimalForm ToDecimalForm(Extended value, int precision, int decimals) {
  DecimalForm form;
  const int biased = BiasedExponentOf(value);
  // Zero, subnormals and (defensively) the non-finite encodings read as 0.
  if (biased == 0 || biased == 0x7fff) return form;
  if (precision < 2) precision = 2;
  if (precision > 18) precision = 18;

  const int e2 = biased - kBias;
  int e = ((e2 * 19728) >> 16) + 1;  // floor(e2 · log10(2)) + 1, within one
  const Extended magnitude = Abs(value);
  Extended s = ScaledDigits(magnitude, e);
  if (s < kTenPow17) {
    --e;
    s = ScaledDigits(magnitude, e);
  }
  if (s >= kTenPow18) {
    s = RoundToNearest(s / 10);
    ++e;
  }
  // Unnormal encodings compute to NaN; they have no digits to show.
  if (!(s >= 0 && s < kTenPow19)) return form;

  auto raw = TruncToUnsigned(s);
  char digits[19];
  int width = raw >= 1000000000000000000u ? 19 : 18;
  for (int i = width - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + raw % 10);
    raw /= 10;
  }
  if (width == 19) {  // S/10 rounded up to 10^18: one more integer digit
    ++e;
    width = 18;
  }

  int keep = decimals == kNoDecimalLimit ? precision : e + decimals;
  if (keep < 0) return form;
  if (keep > precision) keep = precision;

  int count = keep;
  if (keep < 18 && digits[keep] >= '5') {
    int last = keep - 1;
    while (last >= 0 && digits[last] == '9') --last;  // digits carrying out of 9 are dropped
    if (last < 0) {
      digits[0] = '1';
      count = 1;
      ++e;
    } else {
      ++digits[last];
      count = last + 1;
    }
  }
  while (count > 0 && digits[count - 1] == '0') --count;
  if (count == 0) return form;

  form.negative = SignBit(value);
  form.exponent = e;
  form.count = count;
  for (int i = 0; i < count; ++i) form.digits[i] = digits[i];
  return form;
}

}  // namespace detail

namespace {

using detail::DecimalForm;

// A small fixed buffer: every text of these rules is well under 64 characters.
class TextBuilder {
 public:
  void Put(char c) { buffer_[length_++] = c; }
  void Put(std::string_view s) {
    for (char c : s) Put(c);
  }
  void Repeat(char c, int n) {
    for (int i = 0; i < n; ++i) Put(c);
  }
  std::string Text() const { return std::string(buffer_, static_cast<std::size_t>(length_)); }

 private:
  char buffer_[64];
  int length_ = 0;
};

void PutExponent(TextBuilder& out, int exponent) {
  if (exponent < 0) {
    out.Put('-');
    exponent = -exponent;
  }
  char digits[8];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent != 0);
  while (n > 0) out.Put(digits[--n]);
}

// Integer part of a fixed-form text: the first E digits, filled with zeros.
void PutIntegerDigits(TextBuilder& out, const DecimalForm& form) {
  const std::string_view digits = form.Digits();
  for (int i = 0; i < form.exponent; ++i) {
    out.Put(i < form.count ? digits[static_cast<std::size_t>(i)] : '0');
  }
}

std::string GeneralLayout(const DecimalForm& form, int precision) {
  TextBuilder out;
  if (form.negative) out.Put('-');
  const std::string_view digits = form.Digits();
  const int e = form.exponent;
  if (e >= -3 && e <= precision) {
    if (e >= 1) {
      PutIntegerDigits(out, form);
      if (form.count > e) {
        out.Put('.');
        out.Put(digits.substr(static_cast<std::size_t>(e)));
      }
    } else {
      out.Put('0');
      if (form.count > 0) {
        out.Put('.');
        out.Repeat('0', -e);
        out.Put(digits);
      }
    }
  } else {
    out.Put(digits[0]);
    if (form.count > 1) {
      out.Put('.');
      out.Put(digits.substr(1));
    }
    out.Put('E');
    PutExponent(out, e - 1);
  }
  return out.Text();
}

int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// Scales beyond ±5120 all give the same result, so any wider count is cut there.
int BoundedScale(std::int64_t scale) {
  return static_cast<int>(std::clamp<std::int64_t>(scale, -10000, 10000));
}

}  // namespace

std::string FormatGeneral(Extended value) {
  return GeneralLayout(detail::ToDecimalForm(value, kShownDigits, detail::kNoDecimalLimit),
                       kShownDigits);
}

std::string FormatFixed(Extended value, int precision, int decimals) {
  precision = Clamp(precision, 2, 18);
  decimals = Clamp(decimals, 0, 18);
  const DecimalForm form = detail::ToDecimalForm(value, precision, decimals);
  if (form.exponent > precision) return GeneralLayout(form, precision);

  TextBuilder out;
  if (form.negative) out.Put('-');
  if (form.exponent >= 1) {
    PutIntegerDigits(out, form);
  } else {
    out.Put('0');
  }
  if (decimals == 0) return out.Text();

  out.Put('.');
  int written = 0;
  if (form.exponent < 0) {
    written = std::min(-form.exponent, decimals);
    out.Repeat('0', written);
  }
  const int integerDigits = std::max(form.exponent, 0);
  for (int i = integerDigits; i < form.count && written < decimals; ++i, ++written) {
    out.Put(form.digits[i]);
  }
  out.Repeat('0', decimals - written);
  return out.Text();
}

Extended ParseNumber(std::string_view text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  auto isDigit = [&](std::size_t at) { return at < size && text[at] >= '0' && text[at] <= '9'; };

  while (i < size && text[i] == ' ') ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  Extended accumulated = 0;
  bool sawMantissa = false;
  for (; isDigit(i); ++i) {
    accumulated = accumulated * 10 + (text[i] - '0');
    sawMantissa = true;
  }
  std::int64_t fractionDigits = 0;
  if (i < size && text[i] == '.') {
    ++i;
    sawMantissa = true;
    for (; isDigit(i); ++i, ++fractionDigits) accumulated = accumulated * 10 + (text[i] - '0');
  }
  if (!sawMantissa) throw EConvertError(text);

  std::int64_t exponent = 0;
  if (i < size && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    // Digits are taken only while the exponent read so far is below 500;
    // a further digit is left over and fails the text below.
    for (; isDigit(i) && exponent < 500; ++i) exponent = exponent * 10 + (text[i] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (i < size && text[i] == ' ') ++i;
  if (i != size || !IsFinite(accumulated)) throw EConvertError(text);

  Extended value = detail::ScalePow10(accumulated, BoundedScale(exponent - fractionDigits));
  if (!IsFinite(value)) throw EConvertError(text);
  return negative ? -value : value;
}

std::string FormatInteger(std::int64_t value) {
  char digits[20];
  int n = 0;
  // Work on the unsigned magnitude so that the smallest value needs no negation.
  std::uint64_t magnitude =
      value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  TextBuilder out;
  if (value < 0) out.Put('-');
  while (n > 0) out.Put(digits[--n]);
  return out.Text();
}

std::string FormatHex(std::int64_t value, int width) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  char digits[16];
  int n = 0;
  auto bits = static_cast<std::uint64_t>(value);
  do {
    digits[n++] = kHexDigits[bits & 0xf];
    bits >>= 4;
  } while (bits != 0);
  TextBuilder out;
  if (width <= 16) out.Repeat('0', width - n);
  while (n > 0) out.Put(digits[--n]);
  return out.Text();
}

std::int64_t TruncToInt64(Extended value) {
  constexpr Extended kTwoPow63 = ExtendedConstant(1, 63);
  // Written so that NaN fails too: every comparison with it is false.
  if (!(value < kTwoPow63 && value >= -kTwoPow63)) throw EInvalidOp();
  return TruncToSigned(value);
}

Extended FracPart(Extended value) { return value - TruncateToInteger(value); }

}  // namespace pelk
