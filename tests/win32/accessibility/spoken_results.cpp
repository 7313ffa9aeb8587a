// Every result heard once: the events a screen reader hears the displays
// by, after each command pressed through the buttons' default actions.

#include <algorithm>

#include "checks.h"

namespace accessibility_test {
namespace {

// Windows' documented LiveSetting_Property_GUID, written out here apart
// from the program's, and the LiveSetting value Polite.
constexpr GUID kLiveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
// The X display's spoken result is its object's child 1.
constexpr LONG kSpokenChild = 1;

// A press, and what X shows after it.
struct Step {
  const char* press;
  const char* x;
};
struct SpokenCase {
  const char* what;
  std::vector<Step> steps;  // from a cleared calculator
};
const SpokenCase kSpokenCases[] = {
    {"7 ENTER 2 +", {{"digit 7", "7."}, {"enter", "7."}, {"digit 2", "2."}, {"add", "9."}}},
    {"1 divided by 0, then keys that do nothing",
     {{"digit 1", "1."},
      {"enter", "1."},
      {"digit 0", "0."},
      {"divide", "Over Flow"},
      {"digit 5", "Over Flow"},
      {"clear X", "0."}}},
    {"X kept by the memory and the stack",
     {{"digit 4", "4."},
      {"store X in memory", "4."},
      {"enter", "4."},
      {"exchange X and Y", "4."},
      {"clear X", "0."},
      {"recall memory", "4."}}},
};

std::vector<std::string> ShownTexts(const WindowUnderTest& window) {
  std::vector<std::string> texts;
  for (const DisplayRow& display : window.displays) texts.push_back(TextOf(display.window));
  return texts;
}

std::vector<HWND> DisplayWindows(const WindowUnderTest& window) {
  std::vector<HWND> windows;
  for (const DisplayRow& display : window.displays) windows.push_back(display.window);
  return windows;
}

// What one press made the screen readers hear.
void CheckStep(const WindowUnderTest& window, const EventLog& log, const Step& step,
               const std::vector<std::string>& before, const std::string& what) {
  const std::vector<std::string> after = ShownTexts(window);
  ExpectEqual(after.front(), std::string(step.x), what + ": X shows");
  const bool xChanged = before.front() != step.x;

  // Where the hook is given nothing, what the program raised stands in.
  const std::vector<Event>& events = log.HookWorks() ? log.Delivered() : log.Raised();
  const std::vector<HWND> displays = DisplayWindows(window);
  const std::vector<Event> heard =
      EventsOf(events, {EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED}, displays);

  for (std::size_t d = 0; d < displays.size(); ++d) {
    const std::string display = what + ": " + window.displays[d].name;
    std::vector<Event> changes;
    for (const Event& event : heard) {
      if (event.event == EVENT_OBJECT_VALUECHANGE && event.window == displays[d]) {
        changes.push_back(event);
      }
    }
    const bool changed = before[d] != after[d];
    ExpectEqual(changes.size(), std::size_t{changed ? 1U : 0U},
                display + (changed ? " changed: one value change" : " kept: no value change") +
                    " " + EventsText(changes));
    for (const Event& change : changes) {
      ExpectEqual(change.object, LONG{OBJID_CLIENT},
                  display + ": the value change is its object's");
      ExpectEqual(change.child, LONG{CHILDID_SELF}, display + ": ... itself");
      ExpectEqual(change.value.text, after[d],
                  display + ": the value read back from the event's object is the text shown");
    }
  }

  std::vector<Event> live;
  std::size_t liveAt = heard.size(), xValueChangeAt = heard.size();
  for (std::size_t i = 0; i < heard.size(); ++i) {
    if (heard[i].event == EVENT_OBJECT_LIVEREGIONCHANGED) {
      live.push_back(heard[i]);
      liveAt = i;
    }
    if (heard[i].event == EVENT_OBJECT_VALUECHANGE && heard[i].window == window.X()) {
      xValueChangeAt = std::min(xValueChangeAt, i);
    }
  }
  ExpectEqual(live.size(), std::size_t{xChanged ? 1U : 0U},
              what +
                  (xChanged ? ": the new X is spoken once" : ": an X that stayed is not spoken") +
                  " " + EventsText(live));
  if (live.size() != 1) return;
  const Event& spoken = live.front();
  Expect(
      spoken.window == window.X() && spoken.object == OBJID_CLIENT && spoken.child == kSpokenChild,
      what + ": the live region is X's spoken result");
  ExpectEqual(spoken.name.text, std::string(step.x),
              what + ": the live region read back says the new X");
  Expect(xValueChangeAt < liveAt, what + ": X's value changes before it is spoken");
}

}  // namespace

void CheckSpokenResults(const WindowUnderTest& window, EventLog& log) {
  Press(window.buttons, "clear all");
  log.Settle();
  Expect(log.HookWorks(), "the hook out of context is given the process's events");
  if (!log.HookWorks()) {
    Note("no event reached the hook here: the events the program raised are checked instead");
  }
  const std::vector<HWND> displays = DisplayWindows(window);
  for (const SpokenCase& row : kSpokenCases) {
    Press(window.buttons, "clear all");
    log.Settle();
    std::string sequence;
    for (const Step& step : row.steps) {
      sequence += (sequence.empty() ? "" : ", ") + std::string(step.press);
      const std::string what = std::string(row.what) + ", after " + sequence;
      const std::vector<std::string> before = ShownTexts(window);
      log.Clear();
      Expect(Press(window.buttons, step.press), what + ": pressed");
      log.Settle();
      CheckStep(window, log, step, before, what);
      if (log.HookWorks()) {
        // Every event the program raised reached the hook, in its order.
        const std::vector<DWORD> kinds = {EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED};
        ExpectEqual(EventsText(EventsOf(log.Delivered(), kinds, displays)),
                    EventsText(EventsOf(log.Raised(), kinds, displays)),
                    what + ": the hook heard what the program raised");
      }
    }
  }
}

void CheckLiveSetting(const WindowUnderTest& window, const EventLog& log) {
  std::vector<PropertySetting> set;
  for (const PropertySetting& setting : log.Properties()) {
    if (setting.type != VT_EMPTY) set.push_back(setting);
  }
  ExpectEqual(set.size(), std::size_t{1}, "one object is made a live region");
  if (set.size() != 1) return;
  const PropertySetting& live = set.front();
  Expect(live.window == window.X() && live.object == OBJID_CLIENT && live.child == kSpokenChild,
         "the live region is X's spoken result");
  Expect(IsEqualGUID(live.property, kLiveSettingProperty),
         "its property is UI Automation's LiveSetting");
  Expect(live.type == VT_I4 && live.value == kPolite, "its live setting is Polite");
  Note("IAccPropServices::SetHwndProp answered " + Hex(live.result) +
       (live.result == E_NOTIMPL ? " (not implemented on this platform)" : ""));
}

void CheckLiveSettingCleared(HWND x, const EventLog& log) {
  const PropertySetting* cleared = nullptr;
  for (const PropertySetting& setting : log.Properties()) {
    if (setting.type == VT_EMPTY && setting.window == x) cleared = &setting;
  }
  Expect(cleared && cleared->object == OBJID_CLIENT && cleared->child == kSpokenChild &&
             IsEqualGUID(cleared->property, kLiveSettingProperty),
         "the live setting is cleared when X's display goes");
}

}  // namespace accessibility_test
