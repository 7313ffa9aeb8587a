#include "accessible_events.h"

// clang-format off
#include <ole2.h>
#include <oleacc.h>
// clang-format on

namespace pelk::win32 {
namespace {

// Windows' documented identifiers, written out here: MinGW-w64 declares no
// __uuidof for IAccPropServices, and no LiveSetting_Property_GUID.
// CLSID_AccPropServices and IID_IAccPropServices (oleacc):
constexpr GUID kAccPropServicesClass{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
// LiveSetting_Property_GUID, UI Automation's LiveSetting property as an
// annotation, and its value Polite of the LiveSetting enumeration.
constexpr GUID kLiveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kLivePolite = 1;

AccessibleEventWatcher* watcher = nullptr;

// The annotation service, or none where COM cannot make it.
IAccPropServices* PropertyServices() {
  void* services = nullptr;
  if (FAILED(CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                              kAccPropServicesInterface, &services))) {
    return nullptr;
  }
  return static_cast<IAccPropServices*>(services);
}

}  // namespace

void RaiseAccessibleEvent(DWORD event, HWND window, LONG object, LONG child) {
  if (watcher) watcher->EventRaised(event, window, object, child);
  NotifyWinEvent(event, window, object, child);
}

void MakePoliteLiveRegion(HWND window, LONG object, LONG child) {
  VARIANT polite;
  VariantInit(&polite);
  polite.vt = VT_I4;
  polite.lVal = kLivePolite;
  HRESULT result = E_NOINTERFACE;
  if (IAccPropServices* services = PropertyServices()) {
    result = services->SetHwndProp(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                   kLiveSettingProperty, polite);
    services->Release();
  }
  if (watcher) watcher->PropertySet(window, object, child, kLiveSettingProperty, polite, result);
}

void ClearLiveRegion(HWND window, LONG object, LONG child) {
  HRESULT result = E_NOINTERFACE;
  if (IAccPropServices* services = PropertyServices()) {
    result = services->ClearHwndProps(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                      &kLiveSettingProperty, 1);
    services->Release();
  }
  VARIANT none;
  VariantInit(&none);
  if (watcher) watcher->PropertySet(window, object, child, kLiveSettingProperty, none, result);
}

void WatchAccessibleEvents(AccessibleEventWatcher* newWatcher) { watcher = newWatcher; }

}  // namespace pelk::win32
