// pelk-layout: prints the main window's layout as the window model holds
// it, as JSON, for programs that drive the real window (the real-input
// tests click the buttons where this puts them):
//   {"client": {"width": 305, "height": 287},
//    "buttons": [{"name": "btnUp", "caption": "↑", "left": 168, "top": 17,
//                 "width": 26, "height": 26, "command": "RollUp"}, ...],
//    "panels": [{"name": "Panel4", "left": 7, ...}, ...],
//    "spoken": {"menuBar": "menu bar", ...}}
// Commands carry pelk-replay's names. What a screen reader says comes with
// each button ("spoken") and panel ("spokenName", "description"), and the
// rest under "spoken", so that the screen-reader tests hear the model's
// words from every shell.

#include <cstdio>
#include <string>
#include <string_view>

#include "model/main_layout.h"
#include "model/spoken.h"
#include "model/version_layout.h"

namespace {

// The layout's texts are plain: letters, digits, signs and UTF-8; only a
// quote or a backslash would need escaping.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string Geometry(const pelk::model::Rect& rect) {
  return "\"left\": " + std::to_string(rect.left) + ", \"top\": " + std::to_string(rect.top) +
         ", \"width\": " + std::to_string(rect.width) +
         ", \"height\": " + std::to_string(rect.height);
}

}  // namespace

int main() {
  using namespace pelk::model;
  std::string out = "{\"client\": {\"width\": " + std::to_string(kMainClientWidth) +
                    ", \"height\": " + std::to_string(kMainClientHeight) + "},\n \"buttons\": [";
  const char* separator = "\n  ";
  for (const ButtonDefinition& button : MainButtons()) {
    out += separator;
    out += "{\"name\": " + Quoted(button.name) + ", \"caption\": " + Quoted(button.caption) + ", " +
           Geometry(button.rect()) + ", \"command\": " + Quoted(pelk::InfoOf(button.command).name) +
           ", \"spoken\": " + Quoted(button.accessibleName) + "}";
    separator = ",\n  ";
  }
  out += "],\n \"panels\": [";
  separator = "\n  ";
  for (const DisplayPanel& panel : DisplayPanels()) {
    out += separator;
    const DisplaySpeech speech = SpeechOf(panel.display);
    out += "{\"name\": " + Quoted(panel.panelName) + ", " + Geometry(panel.panel) +
           ", \"spokenName\": " + Quoted(speech.name.text) +
           ", \"description\": " + Quoted(speech.description.text) + "}";
    separator = ",\n  ";
  }
  out += "],\n \"spoken\": {\"menuBar\": " + Quoted(kMenuBarSpoken.text) +
         ", \"link\": " + Quoted(kLinkDescription.text) +
         ", \"closeBox\": " + Quoted(kCloseBoxName.text) +
         ", \"versionDialog\": " + Quoted(VersionDialogSpoken(HomePageAddress())) + "}}\n";
  std::fputs(out.c_str(), stdout);
  return std::ferror(stdout) ? 1 : 0;
}
