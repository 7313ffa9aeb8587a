// The page's entry points: the page's script (app.js) calls one of these
// for each user event, and each hands the event to the window model,
// which decides everything.

#include <emscripten/emscripten.h>

#include <string>

#include "model/unitMain.h"
#include "web_shell.h"

namespace {

struct Page {
  pelk::web::WebShell shell;
  pelk::model::TfrmMain form{shell, pelk::model::HomePageAddress(), pelk::model::MenuHost::WebPage};
};

// The one page; made by pelk_start, and kept for the page's life.
Page* page = nullptr;

// The version dialog's keys, as the page's script numbers them.
pelk::model::DialogKey DialogKeyOf(int key) {
  switch (key) {
    case 0:
      return pelk::model::DialogKey::Enter;
    case 1:
      return pelk::model::DialogKey::Space;
    case 2:
      return pelk::model::DialogKey::Escape;
    default:
      return pelk::model::DialogKey::Other;
  }
}

}  // namespace

extern "C" {

// Makes the window model and shows the engine's first display texts.
EMSCRIPTEN_KEEPALIVE void pelk_start() {
  if (page != nullptr) return;
  page = new Page;
  page->form.UpdateLabels();
}

// A completed click on the button at `index` of the layout's 45.
EMSCRIPTEN_KEEPALIVE void pelk_button(int index) {
  const auto buttons = pelk::model::MainButtons();
  if (page == nullptr || index < 0 || static_cast<std::size_t>(index) >= buttons.size()) return;
  page->form.ButtonClicked(buttons[static_cast<std::size_t>(index)]);
}

// A key press: the held modifiers, the key itself as typed_characters.h
// names it, and the text the keyboard layout gave (up to two UTF-16 code
// units, 0 for none). Returns 1 when the key map acted on it, so that the
// page keeps the key from the browser only then.
EMSCRIPTEN_KEEPALIVE int pelk_key(int alt, int control, int logo, int key, int text0, int text1) {
  if (page == nullptr) return 0;
  const pelk::model::HeldModifiers held{
      .alt = alt != 0, .control = control != 0, .logo = logo != 0};
  std::u16string text;
  for (const int unit : {text0, text1}) {
    if (unit > 0 && unit <= 0xFFFF) text += static_cast<char16_t>(unit);
  }
  const char keyName = key > 0 && key < 0x80 ? static_cast<char>(key) : char{0};
  return page->form.KeyPressed(held, keyName, text) ? 1 : 0;
}

// The menu item at `index` of the file menu, from the top.
EMSCRIPTEN_KEEPALIVE void pelk_menu(int index) {
  if (page == nullptr) return;
  const auto items = page->form.MenuItems();
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
  page->form.MenuItemClicked(items[static_cast<std::size_t>(index)].action);
}

EMSCRIPTEN_KEEPALIVE void pelk_version_ok() {
  if (page != nullptr) page->form.frmVersion.OkClicked();
}

EMSCRIPTEN_KEEPALIVE void pelk_version_link() {
  if (page != nullptr) page->form.frmVersion.LinkClicked();
}

EMSCRIPTEN_KEEPALIVE void pelk_version_close() {
  if (page != nullptr) page->form.frmVersion.CloseRequested();
}

// 1 when the version dialog swallows the key (0 Enter, 1 Space, 2 Esc,
// whatever modifiers are held with it).
EMSCRIPTEN_KEEPALIVE int pelk_version_swallows_key(int key) {
  return page != nullptr && page->form.frmVersion.SwallowsKey(DialogKeyOf(key)) ? 1 : 0;
}

// The browser refused the clipboard write the copy item started.
EMSCRIPTEN_KEEPALIVE void pelk_clipboard_refused() {
  if (page != nullptr) page->form.ClipboardRefused();
}

}  // extern "C"
