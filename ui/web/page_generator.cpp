// pelk-web-page: writes the page's markup and layout from the window
// model at build time, so that the window is drawn before the program
// arrives:
//   pelk-web-page OUTPUT_DIR
// writes OUTPUT_DIR/index.html (the main window, its menu, the version
// dialog and the error box), OUTPUT_DIR/layout.css (where each control
// sits, its colours, fonts and 3-D edges) and OUTPUT_DIR/text-FONT.txt, the
// characters each of the page's fonts must hold.

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "model/command_run.h"
#include "model/edges.h"
#include "model/error_text.h"
#include "model/main_layout.h"
#include "model/menu.h"
#include "model/spoken.h"
#include "model/unitVersion.h"
#include "model/version_layout.h"
#include "page_markup.h"
#include "pelk/calc_engine.h"
#include "pelk/calc_errors.h"

namespace {

using namespace pelk::model;
using pelk::web::CaptionHtml;
using pelk::web::Escaped;

// Every text each font must draw.
std::map<std::string, std::string> fontTexts;

std::string FamilyOf(std::string_view family) {
  if (family == kPGothic) return "Pelk PGothic";
  if (family == kTimes) return "Pelk Serif";
  return "Pelk Gothic";  // the Gothic, and the Terminal it stands in for
}

// What the browser falls back to for a character the font lacks, or while
// the font has not come. The Gothic's stand-in is a local monospaced font
// scaled to its half-em digits (pelk.css), so that a display, held by its
// right edge, keeps its width when the page's own font replaces it.
std::string GenericOf(std::string_view family) {
  if (family == kPGothic) return "sans-serif";
  if (family == kTimes) return "serif";
  return "\"Pelk Gothic Stand-in\",monospace";
}

// The page's font file of a family, for its text.
std::string FontFileOf(const FontRequest& font) {
  if (font.family == kPGothic) return "pgothic";
  if (font.family == kTimes) return font.italic ? "serif-italic" : "serif-bold";
  return "gothic";
}

void Uses(const FontRequest& font, std::string_view text) { fontTexts[FontFileOf(font)] += text; }

std::string Hex(Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

std::string Font(const FontRequest& font) {
  std::string css = "font:";
  if (font.italic) css += "italic ";
  css += font.bold ? "700 " : "400 ";
  css +=
      Px(font.pixelHeight) + " \"" + FamilyOf(font.family) + "\"," + GenericOf(font.family) + ";";
  if (font.underline) css += "text-decoration:underline;";
  return css;
}

std::string Box(const Rect& rect) {
  std::string css = "left:" + Px(rect.left) + ";top:" + Px(rect.top) + ";";
  if (rect.width > 0) css += "width:" + Px(rect.width) + ";";
  if (rect.height > 0) css += "height:" + Px(rect.height) + ";";
  return css;
}

// A display's box, held by its right edge: it is at least as wide as the
// design draws it, and a text wider than that (where the browser rounds
// each digit's width up to whole pixels) widens it to the left, into the
// panel, instead of losing its last digit.
std::string RightHeldBox(const Rect& rect, int containerWidth) {
  return "right:" + Px(containerWidth - rect.right()) + ";top:" + Px(rect.top) +
         ";min-width:" + Px(rect.width) + ";height:" + Px(rect.height) + ";";
}

// An edge's lines as inset shadows, from the outside in: each line's
// bottom-right shade first, so that it wins the two corners it shares
// with the top-left one, and each line over the ones inside it.
std::string EdgeShadows(std::span<const EdgeLine> lines) {
  std::string css = "box-shadow:";
  int depth = 1;
  const char* separator = "";
  for (const EdgeLine& line : lines) {
    const std::string d = Px(depth);
    css += separator;
    css += "inset -" + d + " -" + d + " 0 " + Hex(RgbOf(line.bottomRight)) + ",inset " + d + " " +
           d + " 0 " + Hex(RgbOf(line.topLeft));
    separator = ",";
    ++depth;
  }
  return css + ";";
}

std::string Rule(std::string_view selector, std::string_view declarations) {
  return std::string(selector) + "{" + std::string(declarations) + "}\n";
}

std::string LayoutCss() {
  std::string css = "/* Written by pelk-web-page from the window model. */\n";
  // The client area's size, from which pelk.css scales the window to fit a
  // small screen.
  css += Rule(":root", "--client-width:" + Px(kMainClientWidth) +
                           ";--client-height:" + Px(kMainClientHeight) + ";");
  css += Rule(".client", "width:" + Px(kMainClientWidth) + ";height:" + Px(kMainClientHeight) +
                             ";background:" + Hex(clBtnFace) + ";" + Font(kWindowFont));
  css += Rule(".panel", EdgeShadows(PanelEdge()));
  css += Rule(".sb", EdgeShadows(ButtonEdge(false)) + Font(kWindowFont));
  css += Rule(".sb.down", EdgeShadows(ButtonEdge(true)));
  // The dialogs' push buttons have the same raised and held-down edges.
  css += Rule(".push", EdgeShadows(ButtonEdge(false)));
  css += Rule(".push:active", EdgeShadows(ButtonEdge(true)));
  css += Rule(".letter", Font(kWindowFont) + "color:" + Hex(kLetterColor) + ";");
  css += Rule(".display", Font(kDisplayFont) + "color:" + Hex(kDisplayTextColor) + ";");
  css += Rule(".menubar,.menu,#errorBox,.caption", Font(kMenuFont));
  for (const DisplayPanel& panel : DisplayPanels()) {
    css += Rule("#" + std::string(panel.panelName),
                Box(panel.panel) + "background:" + Hex(panel.color.rgb) + ";");
    css += Rule("#" + std::string(panel.letterName), Box(InPanel(panel.letterRect)));
    css += Rule("#" + std::string(panel.displayName),
                RightHeldBox(InPanel(panel.displayRect), panel.panel.width));
  }
  for (const ButtonDefinition& button : MainButtons()) {
    css += Rule("#" + std::string(button.name),
                Box(button.rect()) + "color:" + Hex(RgbOf(button.color)) + ";");
  }
  css += Rule(".dialog-client",
              "width:" + Px(kVersionClientWidth) + ";height:" + Px(kVersionClientHeight) + ";");
  for (const DialogControl& control : VersionControls()) {
    std::string declarations = Box(control.rect);
    if (control.kind != ControlKind::Picture) {
      declarations += Font(control.font) + "color:" + Hex(control.color) + ";";
    }
    css += Rule("#" + std::string(control.name), declarations);
  }
  return css;
}

// The lang attribute of a text from the spoken-word table.
std::string Lang(std::string_view language) { return " lang=\"" + Escaped(language) + "\""; }

// A spoken text that nothing draws, for aria-describedby: hidden, in its
// own language.
std::string Unseen(std::string_view id, const SpokenText& spoken) {
  return "<span id=\"" + Escaped(id) + "\"" + Lang(spoken.language) + " hidden>" +
         Escaped(spoken.text) + "</span>";
}

std::string Buttons() {
  std::string html;
  int index = 0;
  for (const ButtonDefinition& button : MainButtons()) {
    Uses(kWindowFont, button.caption);
    html += "<button class=\"sb\" type=\"button\" tabindex=\"-1\" id=\"" + Escaped(button.name) +
            "\" data-index=\"" + std::to_string(index++) + "\"" + Lang(kSpokenNamesLanguage) +
            " aria-label=\"" + Escaped(button.accessibleName) + "\">" + Escaped(button.caption) +
            "</button>\n";
  }
  return html;
}

// Each display as a group named by its letter and described by what it
// holds, with its text inside. The screen reader hears the new X through
// the main window's speech region (SpeechRegion), not from the display.
std::string Panels() {
  const pelk::TCalcEngine engine;
  const DisplayTexts texts = DisplayTextsOf(engine);
  std::string html;
  for (const DisplayPanel& panel : DisplayPanels()) {
    const auto shown = static_cast<std::size_t>(panel.display);
    const DisplaySpeech speech = SpeechOf(panel.display);
    const std::string description = std::string(panel.panelName) + "Description";
    Uses(kWindowFont, panel.letter);
    html += "<div class=\"panel\" id=\"" + Escaped(panel.panelName) + "\" role=\"group\"" +
            Lang(speech.name.language) + " aria-label=\"" + Escaped(speech.name.text) +
            "\" aria-describedby=\"" + Escaped(description) + "\">";
    html += Unseen(description, speech.description);
    html += "<span class=\"letter\" id=\"" + Escaped(panel.letterName) +
            "\" aria-hidden=\"true\">" + Escaped(panel.letter) + "</span>";
    html += "<span class=\"display\" id=\"" + Escaped(panel.displayName) + "\" data-display=\"" +
            std::to_string(shown) + "\">" + Escaped(texts[shown]) + "</span></div>\n";
  }
  return html;
}

// A live region that nothing draws: what the screen reader hears beyond
// what has the focus (app.js writes into it). The main window's speaks the
// model's announcements, in the language of X's name; each dialog has its
// own, for its texts when it opens, since a modal dialog hides everything
// outside it from the screen reader. The error box has two, one for the
// failing command's result and one for the box's title and message, both
// assertive: the box interrupts, and a screen reader drops a polite
// message still waiting when an assertive one comes.
std::string SpeechRegion(std::string_view id, std::string_view live, std::string_view language) {
  return "<div id=\"" + Escaped(id) + "\" class=\"announcement\" " + std::string(live) +
         Lang(language) + "></div>\n";
}

std::string Menu() {
  Uses(kMenuFont, kFileMenu.caption);
  // The bar's name is English, its menu Japanese: the name is a text of
  // its own, each in its language.
  const std::string name = std::string(kMenuBarName) + "Name";
  std::string html = "<div class=\"menubar\" role=\"menubar\" id=\"" + Escaped(kMenuBarName) +
                     "\" aria-labelledby=\"" + Escaped(name) + "\">" + Unseen(name, kMenuBarSpoken);
  html += "<button type=\"button\" tabindex=\"-1\" role=\"menuitem\" id=\"" +
          Escaped(kFileMenu.name) +
          "\" aria-haspopup=\"menu\" aria-expanded=\"false\" aria-controls=\"" +
          Escaped(kFileMenu.name) + "Popup\" data-access=\"" + kFileMenu.accessLetter + "\">" +
          CaptionHtml(kFileMenu.caption) + "</button>";
  html += "<div class=\"menu\" role=\"menu\" id=\"" + Escaped(kFileMenu.name) +
          "Popup\" aria-labelledby=\"" + Escaped(kFileMenu.name) + "\" hidden>";
  int index = 0;
  for (const MenuItem& item : FileMenuItems(MenuHost::WebPage)) {
    Uses(kMenuFont, item.caption);
    const bool disabled = !item.enabled;
    html += "<div role=\"menuitem\" tabindex=\"-1\" id=\"" + Escaped(item.name) +
            "\" data-index=\"" + std::to_string(index++) + "\" data-access=\"" + item.accessLetter +
            "\"" + (disabled ? " aria-disabled=\"true\"" : "") + ">" + CaptionHtml(item.caption) +
            "</div>";
  }
  return html + "</div></div>\n";
}

std::string Control(const DialogControl& control, std::string_view address) {
  const std::string id = "id=\"" + Escaped(control.name) + "\"";
  switch (control.kind) {
    case ControlKind::Picture:
      return "<img " + id + " src=\"icon-32.png\" width=\"32\" height=\"32\" alt=\"\">\n";
    case ControlKind::StaticText:
      Uses(control.font, control.text);
      return "<span " + id + " class=\"text\">" + Escaped(control.text) + "</span>\n";
    case ControlKind::Link:
      Uses(control.font, address);
      // Its name is the address it shows, spoken as a spoken name is. It
      // carries the address only when the model would open it, so that the
      // browser's own ways of following a link (its context menu) open no
      // other kind of address either.
      return "<a " + id + " class=\"text\"" +
             (IsWebAddress(address) ? " href=\"" + Escaped(address) + "\"" : std::string()) +
             " target=\"_blank\" rel=\"noopener\" tabindex=\"-1\"" + Lang(kSpokenNamesLanguage) +
             " aria-describedby=\"" + Escaped(control.name) + "Description\">" + Escaped(address) +
             "</a>\n" + Unseen(std::string(control.name) + "Description", kLinkDescription) + "\n";
    case ControlKind::PushButton:
      break;
  }
  Uses(control.font, control.text);
  return "<button " + id + " type=\"button\" class=\"push\">" + Escaped(control.text) +
         "</button>\n";
}

// A dialog's content is an application too, as the main window is: a
// screen reader then keeps passing keys to the page while the dialog has
// the focus, and after it closes, instead of taking the digits for its own
// commands from then on.
std::string DialogApplication(std::string_view captionId) {
  return "<div role=\"application\" aria-labelledby=\"" + Escaped(captionId) + "\">";
}

std::string VersionDialog() {
  Uses(kMenuFont, kVersionCaption);
  // Its texts describe it; app.js has them spoken when it opens.
  std::string texts;
  for (const DialogControl& control : VersionControls()) {
    if (control.kind == ControlKind::StaticText || control.kind == ControlKind::Link) {
      texts += (texts.empty() ? "" : " ") + std::string(control.name);
    }
  }
  std::string html =
      "<dialog id=\"frmVersion\" class=\"box\" aria-labelledby=\"frmVersionCaption\" "
      "aria-describedby=\"" +
      Escaped(texts) + "\">\n" + DialogApplication("frmVersionCaption") +
      "<div class=\"caption\"><span id=\"frmVersionCaption\">" + Escaped(kVersionCaption) +
      "</span><button type=\"button\" id=\"btnClose\" class=\"close\" tabindex=\"-1\"" +
      Lang(kCloseBoxName.language) + " aria-label=\"" + Escaped(kCloseBoxName.text) +
      "\"></button></div>\n<div class=\"dialog-client\">\n";
  for (const DialogControl& control : VersionControls()) {
    html += Control(control, HomePageAddress());
  }
  return html + "</div>\n" +
         SpeechRegion("frmVersionSpeech", "aria-live=\"polite\"", kCaptionLanguage) +
         "</div></dialog>\n";
}

std::string ErrorBox() {
  // Every message the box can show: the engine's failures and the
  // clipboard's, with the box's closing "." rule.
  for (const std::string& message :
       {std::string(pelk::EInvalidOp().what()), std::string(pelk::EZeroDivide().what()),
        std::string(pelk::EOverflow().what()), std::string(pelk::EConvertError("").what()),
        std::string(kClipboardFailure)}) {
    Uses(kMenuFont, ErrorBoxText(message));
  }
  Uses(kMenuFont, kApplicationTitle);
  Uses(kMenuFont, "OK");
  // Its title and message are spoken when it opens (app.js).
  return "<dialog id=\"errorBox\" class=\"box\" aria-labelledby=\"errorTitle\" "
         "aria-describedby=\"errorText\">\n" +
         DialogApplication("errorTitle") + "<div class=\"caption\"><span id=\"errorTitle\">" +
         Escaped(kApplicationTitle) +
         "</span></div>\n<div class=\"error-client\"><img class=\"stop\" src=\"stop.svg\" "
         "width=\"32\" height=\"32\" alt=\"\"><p id=\"errorText\"></p></div>\n"
         "<div class=\"error-buttons\"><button type=\"button\" id=\"errorOk\" "
         "class=\"push\">OK</button></div>\n" +
         SpeechRegion("errorBoxResult", "aria-live=\"assertive\"",
                      SpeechOf(Display::X).name.language) +
         SpeechRegion("errorBoxSpeech", "aria-live=\"assertive\"", kCaptionLanguage) +
         "</div></dialog>\n";
}

std::string IndexHtml() {
  Uses(kMenuFont, kMainCaption);
  // No machine translation: it would rewrite the displays' texts. Chromium
  // offers one for a page in another language than its own unless the
  // notranslate meta says no; translate="no" is the standard's word.
  //
  // The head asks first for what the window's first picture and the
  // program need, so that on a slow line they come in the first round
  // trip after the page, ahead of the rest: a browser over HTTP/1.1 has
  // only a few connections to the host and hands them out by priority, in
  // the head's order. The deferred scripts would be fetched
  // last (low priority) without their fetchpriority. The WebAssembly is
  // preloaded, so that it comes with the scripts instead of after them;
  // its preload is crossorigin (anonymous), as pelk.js's fetch of it is
  // (same-origin credentials), or the browser would fetch it twice. The
  // version dialog's serif fonts are not preloaded: the window does not
  // use them, and they would slow the rest down; the service worker has
  // them soon after the page has loaded.
  std::string html = R"(<!DOCTYPE html>
<html lang=")" + Escaped(kCaptionLanguage) +
                     R"(" translate="no">
<head>
<meta charset="utf-8">
<meta name="google" content="notranslate">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; font-src 'self'; connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'">
<meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
<meta name="color-scheme" content="light">
<title>)" + Escaped(kMainCaption) +
                     R"(</title>
<link rel="stylesheet" href="pelk.css">
<link rel="stylesheet" href="layout.css">
<script src="pelk.js" defer fetchpriority="high"></script>
<script src="app.js" defer fetchpriority="high"></script>
<link rel="preload" href="pelk.wasm" as="fetch" type="application/wasm" crossorigin>
<link rel="preload" href="fonts/pelk-gothic.woff2" as="font" type="font/woff2" crossorigin>
<link rel="preload" href="fonts/pelk-pgothic.woff2" as="font" type="font/woff2" crossorigin>
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icon-32.png" type="image/png">
</head>
<body>
<div class="window" id="frmMain" role="application" tabindex="-1" aria-label=")" +
                     Escaped(kMainCaption) + R"(">
<div class="caption"><img src="icon-32.png" width="16" height="16" alt=""><span>)" +
                     Escaped(kMainCaption) + "</span></div>\n";
  html += Menu();
  html += "<div class=\"client\" id=\"ClientArea\">\n" + Panels() + Buttons() + "</div>\n";
  html += SpeechRegion("announcement", "aria-live=\"polite\"", SpeechOf(Display::X).name.language) +
          "</div>\n";
  html += VersionDialog();
  html += ErrorBox();
  return html + "</body>\n</html>\n";
}

bool WriteFile(const std::string& path, const std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pelk-web-page OUTPUT_DIR\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::string html = IndexHtml();
  bool written =
      WriteFile(folder + "index.html", html) && WriteFile(folder + "layout.css", LayoutCss());
  for (const auto& [font, text] : fontTexts) {
    written = written && WriteFile(folder + "text-" + font + ".txt", text + "\n");
  }
  if (!written) {
    std::fprintf(stderr, "pelk-web-page: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
