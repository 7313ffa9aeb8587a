#pragma once

#include <string>
#include <vector>

#include "client.h"
#include "main_window.h"

namespace accessibility_test {

// A row of the design's button table (tests/data/buttons.tsv).
struct ButtonRow {
  std::string name, command;
  int left, top, width, height;
};
std::vector<ButtonRow> ReadButtonTable(const char* path);

struct Button {
  HWND window;
  ButtonRow row;
};

// A display, with the words a screen reader must say for it, written here
// from what the other platforms' screen-reader users hear.
struct DisplayRow {
  HWND window;
  const char* name;         // "X"
  const char* description;  // "X register"
};

// The real main window, as the checks find it.
struct WindowUnderTest {
  pelk::win32::MainWindow& frmMain;
  HWND main;
  std::vector<Button> buttons;       // in the design's order
  std::vector<DisplayRow> displays;  // X, Y, Z, T, HEX
  HWND X() const { return displays.front().window; }
};

// The button whose object says this name, or none.
HWND ButtonSaying(const std::vector<Button>& buttons, const std::string& spoken);
// Presses it through its object's default action, as a screen reader does,
// and handles what that posted; false when it could not be pressed.
bool Press(const std::vector<Button>& buttons, const std::string& spoken);
// Types characters into the main window, as the keyboard does.
void Type(HWND main, const std::wstring& characters);

}  // namespace accessibility_test
