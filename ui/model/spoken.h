#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "main_layout.h"
#include "shell.h"

namespace pelk::model {

// What a screen reader says for the windows beyond the captions they draw:
// one table for every shell, so that a blind user hears the same words on
// each platform. The buttons' spoken names stand in the button table
// (ButtonDefinition::accessibleName); everything else spoken is here.

// A spoken text with the language a screen reader's voice should take for
// it (a BCP 47 tag).
struct SpokenText {
  std::string_view text;
  std::string_view language;
};

// The language of the spoken names (the buttons', the displays', the
// link's), and of the windows' own captions, menus and messages.
inline constexpr std::string_view kSpokenNamesLanguage = "en";
inline constexpr std::string_view kCaptionLanguage = "ja";

// A display as a screen reader presents it: its name is the letter beside
// it, its description says what it holds, and its value is its text.
struct DisplaySpeech {
  SpokenText name;
  SpokenText description;
};
DisplaySpeech SpeechOf(Display display);

// The menu bar's name; the menus speak their own captions.
inline constexpr SpokenText kMenuBarSpoken{"menu bar", kSpokenNamesLanguage};
// The version dialog's link: its name is the address it shows.
inline constexpr SpokenText kLinkDescription{"home page link", kSpokenNamesLanguage};
// A close box that the shell draws itself, as the web page does.
inline constexpr SpokenText kCloseBoxName{"閉じる", kCaptionLanguage};

// What the version dialog says of itself when it opens, after its title:
// its texts in reading order, the link named as one.
std::string VersionDialogSpoken(std::string_view homePageAddress);

// The text to speak once a command has run: X's new display text, when the
// command changed it. A command that leaves X as it was, or a key that
// runs nothing, speaks nothing new; the key echo is the screen reader's own.
std::optional<std::string> ResultToSpeak(const DisplayTexts& before, const DisplayTexts& after);

}  // namespace pelk::model
