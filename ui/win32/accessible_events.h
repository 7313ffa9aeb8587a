#pragma once

#include "win32.h"
// clang-format off
#include <oaidl.h>  // VARIANT, after win32.h, which chooses what windows.h declares
// clang-format on

namespace pelk::win32 {

// What the windows tell screen readers without being asked: an event for
// each change of an object (NotifyWinEvent), and UI Automation's live
// setting of an object (set through IAccPropServices, read by UI
// Automation's bridge to Active Accessibility, through which Narrator and
// NVDA read this program). Every event and property goes through here.

// Tells the screen readers that an object changed; `object` and `child`
// name it as WM_GETOBJECT and the object's children do.
void RaiseAccessibleEvent(DWORD event, HWND window, LONG object, LONG child);

// Makes an object a polite live region: a screen reader speaks what
// EVENT_OBJECT_LIVEREGIONCHANGED says of it once it has finished what it
// is saying. The mark stays until ClearLiveRegion.
void MakePoliteLiveRegion(HWND window, LONG object, LONG child);
void ClearLiveRegion(HWND window, LONG object, LONG child);

// A test's view of the above: it sees every event raised and every
// property set, with what Windows answered, also where the platform it
// runs on delivers or keeps nothing of them. None is watching by default.
class AccessibleEventWatcher {
 public:
  virtual ~AccessibleEventWatcher() = default;
  virtual void EventRaised(DWORD event, HWND window, LONG object, LONG child) = 0;
  // `value` is empty (VT_EMPTY) when the property was cleared.
  virtual void PropertySet(HWND window, LONG object, LONG child, const GUID& property,
                           const VARIANT& value, HRESULT result) = 0;
};
void WatchAccessibleEvents(AccessibleEventWatcher* watcher);

}  // namespace pelk::win32
