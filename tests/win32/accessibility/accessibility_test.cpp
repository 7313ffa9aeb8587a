// The windows' controls as a screen reader reads them through Active
// Accessibility: every speed button and display is asked for the object of
// its client area with AccessibleObjectFromWindow (which sends the control
// WM_GETOBJECT), in the process that made the real window, and checked
// against the design's button table and the spoken names written out
// below. Pressing a button through its default action must do what a click
// does. The menu's items and the version dialog's controls are checked as
// far as Windows' own objects read them. What a screen reader hears
// without asking, the events, is heard through a WinEvent hook
// (spoken_results.cpp, boxes.cpp); how it walks the objects, in
// hierarchy.cpp.
//
// Usage: pelk-accessibility-test BUTTONS.TSV   (tests/data/buttons.tsv)
// Exits 0 when everything holds, 1 otherwise.

// clang-format off
#include "win32.h"
#include <commctrl.h>
// clang-format on

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "checks.h"
#include "controls.h"
#include "main_window.h"
#include "pelk/fpu_setting.h"
#include "version_dialog.h"

namespace {

using namespace accessibility_test;

// What a screen reader says for each button, by the command the design
// wires it to ("CmdDigit N" says "digit N"). Written from what the Linux
// window's tests and its screen-reader users hear, not from the program.
const std::map<std::string, std::string> kSpokenNames = {
    {"CmdRollUp", "roll stack up"},
    {"CmdStore", "store X in memory"},
    {"CmdSwapXY", "exchange X and Y"},
    {"CmdRollDown", "roll stack down"},
    {"CmdRecall", "recall memory"},
    {"CmdLastX", "recall last X"},
    {"CmdClearAll", "clear all"},
    {"CmdClearX", "clear X"},
    {"CmdBackspace", "delete last character"},
    {"CmdLog", "common logarithm"},
    {"CmdLn", "natural logarithm"},
    {"CmdAnd", "bitwise and"},
    {"CmdDivide", "divide"},
    {"CmdSqrt", "square root"},
    {"CmdPi", "pi"},
    {"CmdExp", "e to the power of X"},
    {"CmdOr", "bitwise or"},
    {"CmdMultiply", "multiply"},
    {"CmdSquare", "square"},
    {"CmdSin", "sine"},
    {"CmdArcSin", "arc sine"},
    {"CmdXor", "bitwise exclusive or"},
    {"CmdSubtract", "subtract"},
    {"CmdPower", "Y to the power of X"},
    {"CmdCos", "cosine"},
    {"CmdArcCos", "arc cosine"},
    {"CmdShr", "shift right"},
    {"CmdChangeSign", "change sign"},
    {"CmdPoint", "decimal point"},
    {"CmdAdd", "add"},
    {"CmdReciprocal", "reciprocal"},
    {"CmdTan", "tangent"},
    {"CmdArcTan", "arc tangent"},
    {"CmdShl", "shift left"},
    {"CmdEnter", "enter"},
};

std::string SpokenNameOf(const std::string& command) {
  if (command.rfind("CmdDigit ", 0) == 0) return "digit " + command.substr(9);
  const auto found = kSpokenNames.find(command);
  return found == kSpokenNames.end() ? "(no spoken name for " + command + ")" : found->second;
}

// The WM_COMMAND messages the main window gets while recording; while
// recording they go no further, so nothing runs.
struct Recorder {
  bool recording = false;
  std::vector<std::pair<WPARAM, LPARAM>> commands;
};
LRESULT CALLBACK RecordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data) {
  auto* recorder = reinterpret_cast<Recorder*>(data);
  if (message == WM_COMMAND && recorder->recording) {
    recorder->commands.emplace_back(wParam, lParam);
    return 0;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

std::string CommandsText(const std::vector<std::pair<WPARAM, LPARAM>>& commands) {
  std::string text = "[";
  for (const auto& [wParam, lParam] : commands) {
    text += " id " + std::to_string(LOWORD(wParam)) + " code " + std::to_string(HIWORD(wParam)) +
            " from " + std::to_string(static_cast<long long>(lParam));
  }
  return text + " ]";
}

void CheckButtons(HWND main, const std::vector<Button>& buttons, Recorder& recorder) {
  const int dpi = static_cast<int>(GetDpiForWindow(main));
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  std::set<std::string> names;
  for (const Button& button : buttons) {
    const std::string& id = button.row.name;
    Object object = ObjectOf(button.window);
    Expect(static_cast<bool>(object), id + " answers WM_GETOBJECT with an object");
    if (!object) continue;
    const Said name = NameOf(object);
    ExpectEqual(name.text, SpokenNameOf(button.row.command), id + " is named");
    names.insert(name.text);
    ExpectEqual(RoleOf(object), long{ROLE_SYSTEM_PUSHBUTTON}, id + " is a push button");
    ExpectEqual(StateOf(object), 0L, id + " is a visible, available button");
    ExpectEqual(DefaultActionOf(object).text, std::string("Press"), id + " can be pressed");
    Expect(ValueOf(object).text.empty(), id + " has no value");
    ExpectEqual(LocationOf(object), WindowRectOf(button.window), id + " is where its window is");
    if (dpi == 96) {
      const RECT design{origin.x + button.row.left, origin.y + button.row.top,
                        origin.x + button.row.left + button.row.width,
                        origin.y + button.row.top + button.row.height};
      ExpectEqual(LocationOf(object), RectText(design), id + " is where the design puts it");
    }

    // The default action sends the main window what a click sends.
    recorder.recording = true;
    recorder.commands.clear();
    Expect(SUCCEEDED(object->accDoDefaultAction(Self())), id + " default action is taken");
    Pump();
    const auto pressed = recorder.commands;
    recorder.commands.clear();
    SendMessageW(button.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(button.window, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
    const auto clicked = recorder.commands;
    recorder.recording = false;
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {
        {MAKEWPARAM(GetDlgCtrlID(button.window), BN_CLICKED),
         reinterpret_cast<LPARAM>(button.window)}};
    ExpectEqual(CommandsText(clicked), CommandsText(expected), id + " click sends BN_CLICKED");
    ExpectEqual(CommandsText(pressed), CommandsText(clicked),
                id + " default action sends what a click sends");
  }
  ExpectEqual(names.size(), buttons.size(), "every button has a name of its own");

  // Only the object itself has properties: it has no children.
  Object object = ObjectOf(buttons.front().window);
  if (!object) return;
  VARIANT child = Self();
  child.lVal = 1;
  BSTR text = nullptr;
  ExpectEqual(object->get_accName(child, &text), E_INVALIDARG, "a child of a button has no name");
  SysFreeString(text);
}

void CheckDisplays(const std::vector<DisplayRow>& displays,
                   const std::map<std::string, std::string>& texts, const std::string& after) {
  for (const DisplayRow& display : displays) {
    const std::string what = std::string(display.name) + " display " + after;
    Object object = ObjectOf(display.window);
    Expect(static_cast<bool>(object), what + ": answers WM_GETOBJECT with an object");
    if (!object) continue;
    ExpectEqual(NameOf(object).text, std::string(display.name), what + ": is named");
    ExpectEqual(DescriptionOf(object).text, std::string(display.description),
                what + ": says what it holds");
    ExpectEqual(RoleOf(object), long{ROLE_SYSTEM_STATICTEXT}, what + ": is static text");
    ExpectEqual(StateOf(object), long{STATE_SYSTEM_READONLY}, what + ": is read-only");
    const auto expected = texts.find(display.name);
    const std::string text = expected != texts.end() ? expected->second : TextOf(display.window);
    ExpectEqual(TextOf(display.window), text, what + ": shows its text");
    ExpectEqual(ValueOf(object).text, text, what + ": its value is the text shown");
    // X's display holds the result spoken last, which is what it shows.
    const bool speaks = display.window == displays.front().window;
    LONG children = -1;
    object->get_accChildCount(&children);
    ExpectEqual(children, LONG{speaks ? 1 : 0},
                what + (speaks ? ": has its spoken result" : ": has no children"));
    if (speaks) {
      ExpectEqual(RoleOf(object, 1), long{ROLE_SYSTEM_STATICTEXT},
                  what + ": its spoken result is static text");
      ExpectEqual(StateOf(object, 1), long{STATE_SYSTEM_READONLY},
                  what + ": its spoken result is read-only");
      ExpectEqual(NameOf(object, 1).text, text, what + ": its spoken result is the text shown");
      ExpectEqual(LocationOf(object, 1), WindowRectOf(display.window),
                  what + ": its spoken result is where the text shows");
    }
    ExpectEqual(NameOf(object, 2).result, E_INVALIDARG, what + ": has no child 2");
    ExpectEqual(DefaultActionOf(object).result, S_FALSE, what + ": has no default action");
    ExpectEqual(object->accDoDefaultAction(Self()), DISP_E_MEMBERNOTFOUND,
                what + ": cannot be pressed");
    ExpectEqual(LocationOf(object), WindowRectOf(display.window), what + ": is where it shows");
  }
}

// Pressing buttons by what a screen reader calls them, from a cleared
// calculator, and what the displays show then.
struct PressCase {
  std::vector<std::string> presses;
  std::map<std::string, std::string> texts;
};
const PressCase kPressCases[] = {
    {{"digit 7"}, {{"X", "7."}, {"Y", "0."}, {"HEX", "0000000000007"}}},
    {{"digit 1", "digit 2", "enter", "digit 3"},
     {{"X", "3."}, {"Y", "12."}, {"Z", "0."}, {"HEX", "0000000000003"}}},
    {{"digit 1", "digit 2", "enter", "digit 3", "add"}, {{"X", "15."}, {"Y", "0."}}},
    {{"digit 1", "digit 5", "enter", "digit 2", "multiply"}, {{"X", "30."}}},
    {{"digit 9", "square root"}, {{"X", "3."}}},
    {{"digit 4", "enter", "digit 5", "exchange X and Y"}, {{"X", "4."}, {"Y", "5."}}},
};

// The menu and the dialog are read through Windows' own objects, which
// read the menu's string items and the standard controls' window texts.
void CheckMenuAndDialog(HWND main, const pelk::win32::VersionDialog& dialog) {
  HMENU bar = GetMenu(main);
  HMENU file = GetSubMenu(bar, 0);
  const int items = file ? GetMenuItemCount(file) : 0;
  ExpectEqual(items, 3, "the menu has its three items");
  for (int i = -1; i < items; ++i) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STRING;
    wchar_t text[64] = {};
    item.dwTypeData = text;
    item.cch = 64;
    const bool got = i < 0 ? GetMenuItemInfoW(bar, 0, TRUE, &item) != FALSE
                           : GetMenuItemInfoW(file, static_cast<UINT>(i), TRUE, &item) != FALSE;
    const std::string what = "menu item " + std::to_string(i + 1) + " '" + Narrow(text) + "'";
    Expect(got && (item.fType & (MFT_OWNERDRAW | MFT_BITMAP)) == 0 && text[0] != 0,
           what + " is a string item, read by the menu's own object");
  }

  const struct {
    HWND window;
    const char* what;
  } controls[] = {{dialog.lblMain, "program name"},
                  {dialog.lblVer, "version"},
                  {dialog.lblCopy, "copyright notice"},
                  {dialog.StaticText1, "home page link"},
                  {dialog.btnOk, "OK button"}};
  for (const auto& control : controls) {
    const std::string shown = TextOf(control.window);
    Object object = ObjectOf(control.window);
    Expect(static_cast<bool>(object), std::string("dialog's ") + control.what + " has an object");
    if (!object) continue;
    Expect(!shown.empty(), std::string("dialog's ") + control.what + " shows a text");
    ExpectEqual(NameOf(object).text, shown,
                std::string("dialog's ") + control.what + " is named by the text it shows");
  }
  ExpectEqual(TextOf(dialog.btnOk), std::string("OK"), "the dialog's button says OK");

  // The dialog's own drawn controls: the link and the icon.
  Object link = ObjectOf(dialog.StaticText1);
  if (link) {
    ExpectEqual(RoleOf(link), long{ROLE_SYSTEM_LINK}, "the home page link is a link");
    ExpectEqual(StateOf(link) & STATE_SYSTEM_LINKED, long{STATE_SYSTEM_LINKED},
                "the home page link is linked");
    ExpectEqual(DefaultActionOf(link).text, std::string("Jump"),
                "the home page link can be followed");
    ExpectEqual(DescriptionOf(link).text, std::string("home page link"),
                "the home page link says what it is");
    // Followed, it sends the dialog what a click sends (kept from the
    // dialog here, so that no browser starts).
    Recorder recorder;
    recorder.recording = true;
    SetWindowSubclass(dialog.Handle(), RecordCommands, 1, reinterpret_cast<DWORD_PTR>(&recorder));
    Expect(SUCCEEDED(link->accDoDefaultAction(Self())), "the link's default action is taken");
    Pump();
    const auto followed = recorder.commands;
    recorder.commands.clear();
    SendMessageW(dialog.StaticText1, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(dialog.StaticText1, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
    RemoveWindowSubclass(dialog.Handle(), RecordCommands, 1);
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {
        {MAKEWPARAM(GetDlgCtrlID(dialog.StaticText1), STN_CLICKED),
         reinterpret_cast<LPARAM>(dialog.StaticText1)}};
    ExpectEqual(CommandsText(recorder.commands), CommandsText(expected),
                "a click on the link sends STN_CLICKED");
    ExpectEqual(CommandsText(followed), CommandsText(expected),
                "the link's default action sends what a click sends");
  }
  Object icon = ObjectOf(dialog.Image1);
  if (icon) {
    ExpectEqual(RoleOf(icon), long{ROLE_SYSTEM_GRAPHIC}, "the dialog's icon is a graphic");
    const Said name = NameOf(icon);
    Expect(name.result == S_FALSE && name.text.empty(),
           "the dialog's icon has no name (got '" + name.text + "')");
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s BUTTONS.TSV\n", argv[0]);
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // all of it, even before a crash
  const std::vector<ButtonRow> rows = ReadButtonTable(argv[1]);
  if (rows.size() != 45) {
    std::printf("FAIL: read %zu buttons from %s, the design has 45\n", rows.size(), argv[1]);
    return 1;
  }

  // As the program starts, and as a client on the same thread.
  pelk::ApplyStandardFpuSetting();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  pelk::win32::RegisterControls(instance);
  pelk::win32::MainWindow::Register(instance);
  pelk::win32::VersionDialog::Register(instance);
  {
    // Watching from before the window is made, which marks its live region.
    EventLog log;
    pelk::win32::MainWindow frmMain(instance);
    if (!frmMain.Handle()) {
      std::printf("FAIL: no main window\n");
      return 1;
    }
    pelk::win32::VersionDialog& frmVersion = frmMain.frmVersion();
    frmMain.Show();
    Pump();
    const HWND main = frmMain.Handle();

    std::vector<Button> buttons;
    for (const ButtonRow& row : rows) {
      HWND window = FindWindowExW(main, nullptr, nullptr, Wide(row.name).c_str());
      Expect(window != nullptr, row.name + " is a window of the main window");
      if (window) buttons.push_back({window, row});
    }
    using pelk::model::Display;
    const std::vector<DisplayRow> displays = {
        {frmMain.DisplayLabel(Display::X), "X", "X register"},
        {frmMain.DisplayLabel(Display::Y), "Y", "stack level Y"},
        {frmMain.DisplayLabel(Display::Z), "Z", "stack level Z"},
        {frmMain.DisplayLabel(Display::T), "T", "stack level T"},
        {frmMain.DisplayLabel(Display::Hex), "HEX", "X in hexadecimal"},
    };

    const WindowUnderTest window{frmMain, main, buttons, displays};
    CheckLiveSetting(window, log);

    Recorder recorder;
    SetWindowSubclass(main, RecordCommands, 1, reinterpret_cast<DWORD_PTR>(&recorder));
    CheckButtons(main, buttons, recorder);
    CheckDisplays(displays,
                  {{"X", "0."}, {"Y", "0."}, {"Z", "0."}, {"T", "0."}, {"HEX", "0000000000000"}},
                  "at the start");
    CheckParentsAndNavigation(window);

    for (const PressCase& row : kPressCases) {
      std::string sequence;
      bool pressed = Press(buttons, "clear all");
      for (const std::string& spoken : row.presses) {
        pressed = Press(buttons, spoken) && pressed;
        sequence += (sequence.empty() ? "" : ", ") + spoken;
      }
      Expect(pressed, "pressed clear all, " + sequence);
      CheckDisplays(displays, row.texts, "after " + sequence);
    }
    CheckSpokenResults(window, log);
    CheckErrorBoxPress(window, log);

    // Behind a modal box or dialog the main window takes no input, and a
    // screen reader cannot press its buttons either.
    Press(buttons, "clear all");
    EnableWindow(main, FALSE);
    Object seven = ObjectOf(ButtonSaying(buttons, "digit 7"));
    if (!seven) {
      std::printf("FAIL: no button says digit 7\n");
      return 1;
    }
    ExpectEqual(StateOf(seven), long{STATE_SYSTEM_UNAVAILABLE},
                "digit 7 is unavailable while the main window is disabled");
    Expect(FAILED(seven->accDoDefaultAction(Self())),
           "digit 7 cannot be pressed while the main window is disabled");
    Pump();
    EnableWindow(main, TRUE);
    ExpectEqual(TextOf(frmMain.DisplayLabel(Display::X)), std::string("0."),
                "X after that refused press");

    CheckMenuAndDialog(main, frmVersion);
    CheckVersionDialogShown(window, frmVersion, log);

    // A client may hold an object after its window is gone.
    Object display = ObjectOf(frmMain.DisplayLabel(Display::X));
    RemoveWindowSubclass(main, RecordCommands, 1);
    DestroyWindow(main);
    Pump();
    ExpectEqual(NameOf(seven).result, CO_E_OBJNOTCONNECTED, "a button gone says so");
    ExpectEqual(seven->accDoDefaultAction(Self()), CO_E_OBJNOTCONNECTED,
                "a button gone cannot be pressed");
    ExpectEqual(ValueOf(display).result, CO_E_OBJNOTCONNECTED, "a display gone says so");
    CheckLiveSettingCleared(window.X(), log);
  }
  CoUninitialize();
  if (failures) {
    std::printf("%d FAILED\n", failures);
  } else {
    std::printf("PASS\n");
  }
  return failures ? 1 : 0;
}
