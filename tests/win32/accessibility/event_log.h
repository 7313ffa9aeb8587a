#pragma once

#include <string>
#include <vector>

#include "accessible_events.h"
#include "client.h"

namespace accessibility_test {

// One event: as the program raised it, or as the hook was given it, with
// what its object said of itself at that moment (for the events whose
// object a screen reader reads: values, names, live regions, alerts and
// dialogs).
struct Event {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
  Said name{S_FALSE, ""};
  Said value{S_FALSE, ""};
};
std::string EventText(const Event& event);
std::string EventName(DWORD event);

// A property the program set for UI Automation, with Windows' answer.
struct PropertySetting {
  HWND window;
  LONG object;
  LONG child;
  GUID property;
  VARTYPE type;  // VT_EMPTY: cleared
  LONG value;    // for VT_I4
  HRESULT result;
};

// Watches the program's events both ways: a WinEvent hook, out of context,
// for this process, called from this thread's message loop as a screen
// reader's is called from its own; and the program's own record of what
// it raised and set (pelk::win32::WatchAccessibleEvents), which shows what
// a platform failed to deliver. One at a time.
class EventLog final : public pelk::win32::AccessibleEventWatcher {
 public:
  EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog() override;

  // Pumps this thread's messages until every event raised so far has
  // reached the hook (a marker event raised now has come back); false when
  // none came within 10 s.
  bool Settle();
  void Clear();
  // Whether the hook has been given any event at all.
  bool HookWorks() const { return hookWorks_; }
  const std::vector<Event>& Delivered() const { return delivered_; }
  const std::vector<Event>& Raised() const { return raised_; }
  const std::vector<PropertySetting>& Properties() const { return properties_; }

  void EventRaised(DWORD event, HWND window, LONG object, LONG child) override;
  void PropertySet(HWND window, LONG object, LONG child, const GUID& property, const VARIANT& value,
                   HRESULT result) override;

 private:
  static void CALLBACK Hooked(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                              DWORD, DWORD);

  HWINEVENTHOOK hook_ = nullptr;
  HWND marker_ = nullptr;  // a hidden window of the test's, for the markers
  LONG lastMarker_ = 0;
  LONG markerSeen_ = 0;
  bool hookWorks_ = false;
  std::vector<Event> delivered_;
  std::vector<Event> raised_;
  std::vector<PropertySetting> properties_;
};

// The events of some kinds about some windows, in their order.
std::vector<Event> EventsOf(const std::vector<Event>& events, const std::vector<DWORD>& kinds,
                            const std::vector<HWND>& windows);
std::string EventsText(const std::vector<Event>& events);

}  // namespace accessibility_test
