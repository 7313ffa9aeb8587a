#pragma once

#include <string>
#include <string_view>

#include "model/main_layout.h"
#include "win32.h"

namespace pelk::win32 {

// What a screen reader hears of the main window's own controls, through
// Active Accessibility: each answers WM_GETOBJECT for its client area with
// an object of its own (UI Automation reads these through its bridge). The
// menu, the letter labels and the version dialog's static texts and button
// are read through Windows' own objects for them.

// A speed button's answer to WM_GETOBJECT: a push button with its
// accessible name (what it does, from the layout), whose default action,
// "Press", posts the parent the WM_COMMAND that a click sends. Other
// objects are left to DefWindowProc.
LRESULT AnswerSpeedButtonObject(HWND button, const std::wstring& name, WPARAM wParam,
                                LPARAM lParam);

// The version dialog's web link: a link named by the address it shows and
// described by the model's words for it, whose default action, "Jump",
// posts the parent what a click sends.
LRESULT AnswerLinkObject(HWND link, WPARAM wParam, LPARAM lParam);
// A picture: a graphic without a name (its window name is the layout's).
LRESULT AnswerPictureObject(HWND picture, WPARAM wParam, LPARAM lParam);

// The version dialog's client area: a dialog named by its caption, whose
// children are its controls, so that a screen reader reads their texts
// when it opens.
LRESULT AnswerDialogObject(HWND dialog, WPARAM wParam, LPARAM lParam);

// Makes a display text answer WM_GETOBJECT: read-only static text named
// and described by the model's words for its panel's display ("X", "X
// register"), whose value is the text it shows now. The panel lives as
// long as the program.
void MakeDisplayAccessible(HWND display, const model::DisplayPanel& panel);
// Shows a text on a display; a new text raises EVENT_OBJECT_VALUECHANGE
// for the display's object.
void ShowDisplayText(HWND display, std::string_view text);

// Gives a display a child that speaks results: static text named by the
// result last spoken, a polite live region.
void SpeakResultsOn(HWND display);
// Has the screen readers speak a result once: it becomes that child's name,
// and EVENT_OBJECT_LIVEREGIONCHANGED is raised for the child.
void SpeakResult(HWND display, std::string_view text);

}  // namespace pelk::win32
