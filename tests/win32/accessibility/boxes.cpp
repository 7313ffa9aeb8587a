// The boxes a command or the menu opens, watched from a timer that runs
// in their own message loops, as a screen reader in another process sees
// them while the program waits in them.

#include <chrono>

#include "checks.h"

namespace accessibility_test {
namespace {

// What the error box showed and how the press went, seen from the timer.
struct ErrorBoxWatch {
  HWND main = nullptr;
  HWND x = nullptr;
  const EventLog* log = nullptr;
  // Set by CheckErrorBoxPress as soon as accDoDefaultAction comes back; the timer reads it to tell
  // whether the box is running inside that call or after it.
  bool pressReturned = false;
  bool seen = false;
  bool closed = false;
  bool closedBeforeReturn = false;
  std::string title, message, xShown;
  std::size_t eventsBefore = 0;  // delivered before the box was found
};
// A global because a timer callback gets no pointer of the caller's; CheckErrorBoxPress resets and
// fills it before setting the timer.
ErrorBoxWatch errorBox;

// Walks this thread's top-level windows and returns the first that is visible, owned by `owner`
// and of exactly this class, or null if there is none.
HWND BoxOwnedBy(HWND owner, const wchar_t* className) {
  struct Search {
    HWND owner;
    const wchar_t* className;
    HWND found;
  } search{owner, className, nullptr};
  // The lambda captures nothing, as it must to serve as a Windows callback, so the search travels
  // through the LPARAM. Returning FALSE ends the walk at the first match.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        // A box that exists but isn't shown yet doesn't match, so the watcher leaves it for a
        // later tick.
        if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == search->owner &&
            std::wstring(name) == search->className) {
          search->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The texts of a box's static controls, as their objects name them.
std::string StaticTextsOf(HWND box) {
  std::string texts;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    // Window class names ignore case, so the comparison does too.
    if (CompareStringOrdinal(name, -1, L"Static", -1, TRUE) != CSTR_EQUAL) continue;
    Object object = ObjectOf(child);
    const std::string text = object ? NameOf(object).text : "";
    // A static without a name, such as one that holds only an icon, adds nothing, not even a
    // separator; texts "a" and "b" give "a | b".
    if (!text.empty()) texts += (texts.empty() ? "" : " | ") + text;
  }
  return texts;
}

// Ticks every 20 ms in whichever loop dispatches WM_TIMER, the box's own included. Until the box
// is visible it returns and keeps the timer; then it reads the box once, stops the timer and
// dismisses the box, which ends the wait in CheckErrorBoxPress.
void CALLBACK WatchErrorBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = BoxOwnedBy(errorBox.main, L"#32770");
  if (!box || errorBox.seen) return;
  // Set ahead of the reads, so that a tick dispatched during them returns above.
  errorBox.seen = true;
  errorBox.eventsBefore = errorBox.log->Delivered().size();
  Object object = ObjectOf(box);
  errorBox.title = object ? NameOf(object).text : "(no object)";
  errorBox.message = StaticTextsOf(box);
  errorBox.xShown = TextOf(errorBox.x);
  // If the press hasn't returned while the box is up, the box's loop is running inside
  // accDoDefaultAction.
  errorBox.closedBeforeReturn = !errorBox.pressReturned;
  KillTimer(nullptr, timer);
  // OK, as Return would.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  // Means that OK has been posted, not that the box is gone: the box handles the message after
  // this callback returns.
  errorBox.closed = true;
}

// Runs this thread's messages until `done` or 10 s have passed.
template <typename Done>
void RunUntil(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Both conditions are checked only between pumps. A modal loop started by a dispatched message
  // keeps Pump from returning, so the deadline can't interrupt it; the watchers' posted OK does.
  while (!done() && std::chrono::steady_clock::now() < until) {
    // Sleeps until input arrives or 20 ms pass, so that the loop doesn't spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
}

struct VersionWatch {
  const pelk::win32::VersionDialog* dialog = nullptr;
  const EventLog* log = nullptr;
  bool seen = false;
  bool closed = false;
  std::string title, objectName, linkDescription;
  // RoleOf also answers -1 for a failure, so -1 never passes for a role that was read.
  long role = -1;
  std::size_t eventsBefore = 0;
};
VersionWatch version;

void CALLBACK WatchVersionDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = version.dialog->Handle();
  // The dialog is handed over before it opens, so it is its visibility that tells when it is
  // showing.
  if (!IsWindowVisible(dialog) || version.seen) return;
  version.seen = true;
  version.eventsBefore = version.log->Delivered().size();
  version.title = TextOf(dialog);
  Object object = ObjectOf(dialog);
  if (object) {
    version.role = RoleOf(object);
    version.objectName = NameOf(object).text;
  }
  Object link = ObjectOf(version.dialog->StaticText1);
  if (link) version.linkDescription = DescriptionOf(link).text;
  KillTimer(nullptr, timer);
  // Carries the button's handle, as the WM_COMMAND of a real click does.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(version.dialog->btnOk));
  version.closed = true;
}

}  // namespace

