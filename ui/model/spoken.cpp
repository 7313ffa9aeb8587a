#include "spoken.h"

#include "version_layout.h"

namespace pelk::model {

DisplaySpeech SpeechOf(Display display) {
  constexpr std::string_view en = kSpokenNamesLanguage;
  switch (display) {
    case Display::X:
      return {{"X", en}, {"X register", en}};
    case Display::Y:
      return {{"Y", en}, {"stack level Y", en}};
    case Display::Z:
      return {{"Z", en}, {"stack level Z", en}};
    case Display::T:
      return {{"T", en}, {"stack level T", en}};
    case Display::Hex:
      break;
  }
  return {{"HEX", en}, {"X in hexadecimal", en}};
}

std::string VersionDialogSpoken(std::string_view homePageAddress) {
  std::string spoken(VersionControl(VersionControlName::lblMain).text);
  spoken += " ";
  spoken += VersionText();
  spoken += ". ";
  spoken += CopyrightNotice();
  if (!spoken.ends_with('.')) spoken += ".";
  spoken += " ";
  spoken += kLinkDescription.text;
  spoken += " ";
  spoken += homePageAddress;
  return spoken;
}

std::optional<std::string> ResultToSpeak(const DisplayTexts& before, const DisplayTexts& after) {
  constexpr auto x = static_cast<std::size_t>(Display::X);
  if (after[x] == before[x]) return std::nullopt;
  return after[x];
}

}  // namespace pelk::model
