#include "accessible.h"

// clang-format off
#include <ole2.h>
#include <oleacc.h>
#include <commctrl.h>
// clang-format on

#include <string>
#include <utility>

#include "model/spoken.h"
#include "text.h"

namespace pelk::win32 {
namespace {

// Interfaces are named by __uuidof: MinGW-w64's liboleacc.a also exports
// IID_IAccessible, as a code stub that the linker may take for the GUID.

// What a control's object says besides its name; the rest comes from
// Windows' standard object for the same client area.
struct Kind {
  LONG role;
  LONG state;             // besides invisible and unavailable
  const wchar_t* action;  // the default action, or none
  WORD notification;      // what the action sends the parent, as a click does
  bool valueIsText;       // its value is the text it shows
};
constexpr Kind kButton{ROLE_SYSTEM_PUSHBUTTON, 0, L"Press", BN_CLICKED, false};
constexpr Kind kDisplay{ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, nullptr, 0, true};
constexpr Kind kLink{ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED, L"Jump", STN_CLICKED, false};
constexpr Kind kPicture{ROLE_SYSTEM_GRAPHIC, STATE_SYSTEM_READONLY, nullptr, 0, false};

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT Text(const std::wstring& text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

// A control's action can be taken only while its window takes input: not
// behind a modal box or dialog, as with the mouse.
bool TakesInput(HWND control) {
  return IsWindowEnabled(control) && IsWindowEnabled(GetAncestor(control, GA_ROOT));
}

class ControlObject final : public IAccessible {
 public:
  ControlObject(HWND window, const Kind& kind, std::wstring name)
      : window_(window), kind_(kind), name_(std::move(name)) {
    void* standard = nullptr;
    if (SUCCEEDED(
            CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), &standard))) {
      standard_ = static_cast<IAccessible*>(standard);
    }
  }
  ControlObject(const ControlObject&) = delete;
  ControlObject& operator=(const ControlObject&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
        IsEqualIID(riid, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: clients of these objects call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible: what this object says itself.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    // The client area's parent is the object of the control's window.
    void* object = nullptr;
    const HRESULT result =
        CreateStdAccessibleObject(window_, OBJID_WINDOW, __uuidof(IDispatch), &object);
    if (FAILED(result)) return result;
    *parent = static_cast<IDispatch*>(object);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (!IsSelf(child)) return E_INVALIDARG;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (name_.empty()) return S_FALSE;
    return Text(name_, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (!IsSelf(child)) return E_INVALIDARG;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (!kind_.valueIsText) return DISP_E_MEMBERNOTFOUND;
    return Text(WindowText(window_), value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    role->vt = VT_EMPTY;
    if (!IsSelf(child)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = kind_.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    state->vt = VT_EMPTY;
    if (!IsSelf(child)) return E_INVALIDARG;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    LONG flags = kind_.state;
    if (!IsWindowVisible(window_)) flags |= STATE_SYSTEM_INVISIBLE;
    if (kind_.action && !TakesInput(window_)) flags |= STATE_SYSTEM_UNAVAILABLE;
    state->vt = VT_I4;
    state->lVal = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    if (!IsSelf(child)) return E_INVALIDARG;
    if (!kind_.action) return S_FALSE;
    return Text(kind_.action, action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child)) return E_INVALIDARG;
    if (!kind_.action) return DISP_E_MEMBERNOTFOUND;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (!TakesInput(window_)) return E_FAIL;
    // The parent gets what a click sends, posted: the command may open a
    // box, and the caller must not wait for it to close.
    const BOOL posted =
        PostMessageW(GetParent(window_), WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window_)), kind_.notification),
                     reinterpret_cast<LPARAM>(window_));
    return posted ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    if (!IsSelf(child)) return E_INVALIDARG;
    RECT rect;
    if (!GetWindowRect(window_, &rect)) return CO_E_OBJNOTCONNECTED;
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
  }

  // IAccessible: the rest, as Windows' standard object for the client area
  // says it (no children, no focus, no shortcut).
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return standard_ ? standard_->get_accChildCount(count) : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    return standard_ ? standard_->get_accChild(child, object) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    if (!text) return E_POINTER;
    *text = nullptr;
    return standard_ ? standard_->get_accDescription(child, text) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
    if (!text) return E_POINTER;
    *text = nullptr;
    return standard_ ? standard_->get_accHelp(child, text) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    if (!file || !topic) return E_POINTER;
    *file = nullptr;
    *topic = 0;
    return standard_ ? standard_->get_accHelpTopic(file, child, topic) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
    if (!text) return E_POINTER;
    *text = nullptr;
    return standard_ ? standard_->get_accKeyboardShortcut(child, text) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    focus->vt = VT_EMPTY;
    return standard_ ? standard_->get_accFocus(focus) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    selection->vt = VT_EMPTY;
    return standard_ ? standard_->get_accSelection(selection) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_ ? standard_->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    end->vt = VT_EMPTY;
    return standard_ ? standard_->accNavigate(direction, start, end) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    hit->vt = VT_EMPTY;
    return standard_ ? standard_->accHitTest(x, y, hit) : S_FALSE;
  }
  // Names and values are the program's to set.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~ControlObject() {
    if (standard_) standard_->Release();
  }

  HWND window_;
  const Kind& kind_;
  std::wstring name_;
  IAccessible* standard_ = nullptr;
  LONG references_ = 1;
};

bool AsksForClient(LPARAM lParam) {
  return static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT);
}

// Hands a new object to the caller of WM_GETOBJECT, which then holds the
// only reference.
LRESULT Answer(WPARAM wParam, ControlObject* object) {
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
  object->Release();
  return result;
}

std::wstring AccessibleNameOf(HWND button) {
  const std::wstring name = WindowText(button);
  for (const model::ButtonDefinition& definition : model::MainButtons()) {
    if (Wide(definition.name) == name) return Wide(definition.accessibleName);
  }
  return name;
}

constexpr UINT_PTR kDisplaySubclass = 1;

LRESULT CALLBACK DisplayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
  switch (message) {
    case WM_GETOBJECT:
      if (AsksForClient(lParam)) {
        const auto* panel = reinterpret_cast<const model::DisplayPanel*>(data);
        return Answer(wParam,
                      new ControlObject(window, kDisplay,
                                        Wide(model::SpeechOf(panel->display).description.text)));
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, DisplayProc, kDisplaySubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

LRESULT AnswerSpeedButtonObject(HWND button, WPARAM wParam, LPARAM lParam) {
  if (!AsksForClient(lParam)) return DefWindowProcW(button, WM_GETOBJECT, wParam, lParam);
  return Answer(wParam, new ControlObject(button, kButton, AccessibleNameOf(button)));
}

LRESULT AnswerLinkObject(HWND link, WPARAM wParam, LPARAM lParam) {
  if (!AsksForClient(lParam)) return DefWindowProcW(link, WM_GETOBJECT, wParam, lParam);
  return Answer(wParam, new ControlObject(link, kLink, WindowText(link)));
}

LRESULT AnswerPictureObject(HWND picture, WPARAM wParam, LPARAM lParam) {
  if (!AsksForClient(lParam)) return DefWindowProcW(picture, WM_GETOBJECT, wParam, lParam);
  return Answer(wParam, new ControlObject(picture, kPicture, std::wstring()));
}

void MakeDisplayAccessible(HWND display, const model::DisplayPanel& panel) {
  SetWindowSubclass(display, DisplayProc, kDisplaySubclass, reinterpret_cast<DWORD_PTR>(&panel));
}

}  // namespace pelk::win32