// Brings the calculator to the brink of the error, sets the watcher, presses the digit through its
// accessible object and pumps until the watcher has dismissed the box. The checks then compare
// what the watcher stored.
void CheckErrorBoxPress(const WindowUnderTest& window, EventLog& log) {
  // This phrase makes 1E153 and a failure of the last digit's command.
  Press(window.buttons, "clear all");
  Type(window.main, L"999999999999999\r.7+\r");
  Press(window.buttons, "recall last X");
  // Lets the events of the preparation arrive before they are dropped; otherwise they could be
  // counted among those of the press.
  log.Settle();
  log.Clear();
  errorBox = ErrorBoxWatch{};
  errorBox.main = window.main;
  errorBox.x = window.X();
  errorBox.log = &log;
  // Without a window, Windows picks the timer's id, and KillTimer needs the one returned here.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, WatchErrorBox);
  Object three = ObjectOf(ButtonSaying(window.buttons, "digit 3"));
  if (!three) return Expect(false, "no button says digit 3");
  const HRESULT pressed = three->accDoDefaultAction(Self());
  // Must come before any pumping here, so that a box opened by a posted message finds it true.
  errorBox.pressReturned = true;
  RunUntil([] { return errorBox.closed; });
  // Stops the timer when the wait ran out without a box; after a normal run it is already gone.
  KillTimer(nullptr, timer);
  log.Settle();

  ExpectEqual(Hex(pressed), Hex(S_OK), "digit 3's default action is taken");
  Expect(errorBox.seen, "the failing press opens the error box");
  Expect(!errorBox.closedBeforeReturn,
         "the default action returns before the error box is closed (it posts, not sends)");
  ExpectEqual(errorBox.title, std::string("Pelk"), "the error box's title is read");
  ExpectEqual(errorBox.message, std::string("不正な浮動小数点数演算命令."),
              "the error box's message is read");
  ExpectEqual(errorBox.xShown, std::string("1E153."), "X shows its new text under the box");
  // The list's size stands for "not found". A match at index 2 with 4 events before the box
  // passes; if the box was never seen, eventsBefore is 0 and no index passes.
  std::size_t spokenAt = log.Delivered().size();
  for (std::size_t i = 0; i < log.Delivered().size(); ++i) {
    const Event& event = log.Delivered()[i];
    if (event.event == EVENT_OBJECT_LIVEREGIONCHANGED && event.name.text == "1E153.") spokenAt = i;
  }
  Expect(spokenAt < errorBox.eventsBefore, "the new X is spoken before the error box opens");
  bool alert = false;
  for (const Event& event : log.Delivered()) alert = alert || event.event == EVENT_SYSTEM_ALERT;
  Note(std::string("the error box ") +
       (alert ? "raised EVENT_SYSTEM_ALERT" : "raised no EVENT_SYSTEM_ALERT on this platform"));
}

void CheckVersionDialogShown(const WindowUnderTest& window,
                             const pelk::win32::VersionDialog& dialog, EventLog& log) {
  log.Settle();
  log.Clear();
  version = VersionWatch{};
  version.dialog = &dialog;
  version.log = &log;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, WatchVersionDialog);
  // Posted, so the command runs inside RunUntil's pump with the timer already set. The zero high
  // word and zero LPARAM mark it as coming from a menu.
  PostMessageW(window.main, WM_COMMAND, MAKEWPARAM(pelk::win32::mnuFile2, 0), 0);
  // Also waits until the dialog is hidden, so that the event for its end can be in the log when it
  // is checked.
  RunUntil([] { return version.closed && !IsWindowVisible(version.dialog->Handle()); });
  KillTimer(nullptr, timer);
  log.Settle();

  Expect(version.seen, "the menu's item opens the version dialog");
  ExpectEqual(version.role, long{ROLE_SYSTEM_DIALOG}, "the version dialog is read as a dialog");
  Expect(!version.title.empty(), "the version dialog has a title");
  ExpectEqual(version.objectName, version.title, "the version dialog is named by its title");
  ExpectEqual(version.linkDescription, std::string("home page link"),
              "the home page link says what it is");
  // Without a working hook the list comes from Raised(). eventsBefore counts Delivered(), so the
  // position check at the end applies only when the hook works.
  const std::vector<Event>& events = log.HookWorks() ? log.Delivered() : log.Raised();
  const std::vector<Event> shown =
      EventsOf(events, {EVENT_SYSTEM_DIALOGSTART, EVENT_SYSTEM_DIALOGEND}, {dialog.Handle()});
  // Exactly two events in this order; a repeated start or a missing end fails.
  const bool startThenEnd = shown.size() == 2 && shown[0].event == EVENT_SYSTEM_DIALOGSTART &&
                            shown[1].event == EVENT_SYSTEM_DIALOGEND &&
                            shown[0].object == OBJID_WINDOW;
  Expect(startThenEnd, "the dialog's showing starts and ends once " + EventsText(shown));
  // Keeps the first start's index; the list's size means there was none.
  std::size_t startAt = events.size();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].event == EVENT_SYSTEM_DIALOGSTART) startAt = std::min(startAt, i);
  }
  if (log.HookWorks()) {
    Expect(startAt < version.eventsBefore, "the dialog is announced as it opens");
  }
}

}  // namespace accessibility_test
