#include "event_log.h"

#include <algorithm>
#include <chrono>

namespace accessibility_test {
namespace {

// The test's own marker, from the range Windows leaves to others than
// itself.
constexpr DWORD kMarkerEvent = EVENT_OEM_DEFINED_START;

EventLog* current = nullptr;

bool IsRead(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_VALUECHANGE:
    case EVENT_OBJECT_NAMECHANGE:
    case EVENT_OBJECT_LIVEREGIONCHANGED:
    case EVENT_SYSTEM_ALERT:
    case EVENT_SYSTEM_DIALOGSTART:
    case EVENT_SYSTEM_DIALOGEND:
      return true;
    default:
      return false;
  }
}

// What a screen reader reads of the event's object when it arrives.
Event ReadBack(DWORD event, HWND window, LONG object, LONG child) {
  Event read{event, window, object, child};
  IAccessible* accessible = nullptr;
  VARIANT which;
  VariantInit(&which);
  if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                       static_cast<DWORD>(child), &accessible, &which))) {
    read.name = read.value = {E_FAIL, "(no object)"};
    return read;
  }
  BSTR text = nullptr;
  read.name.result = accessible->get_accName(which, &text);
  read.name.text = text ? Narrow(text) : "";
  SysFreeString(text);
  text = nullptr;
  read.value.result = accessible->get_accValue(which, &text);
  read.value.text = text ? Narrow(text) : "";
  SysFreeString(text);
  accessible->Release();
  VariantClear(&which);
  return read;
}

}  // namespace

std::string EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_VALUECHANGE:
      return "EVENT_OBJECT_VALUECHANGE";
    case EVENT_OBJECT_NAMECHANGE:
      return "EVENT_OBJECT_NAMECHANGE";
    case EVENT_OBJECT_LIVEREGIONCHANGED:
      return "EVENT_OBJECT_LIVEREGIONCHANGED";
    case EVENT_SYSTEM_ALERT:
      return "EVENT_SYSTEM_ALERT";
    case EVENT_SYSTEM_DIALOGSTART:
      return "EVENT_SYSTEM_DIALOGSTART";
    case EVENT_SYSTEM_DIALOGEND:
      return "EVENT_SYSTEM_DIALOGEND";
    default:
      return Hex(static_cast<long>(event));
  }
}

std::string EventText(const Event& event) {
  std::string text = EventName(event.event) + " of " + TextOf(event.window) + "(" +
                     Hex(reinterpret_cast<LONG_PTR>(event.window)) + ") object " +
                     std::to_string(event.object) + " child " + std::to_string(event.child);
  if (IsRead(event.event)) {
    text += " name '" + event.name.text + "' value '" + event.value.text + "'";
  }
  return text;
}

std::string EventsText(const std::vector<Event>& events) {
  std::string text = "[";
  for (const Event& event : events) text += (text.size() > 1 ? "; " : " ") + EventText(event);
  return text + " ]";
}

std::vector<Event> EventsOf(const std::vector<Event>& events, const std::vector<DWORD>& kinds,
                            const std::vector<HWND>& windows) {
  std::vector<Event> found;
  for (const Event& event : events) {
    if (std::find(kinds.begin(), kinds.end(), event.event) != kinds.end() &&
        std::find(windows.begin(), windows.end(), event.window) != windows.end()) {
      found.push_back(event);
    }
  }
  return found;
}

EventLog::EventLog() {
  current = this;
  marker_ = CreateWindowExW(0, L"STATIC", L"event marker", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Hooked, GetCurrentProcessId(), 0,
                          WINEVENT_OUTOFCONTEXT);
  pelk::win32::WatchAccessibleEvents(this);
}

EventLog::~EventLog() {
  pelk::win32::WatchAccessibleEvents(nullptr);
  if (hook_) UnhookWinEvent(hook_);
  if (marker_) DestroyWindow(marker_);
  current = nullptr;
}

void CALLBACK EventLog::Hooked(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                               DWORD, DWORD) {
  if (!current) return;
  current->hookWorks_ = true;
  if (event == kMarkerEvent && window == current->marker_) {
    current->markerSeen_ = std::max(current->markerSeen_, child);
    return;
  }
  if (IsRead(event)) current->delivered_.push_back(ReadBack(event, window, object, child));
}

void EventLog::EventRaised(DWORD event, HWND window, LONG object, LONG child) {
  raised_.push_back(IsRead(event) ? ReadBack(event, window, object, child)
                                  : Event{event, window, object, child});
}

void EventLog::PropertySet(HWND window, LONG object, LONG child, const GUID& property,
                           const VARIANT& value, HRESULT result) {
  properties_.push_back(
      {window, object, child, property, value.vt, value.vt == VT_I4 ? value.lVal : 0, result});
}

bool EventLog::Settle() {
  // A hook that was never called is not waited for again.
  if (!hookWorks_ && lastMarker_ > 0) {
    Pump();
    return false;
  }
  NotifyWinEvent(kMarkerEvent, marker_, OBJID_CLIENT, ++lastMarker_);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (markerSeen_ < lastMarker_ && std::chrono::steady_clock::now() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  return markerSeen_ >= lastMarker_;
}

void EventLog::Clear() {
  delivered_.clear();
  raised_.clear();
}

}  // namespace accessibility_test
