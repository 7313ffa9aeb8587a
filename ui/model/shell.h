#pragma once

#include <string_view>

#include "command_run.h"

namespace pelk::model {

// What the window model asks of a platform: each call is one service of the
// desktop. A shell (Qt, Win32, a web page) implements these, draws the
// layout the model describes, and hands every user event to the model's
// forms (TfrmMain, TfrmVersion); it takes no decision of its own.
class TShell {
 public:
  virtual ~TShell() = default;

  // Sets the five display labels to these texts (UTF-8), X first, HEX last.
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

}  // namespace pelk::model
