#pragma once

// A shell that draws nothing: it records every call the window model makes
// of it, one line each, and plays the user's part in the modal version
// dialog and error box.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/shell.h"

namespace pelk::test {

class RecordingShell : public model::TShell {
 public:
  std::vector<std::string> calls;
  model::DisplayTexts displays;  // as last shown
  // What the screen reader was asked to speak, in order; kept apart from
  // calls, as no shell draws anything for it.
  std::vector<std::string> spoken;
  std::string clipboard;
  bool clipboardTakesText = true;
  bool dialogShown = false;
  // What the user does while the version dialog or an error box is shown;
  // the dialog must be ended by then.
  std::function<void()> inDialog;
  std::function<void()> inErrorBox;
  // What the queue holds when the model lets it be processed: events
  // queued meanwhile run nested, as in a real loop.
  std::function<void()> inProcessMessages;

  void ShowDisplays(const model::DisplayTexts& texts) override {
    displays = texts;
    std::string line = "displays";
    for (const std::string& text : texts) line += " " + text;
    calls.push_back(line);
  }
  void Announce(std::string_view text) override { spoken.emplace_back(text); }
  void ShowErrorBox(std::string_view title, std::string_view text) override {
    calls.push_back("error box " + std::string(title) + ": " + std::string(text));
    if (inErrorBox) inErrorBox();
  }
  bool SetClipboardText(std::string_view text) override {
    calls.push_back("clipboard " + std::string(text));
    if (clipboardTakesText) clipboard = text;
    return clipboardTakesText;
  }
  void ShowVersionDialog(bool centre) override {
    calls.push_back(centre ? "dialog shown centred" : "dialog shown where it was");
    dialogShown = true;
    if (inDialog) inDialog();
    if (dialogShown) calls.push_back("dialog left open");
  }
  void EndVersionDialog() override {
    calls.push_back("dialog ended");
    dialogShown = false;
  }
  void OpenAddress(std::string_view address) override {
    calls.push_back("open " + std::string(address));
  }
  void ProcessMessages() override {
    calls.push_back("process messages");
    if (inProcessMessages) inProcessMessages();
  }
  void Terminate() override { calls.push_back("terminate"); }
};

}  // namespace pelk::test
