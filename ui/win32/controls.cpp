/*
 * Implements the drawn child controls (speed button, panel, link and picture) and the static texts
 * that sit on a panel. RegisterControls has to run before a drawn control is made, because
 * creation looks its window class up by name. Each drawn control gets a heap ControlState,
 * attached to the window's user data by MakeControl, found again by ControlProc for each message
 * and deleted with the window. Buttons and links share TrackClick, which turns a press and release
 * into a WM_COMMAND to the parent. Windows are created with zero size, so they show nothing until
 * placed.
 */
#include "controls.h"

#include <cstdint>
#include <string>

#include "accessible.h"
#include "dpi.h"
#include "text.h"
#include "win32/edges.h"

namespace pelk::win32 {
namespace {

constexpr wchar_t kSpeedButtonClass[] = L"TSpeedButton";
constexpr wchar_t kPanelClass[] = L"TPanel";
constexpr wchar_t kLinkClass[] = L"TStaticLink";
constexpr wchar_t kPictureClass[] = L"TImage";
// Where a panel's text keeps its colour.
constexpr wchar_t kTextColorProperty[] = L"PelkTextColor";

// What a drawn control keeps: its colours, and whether the left button
// pressed it and is over it now.
struct ControlState {
  COLORREF color = 0;
  model::ColorRef fill = model::kButtonFace;
  std::wstring caption;
  std::wstring accessibleName;  // what a screen reader calls it
  // Borrowed from WM_SETFONT and not deleted here, so it must outlive its use in painting.
  HFONT font = nullptr;
  // Borrowed as well: deleting the state leaves the icon alone.
  HICON icon = nullptr;
  bool tracking = false;  // the left button went down on it and is held
  bool down = false;      // ... and the pointer is over it
};

// Null until MakeControl has attached the state, and null again once WM_NCDESTROY has cleared it.
ControlState* StateOf(HWND window) {
  return reinterpret_cast<ControlState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool PointerInside(HWND window, LPARAM position) {
  RECT client;
  GetClientRect(window, &client);
  // The coordinates are signed 16-bit values: during capture the pointer can be left of or above
  // the window, and 0xFFFF must read as -1, not 65535.
  const POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  return PtInRect(&client, point) != FALSE;
}

// Sent, not posted: the parent's handler has finished when this returns, and it may have destroyed
// the control. Code that runs after this call must therefore not touch the control's state.
void Notify(HWND window, WORD code) {
  SendMessageW(GetParent(window), WM_COMMAND,
               MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
               reinterpret_cast<LPARAM>(window));
}

// Pressing, dragging and releasing, shared by the speed buttons and the
// link. Returns true for a message it handled.
bool TrackClick(HWND window, UINT message, LPARAM lParam, ControlState& state, WORD code) {
  switch (message) {
    case WM_LBUTTONDOWN:
      state.tracking = state.down = true;
      // With the capture, moves and the release still arrive here when the pointer has left the
      // window.
      SetCapture(window);
      InvalidateRect(window, nullptr, FALSE);
      return true;
    case WM_MOUSEMOVE:
      // Repaints only when the pointer crosses the border: dragging out raises the control,
      // dragging back in presses it again.
      if (state.tracking && state.down != PointerInside(window, lParam)) {
        state.down = !state.down;
        InvalidateRect(window, nullptr, FALSE);
      }
      return true;
    case WM_LBUTTONUP: {
      // Decided before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so clears
      // tracking; read afterwards, it would be false for every click.
      const bool click = state.tracking && PointerInside(window, lParam);
      ReleaseCapture();  // WM_CAPTURECHANGED ends the tracking
      if (click) Notify(window, code);
      return true;
    }
    case WM_CAPTURECHANGED:
      // Also reached when another window takes the capture in mid-press; the press then ends
      // without a click.
      if (state.tracking) {
        state.tracking = state.down = false;
        InvalidateRect(window, nullptr, FALSE);
      }
      return true;
    default:
      return false;
  }
}

// A control's window procedure: its state is found for each message and
// goes with the window; what the control does is Handler's.
using ControlHandler = LRESULT (*)(HWND, UINT, WPARAM, LPARAM, ControlState*);
template <ControlHandler Handler>
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlState* state = StateOf(window);
  // Messages sent during creation, such as WM_NCCREATE, come before the state is attached and need
  // the default handling for the window to be created.
  if (!state) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Cleared before the delete, so that StateOf cannot return a dangling pointer.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete state;
    return 0;
  }
  return Handler(window, message, wParam, lParam, state);
}

LRESULT SpeedButtonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                           ControlState* state) {
  if (TrackClick(window, message, lParam, *state, BN_CLICKED)) return 0;
  switch (message) {
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the sender's redraw flag.
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETOBJECT:
      return AnswerSpeedButtonObject(window, state->accessibleName, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT rect;
      GetClientRect(window, &rect);
      const int line = Scale::Of(window).Line();
      const RECT face = DrawEdge(dc, rect, model::ButtonEdge(state->down), line);
      // Fills just the rectangle that DrawEdge returned, while rect keeps the full client area for
      // the caption.
      Fill(dc, face, GetSysColor(COLOR_BTNFACE));
      // The caption moves one line down and right while the button is held.
      if (state->down) OffsetRect(&rect, line, line);
      const HGDIOBJ previous = SelectObject(dc, state->font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, state->color);
      // DT_NOPREFIX draws an "&" as itself, and DT_NOCLIP lets the caption run past the rectangle.
      DrawTextW(dc, state->caption.c_str(), static_cast<int>(state->caption.size()), &rect,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
      SelectObject(dc, previous);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT PanelMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ControlState* state) {
  switch (message) {
    case WM_ERASEBKGND:
      // Nonzero tells Windows that the background needs no erasing; WM_PAINT draws the edge and
      // the fill itself.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT rect;
      GetClientRect(window, &rect);
      Fill(dc, DrawEdge(dc, rect, model::PanelEdge(), Scale::Of(window).Line()),
           ColorRefOf(state->fill));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      // Each text in the colour the layout gave it, on the panel's colour.
      HDC dc = reinterpret_cast<HDC>(wParam);
      // The property's handle value is the colour itself, not a pointer. A static without the
      // property yields null, which reads as 0, black.
      const auto color = reinterpret_cast<std::uintptr_t>(
          GetPropW(reinterpret_cast<HWND>(lParam), kTextColorProperty));
      SetTextColor(dc, static_cast<COLORREF>(color));
      SetBkColor(dc, ColorRefOf(state->fill));
      // Windows fills the static's background with this brush, so it has to match the colour set
      // behind the letters.
      return reinterpret_cast<LRESULT>(BrushOf(state->fill));
    }
    case WM_DESTROY:
      // The texts are still there: take back what they were given.
      for (HWND text = GetWindow(window, GW_CHILD); text; text = GetWindow(text, GW_HWNDNEXT)) {
        // Windows expects a window's properties to be removed before it is destroyed. The value is
        // a plain number, so there is nothing to free.
        RemovePropW(text, kTextColorProperty);
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT LinkMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ControlState* state) {
  if (TrackClick(window, message, lParam, *state, STN_CLICKED)) return 0;
  switch (message) {
    case WM_GETOBJECT:
      return AnswerLinkObject(window, wParam, lParam);
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_SETCURSOR:
      // The link's class has no cursor of its own, so the hand is set here; TRUE ends the
      // processing of the message.
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT rect;
      GetClientRect(window, &rect);
      // The text is the window's own, the same that AnswerLinkObject reads for the link's name.
      const int length = GetWindowTextLengthW(window);
      // One place more for the terminating zero that GetWindowTextW writes; DrawTextW gets the
      // length without it.
      std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
      GetWindowTextW(window, text.data(), length + 1);
      const HGDIOBJ previous = SelectObject(dc, state->font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, state->color);
      DrawTextW(dc, text.c_str(), length, &rect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, previous);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT PictureMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                       ControlState* state) {
  switch (message) {
    case WM_GETOBJECT:
      return AnswerPictureObject(window, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      const Scale scale = Scale::Of(window);
      // Drawn from the top left at scale(32) on each side, whatever size the control has.
      DrawIconEx(dc, 0, 0, state->icon, scale(32), scale(32), 0, nullptr, DI_NORMAL);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Takes ownership of the state: a failed creation deletes it here and returns null, otherwise
// ControlProc deletes it. The two cannot both happen, as the window knows of the state only after
// creation succeeded.
HWND MakeControl(const wchar_t* type, const wchar_t* name, HWND parent, int id,
                 ControlState* state) {
  HWND window = CreateWindowExW(
      0, type, name, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  if (!window) {
    delete state;
    return nullptr;
  }
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return window;
}

}  // namespace

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure,
                         HBRUSH background, HCURSOR cursor) {
  // The style stays zero, without CS_DBLCLKS, so the second press of a fast pair arrives as
  // another WM_LBUTTONDOWN and TrackClick counts it as a click.
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = procedure;
  type.hInstance = instance;
  type.hCursor = cursor;
  type.hbrBackground = background;
  type.lpszClassName = name;
  RegisterClassExW(&type);
}

void RegisterControls(HINSTANCE instance) {
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  // Buttons and panels need no background brush because they paint their whole area. The link and
  // the picture do not handle WM_ERASEBKGND and rely on their class brush.
  RegisterWindowClass(instance, kSpeedButtonClass, ControlProc<SpeedButtonMessage>, nullptr, arrow);
  RegisterWindowClass(instance, kPanelClass, ControlProc<PanelMessage>, nullptr, arrow);
  RegisterWindowClass(instance, kLinkClass, ControlProc<LinkMessage>,
                      GetSysColorBrush(COLOR_BTNFACE), nullptr);
  RegisterWindowClass(instance, kPictureClass, ControlProc<PictureMessage>,
                      GetSysColorBrush(COLOR_BTNFACE), arrow);
}

HWND MakeSpeedButton(HWND parent, int id, const model::ButtonDefinition& definition) {
  auto* state = new ControlState;
  state->color = ColorRefOf(model::RgbOf(definition.color));
  state->caption = Wide(definition.caption);
  state->accessibleName = Wide(definition.accessibleName);
  // The window's text is the definition's name; the caption that is drawn and the name for screen
  // readers live in the state.
  return MakeControl(kSpeedButtonClass, Wide(definition.name).c_str(), parent, id, state);
}

HWND MakePanel(HWND parent, const model::DisplayPanel& layout) {
  auto* state = new ControlState;
  state->fill = layout.color;
  return MakeControl(kPanelClass, Wide(layout.panelName).c_str(), parent, 0, state);
}

HWND MakePanelText(HWND panel, int id, std::string_view text, DWORD alignment, model::Rgb color) {
  HWND label = CreateWindowExW(
      0, L"STATIC", Wide(text).c_str(), WS_CHILD | WS_VISIBLE | alignment | SS_NOPREFIX, 0, 0, 0, 0,
      panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(panel, GWLP_HINSTANCE)), nullptr);
  if (label) {
    // The panel reads this when the static asks for its colours and removes it in WM_DESTROY, so
    // the parent should come from MakePanel.
    SetPropW(label, kTextColorProperty,
             reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(ColorRefOf(color))));
  }
  return label;
}

// Both brushes belong to the system, so a caller need not delete them.
HBRUSH BrushOf(model::ColorRef color) {
  if (color.buttonFace) return GetSysColorBrush(COLOR_BTNFACE);
  // The layout's only other fill is white.
  return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

COLORREF ColorRefOf(model::ColorRef color) {
  // The button face is looked up on each call, so a changed system colour shows at the next paint.
  return color.buttonFace ? GetSysColor(COLOR_BTNFACE) : ColorRefOf(color.rgb);
}

HWND MakeLink(HWND parent, int id, const wchar_t* text, COLORREF color) {
  auto* state = new ControlState;
  state->color = color;
  // Wants a finished COLORREF, unlike MakeSpeedButton, which converts the layout's colour.
  return MakeControl(kLinkClass, text, parent, id, state);
}

HWND MakePicture(HWND parent, const wchar_t* name, HICON icon) {
  auto* state = new ControlState;
  state->icon = icon;
  return MakeControl(kPictureClass, name, parent, 0, state);
}

}  // namespace pelk::win32
