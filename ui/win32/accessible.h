#pragma once

#include "model/main_layout.h"
#include "win32.h"

namespace pelk::win32 {

// What a screen reader hears of the main window's own controls, through
// Active Accessibility: each answers WM_GETOBJECT for its client area with
// an object of its own (UI Automation reads these through its bridge). The
// menu, the letter labels and the version dialog's static texts and button
// are read through Windows' own objects for them.

// A speed button's answer to WM_GETOBJECT: a push button named by what it
// does (its accessible name in the layout), whose default action, "Press",
// posts the parent the WM_COMMAND that a click sends. The button is found
// in the layout by its window name. Other objects are left to
// DefWindowProc.
LRESULT AnswerSpeedButtonObject(HWND button, WPARAM wParam, LPARAM lParam);

// The version dialog's web link: a link named by the address it shows,
// whose default action, "Jump", posts the parent what a click sends.
LRESULT AnswerLinkObject(HWND link, WPARAM wParam, LPARAM lParam);
// A picture: a graphic without a name (its window name is the layout's).
LRESULT AnswerPictureObject(HWND picture, WPARAM wParam, LPARAM lParam);

// Makes a display text answer WM_GETOBJECT: read-only static text named by
// what the display shows (its panel's description), whose value is the
// text it shows now. The panel lives as long as the program.
void MakeDisplayAccessible(HWND display, const model::DisplayPanel& panel);

}  // namespace pelk::win32
