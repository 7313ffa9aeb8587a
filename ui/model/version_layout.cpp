#include "version_layout.h"

#include <algorithm>
#include <iterator>

#include "build_config.h"

namespace pelk::model {
namespace {

constexpr FontRequest kMainFont{kTimes, 24, true, false, false, Charset::Western};
constexpr FontRequest kVerFont{kTimes, 13, true, false, false, Charset::Western};
constexpr FontRequest kCopyFont{kTimes, 12, false, true, false, Charset::Western};
constexpr FontRequest kLinkFont{kTerminal, 13, false, false, true, Charset::ShiftJis};
constexpr FontRequest kOkFont{kPGothic, 13, false, false, false, Charset::ShiftJis};
constexpr FontRequest kNoFont{{}, 0};

// clang-format off
constexpr DialogControl kControls[] = {
  {"Image1",      ControlKind::Picture,    {208,  22, 30, 33}, "",                                  kNoFont,   clBlack},
  {"lblMain",     ControlKind::StaticText, { 26,  26,  0,  0}, "Pelk",                              kMainFont, clTeal},
  {"lblVer",      ControlKind::StaticText, {109,  35, 75, 19}, "Version " PELK_VERSION_TEXT,        kVerFont,  clTeal},
  {"lblCopy",     ControlKind::StaticText, {  3,  70,  0, 19}, PELK_COPYRIGHT_NOTICE,               kCopyFont, clBlack},
  {"StaticText1", ControlKind::Link,       {  7, 100,  0, 17}, PELK_HOME_PAGE_ADDRESS,              kLinkFont, clBlue},
  {"btnOk",       ControlKind::PushButton, {198, 116, 65, 26}, "OK",                                kOkFont,   clBlack},
};
// clang-format on

// The table's rows follow VersionControlName.
constexpr bool RowsFollowNames() {
  constexpr std::string_view names[] = {"Image1",  "lblMain",     "lblVer",
                                        "lblCopy", "StaticText1", "btnOk"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (kControls[i].name != names[i]) return false;
  }
  return std::size(names) == std::size(kControls);
}
static_assert(RowsFollowNames());

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b) == a;
         });
}

}  // namespace

std::span<const DialogControl> VersionControls() { return kControls; }

const DialogControl& VersionControl(VersionControlName name) {
  return kControls[static_cast<std::size_t>(name)];
}

std::string_view VersionText() { return VersionControl(VersionControlName::lblVer).text; }
std::string_view CopyrightNotice() { return VersionControl(VersionControlName::lblCopy).text; }
std::string_view HomePageAddress() { return VersionControl(VersionControlName::StaticText1).text; }

bool IsWebAddress(std::string_view address) {
  for (const char c : address) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(address, "https://")) {
    rest = address.substr(8);
  } else if (StartsWithNoCase(address, "http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // A host, not only a user name or a port.
  const std::size_t at = host.rfind('@');
  const std::string_view name = at == std::string_view::npos ? host : host.substr(at + 1);
  return !name.empty() && name.front() != ':';
}

}  // namespace pelk::model
