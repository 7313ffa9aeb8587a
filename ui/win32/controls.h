#pragma once

#include <string_view>

#include "model/colors.h"
#include "model/main_layout.h"
#include "win32.h"

namespace pelk::win32 {

// The drawn controls of the two windows, each a window class of its own.
// RegisterControls runs once before any window is made.
void RegisterControls(HINSTANCE instance);

// A window class of the program's own.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure,
                         HBRUSH background, HCURSOR cursor);

// A speed button: raised 3-D edges and a centred caption in its colour,
// sunken while the left button holds it. It never takes the focus. A click
// (the left button released over it after pressing it) is sent to the
// parent as WM_COMMAND with BN_CLICKED and the button's id; other mouse
// buttons do nothing. Its window name is its name in the layout.
HWND MakeSpeedButton(HWND parent, int id, const model::ButtonDefinition& definition);

// A panel with a sunken client edge and a raised bevel inside it, filled
// with one colour, on which its letter and display texts lie.
HWND MakePanel(HWND parent, const model::DisplayPanel& layout);
// A text on a panel (a letter or a display): one line, in its colour on the
// panel's colour; the panel removes the colour when it is destroyed.
HWND MakePanelText(HWND panel, int id, std::string_view text, DWORD alignment, model::Rgb color);
// The colour a panel's texts lie on, for WM_CTLCOLORSTATIC.
HBRUSH BrushOf(model::ColorRef color);
COLORREF ColorRefOf(model::ColorRef color);
inline COLORREF ColorRefOf(model::Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// A web link: its text underlined in its colour on the parent's background,
// the pointing hand over it; a click is sent to the parent as WM_COMMAND
// with STN_CLICKED and the link's id.
HWND MakeLink(HWND parent, int id, const wchar_t* text, COLORREF color);

// The application icon at its natural size (32 x 32 at 96 dpi) from the
// top-left corner, cut to the control's bounds.
HWND MakePicture(HWND parent, const wchar_t* name, HICON icon);

}  // namespace pelk::win32
