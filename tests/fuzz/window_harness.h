#pragma once

// The window model (TfrmMain and TfrmVersion) driven by fuzzed events
// through a recording shell, beside a bare engine that runs the commands
// the design's tables name for the same events. The shell plays the user in
// the modal error box and version dialog, delivering further events from
// inside them as a real modal loop does, and every invariant is checked
// after every event (fuzz_check.h aborts on a broken one).

#include <string>
#include <vector>

#include "button_table.h"
#include "model/unitMain.h"
#include "pelk/calc_engine.h"
#include "recording_shell.h"
#include "window_events.h"

namespace pelk::fuzz {

class WindowHarness {
 public:
  // The link's address; a web address, so that the link opens it.
  static constexpr std::string_view kHomePage = "https://pelk.example.org/";

  WindowHarness();
  WindowHarness(const WindowHarness&) = delete;
  WindowHarness& operator=(const WindowHarness&) = delete;

  // Runs the input's events until its end or the exit item.
  void Run(ByteReader& input);

 private:
  enum class Modal { ErrorBox, VersionDialog };

  // An event while no modal window is shown, and one from inside one.
  void RunEvent(const WindowEvent& event);
  void RunNestedEvent(const WindowEvent& event);

  // What the shell is asked for a main-window event, by the design; runs
  // the commands it names on the reference engine.
  std::vector<std::string> ExpectMainWindowEvent(const WindowEvent& event);
  void ExpectCommand(const std::string& command, std::vector<std::string>& calls);
  // Hands a main-window event to the model.
  void DeliverToMainWindow(const WindowEvent& event, bool checkKeyResult);
  // A dialog event while the dialog is the active window: what it is
  // asked, and the modal result it leaves when it ends the dialog.
  void RunDialogEvent(const WindowEvent& event);

  // The user's part inside the modal windows and the message queue.
  void InErrorBox();
  void InVersionDialog();
  void InProcessMessages();

  void CheckAfterEvent() const;
  void Call(const std::function<void()>& entry, const char* what);

  static bool IsDialogEvent(const WindowEvent& event);

  std::vector<test::DesignButton> buttons_;
  std::vector<const model::ButtonDefinition*> modelButtons_;  // by row of buttons_
  test::RecordingShell shell_;
  model::TfrmMain form_;
  TCalcEngine reference_;
  ByteReader* input_ = nullptr;
  std::vector<Modal> modals_;
  bool dialogShownBefore_ = false;
  bool terminated_ = false;
};

}  // namespace pelk::fuzz
