#pragma once

// The contract between the window model and a shell (Qt, Win32, a web
// page), both ways: what the model asks of its platform (TShell), and what
// a shell hands the model (TMainWindowEvents, TVersionDialogEvents). A
// shell author needs nothing else but the layout tables it draws
// (main_layout.h, menu.h, version_layout.h, edges.h, spoken.h).

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "main_layout.h"
#include "menu.h"
#include "typed_characters.h"

namespace pelk::model {

// The five display texts (UTF-8), in the order of Display: X, Y, Z, T, HEX.
using DisplayTexts = std::array<std::string, 5>;

// ---------------------------------------------------------------------------
// The calls the model makes of its shell.
//
// Each is one service of the desktop; the shell takes no decision in them.
// After ShowErrorBox or ShowVersionDialog returns, the model calls nothing
// more of the shell for the event that led there: the error box is the
// last step of a command's outcome and of the safety net, and showing the
// dialog the last step of its menu item. A shell that cannot block (a web
// page) may therefore show either modally and return at once.
class TShell {
 public:
  virtual ~TShell() = default;

  // Sets the five display labels to these texts, X first, HEX last.
  virtual void ShowDisplays(const DisplayTexts& texts) = 0;

  // Has the platform's screen reader speak a text once, politely, after
  // what it is saying: X's new text once a command has run (spoken.h).
  // Nothing is drawn; the displays already show it.
  virtual void Announce(std::string_view text) = 0;

  // Shows a modal message box with the stop icon and one OK button, and
  // returns when the user has closed it; no window of the program takes
  // input meanwhile, and the one active before is active again after.
  virtual void ShowErrorBox(std::string_view title, std::string_view text) = 0;

  // Replaces the whole clipboard content with one plain text; false when
  // the clipboard could not be taken over (it then keeps what it held).
  // A platform whose clipboard answers later returns true and reports a
  // refusal through TMainWindowEvents::ClipboardRefused.
  virtual bool SetClipboardText(std::string_view text) = 0;

  // Shows the version dialog modally, with the focus on its OK button, and
  // returns when EndVersionDialog ends the showing. With `centre` it is
  // first moved where CentredOrigin puts it on its screen; otherwise it
  // shows where it was left.
  virtual void ShowVersionDialog(bool centre) = 0;

  // Ends the version dialog's modal showing; it is hidden, not destroyed.
  virtual void EndVersionDialog() = 0;

  // Asks the desktop's default handler to open a web address; the result
  // is ignored.
  virtual void OpenAddress(std::string_view address) = 0;

  // Handles every event waiting in the queue (painting, queued clicks) and
  // returns when it is empty.
  virtual void ProcessMessages() = 0;

  // Tells the application to end: the event loop stops, both windows go,
  // and the program exits with 0.
  virtual void Terminate() = 0;
};

// ---------------------------------------------------------------------------
// The calls a shell makes into the model.
//
// A shell makes one TfrmMain (unitMain.h) over itself; its version dialog
// is that form's frmVersion. Rules of order:
// - Build the windows from the layout tables, then call UpdateLabels once
//   the display labels exist, before the main window shows.
// - Hand each user event to one entry below, once, from the event loop,
//   and act on what the entry answers; take no decision of your own.
// - Every entry runs through the model's one safety net: a failure is
//   shown in the error box and the program goes on. Nothing escapes.
// - While the version dialog is shown (inside ShowVersionDialog), only the
//   dialog's entries are called; while an error box is shown, none.

// The main window's events.
class TMainWindowEvents {
 public:
  // Shows the engine's display texts.
  virtual void UpdateLabels() = 0;

  // A completed click on one of the 45 buttons of MainButtons(): pressed
  // and released over the same button with the primary button.
  virtual void ButtonClicked(const ButtonDefinition& button) = 0;

  // A key press with what the keyboard layout made of it (see
  // TypedCharacters). True when the key map took one of its characters:
  // the shell then keeps the key from its platform, and leaves every other
  // key to it (Tab, F-keys, the menu's Alt combinations, ...).
  virtual bool KeyPressed(HeldModifiers held, char key, std::u16string_view text) = 0;

  // Characters the platform has already translated from key presses (a
  // held key repeats its character). True when the key map took one.
  virtual bool CharactersTyped(std::u16string_view characters) = 0;

  // The menu's items as this platform shows them, from the top down; a
  // disabled item is drawn greyed and never chosen.
  virtual std::span<const MenuItem> MenuItems() const = 0;
  virtual void MenuItemClicked(MenuAction action) = 0;

  // The platform refused, after SetClipboardText returned, the clipboard
  // write that the copy item started: the copy failed.
  virtual void ClipboardRefused() = 0;

 protected:
  ~TMainWindowEvents() = default;
};

// The keys the version dialog tells apart, by the key alone: the modifiers
// held with it change nothing.
enum class DialogKey { Enter, Space, Escape, Other };

// The version dialog's events, while it is shown.
class TVersionDialogEvents {
 public:
  virtual void OkClicked() = 0;
  virtual void LinkClicked() = 0;
  // The close box, the system menu, Alt+F4, or the platform's own close.
  virtual void CloseRequested() = 0;
  // True for a key the dialog swallows: Esc does nothing here. Enter and
  // Space are left to the focused OK button, which they press; every other
  // key to the platform.
  virtual bool SwallowsKey(DialogKey key) const = 0;

 protected:
  ~TVersionDialogEvents() = default;
};

}  // namespace pelk::model
