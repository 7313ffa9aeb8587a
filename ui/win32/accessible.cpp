#include "accessible.h"

// clang-format off
#include <ole2.h>
#include <oleacc.h>
#include <commctrl.h>
// clang-format on

#include <optional>
#include <string>
#include <utility>

#include "accessible_events.h"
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
constexpr Kind kDialog{ROLE_SYSTEM_DIALOG, 0, nullptr, 0, false};

// The one child of the display that speaks results: the result last
// spoken, a simple element of the display's object, and the live region.
// Screen readers speak the name of a live region that changed; the
// display's own name stays its letter.
constexpr LONG kSpokenChild = 1;
// Where that display keeps the text (a SpokenResult it owns).
constexpr wchar_t kSpokenProperty[] = L"PelkSpokenResult";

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

// What the display that speaks results said last; nothing before the
// first result, when the text it shows stands in for it.
struct SpokenResult {
  std::optional<std::wstring> said;
};
const SpokenResult* SpokenResultOf(HWND window) {
  return static_cast<const SpokenResult*>(GetPropW(window, kSpokenProperty));
}

// The next or previous visible window beside a control (GW_HWNDNEXT or
// GW_HWNDPREV), in the order the window made them.
HWND VisibleSibling(HWND window, UINT direction) {
  for (HWND sibling = GetWindow(window, direction); sibling;
       sibling = GetWindow(sibling, direction)) {
    if (IsWindowVisible(sibling)) return sibling;
  }
  return nullptr;
}

// A control's action can be taken only while its window takes input: not
// behind a modal box or dialog, as with the mouse.
bool TakesInput(HWND control) {
  return IsWindowEnabled(control) && IsWindowEnabled(GetAncestor(control, GA_ROOT));
}

class ControlObject final : public IAccessible {
 public:
  ControlObject(HWND window, const Kind& kind, std::wstring name,
                std::wstring description = std::wstring())
      : window_(window), kind_(kind), name_(std::move(name)), description_(std::move(description)) {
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

  // IAccessible: what this object and its spoken result say themselves.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    // The client area's parent is the object of the control's window.
    return StandardObject(window_, OBJID_WINDOW, parent);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    const Part part = PartOf(child);
    if (part == Part::None) return E_INVALIDARG;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (part == Part::Spoken) return Text(SpokenText(), name);
    if (name_.empty()) return S_FALSE;
    return Text(name_, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    const Part part = PartOf(child);
    if (part == Part::None) return E_INVALIDARG;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (part == Part::Spoken || !kind_.valueIsText) return DISP_E_MEMBERNOTFOUND;
    return Text(WindowText(window_), value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    if (!text) return E_POINTER;
    *text = nullptr;
    const Part part = PartOf(child);
    if (part == Part::None) return E_INVALIDARG;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (part == Part::Spoken) return S_FALSE;
    if (!description_.empty()) return Text(description_, text);
    return standard_ ? standard_->get_accDescription(child, text) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    role->vt = VT_EMPTY;
    const Part part = PartOf(child);
    if (part == Part::None) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = part == Part::Spoken ? ROLE_SYSTEM_STATICTEXT : kind_.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    state->vt = VT_EMPTY;
    const Part part = PartOf(child);
    if (part == Part::None) return E_INVALIDARG;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    LONG flags = part == Part::Spoken ? STATE_SYSTEM_READONLY : kind_.state;
    if (!IsWindowVisible(window_)) flags |= STATE_SYSTEM_INVISIBLE;
    if (part == Part::Self && kind_.action && !TakesInput(window_)) {
      flags |= STATE_SYSTEM_UNAVAILABLE;
    }
    state->vt = VT_I4;
    state->lVal = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    const Part part = PartOf(child);
    if (part == Part::None) return E_INVALIDARG;
    if (part == Part::Spoken || !kind_.action) return S_FALSE;
    return Text(kind_.action, action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    const Part part = PartOf(child);
    if (part == Part::None) return E_INVALIDARG;
    if (part == Part::Spoken || !kind_.action) return DISP_E_MEMBERNOTFOUND;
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
    if (PartOf(child) == Part::None) return E_INVALIDARG;
    // The spoken result fills its display.
    RECT rect;
    if (!GetWindowRect(window_, &rect)) return CO_E_OBJNOTCONNECTED;
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    if (SpokenResultOf(window_)) {
      *count = 1;
      return S_OK;
    }
    return standard_ ? standard_->get_accChildCount(count) : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (PartOf(child) == Part::Spoken) return S_FALSE;  // a simple element
    return standard_ ? standard_->get_accChild(child, object) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    const Part part = PartOf(start);
    if (part == Part::None) return E_INVALIDARG;
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (part == Part::Spoken) return S_FALSE;  // an only child
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
      case NAVDIR_LASTCHILD:
        if (!SpokenResultOf(window_)) return S_FALSE;
        end->vt = VT_I4;
        end->lVal = kSpokenChild;
        return S_OK;
      case NAVDIR_NEXT:
      case NAVDIR_PREVIOUS: {
        // The control beside this one in the window, as its window's object
        // would find it.
        HWND sibling =
            VisibleSibling(window_, direction == NAVDIR_NEXT ? GW_HWNDNEXT : GW_HWNDPREV);
        if (!sibling) return S_FALSE;
        IDispatch* object = nullptr;
        const HRESULT result = StandardObject(sibling, OBJID_WINDOW, &object);
        if (FAILED(result)) return result;
        end->vt = VT_DISPATCH;
        end->pdispVal = object;
        return S_OK;
      }
      default:
        return standard_ ? standard_->accNavigate(direction, start, end) : S_FALSE;
    }
  }

  // IAccessible: the rest, as Windows' standard object for the client area
  // says it (no focus, no shortcut).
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
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    hit->vt = VT_EMPTY;
    return standard_ ? standard_->accHitTest(x, y, hit) : S_FALSE;
  }
  // Names and values are the program's to set.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // What a child id names: this object, the X display's spoken result, or
  // nothing of this object.
  enum class Part { Self, Spoken, None };
  Part PartOf(const VARIANT& child) const {
    if (child.vt != VT_I4) return Part::None;
    if (child.lVal == CHILDID_SELF) return Part::Self;
    if (child.lVal == kSpokenChild && SpokenResultOf(window_)) return Part::Spoken;
    return Part::None;
  }

  std::wstring SpokenText() const {
    const SpokenResult* spoken = SpokenResultOf(window_);
    return spoken && spoken->said ? *spoken->said : WindowText(window_);
  }

  // Windows' own object for a window or its client area, as IDispatch.
  static HRESULT StandardObject(HWND window, LONG id, IDispatch** object) {
    void* standard = nullptr;
    const HRESULT result = CreateStdAccessibleObject(window, id, __uuidof(IDispatch), &standard);
    if (SUCCEEDED(result)) *object = static_cast<IDispatch*>(standard);
    return result;
  }
  ~ControlObject() {
    if (standard_) standard_->Release();
  }

  HWND window_;
  const Kind& kind_;
  std::wstring name_;
  std::wstring description_;  // none: Windows' standard object's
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

constexpr UINT_PTR kDisplaySubclass = 1;

LRESULT CALLBACK DisplayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
  switch (message) {
    case WM_GETOBJECT:
      if (AsksForClient(lParam)) {
        // Its words are the model's: its name, what it holds, and its text.
        const auto* panel = reinterpret_cast<const model::DisplayPanel*>(data);
        const model::DisplaySpeech speech = model::SpeechOf(panel->display);
        return Answer(wParam, new ControlObject(window, kDisplay, Wide(speech.name.text),
                                                Wide(speech.description.text)));
      }
      break;
    case WM_NCDESTROY:
      if (auto* spoken = static_cast<SpokenResult*>(RemovePropW(window, kSpokenProperty))) {
        ClearLiveRegion(window, OBJID_CLIENT, kSpokenChild);
        delete spoken;
      }
      RemoveWindowSubclass(window, DisplayProc, kDisplaySubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

LRESULT AnswerSpeedButtonObject(HWND button, const std::wstring& name, WPARAM wParam,
                                LPARAM lParam) {
  if (!AsksForClient(lParam)) return DefWindowProcW(button, WM_GETOBJECT, wParam, lParam);
  return Answer(wParam, new ControlObject(button, kButton, name));
}

LRESULT AnswerLinkObject(HWND link, WPARAM wParam, LPARAM lParam) {
  if (!AsksForClient(lParam)) return DefWindowProcW(link, WM_GETOBJECT, wParam, lParam);
  return Answer(
      wParam, new ControlObject(link, kLink, WindowText(link), Wide(model::kLinkDescription.text)));
}

LRESULT AnswerPictureObject(HWND picture, WPARAM wParam, LPARAM lParam) {
  if (!AsksForClient(lParam)) return DefWindowProcW(picture, WM_GETOBJECT, wParam, lParam);
  return Answer(wParam, new ControlObject(picture, kPicture, std::wstring()));
}

LRESULT AnswerDialogObject(HWND dialog, WPARAM wParam, LPARAM lParam) {
  if (!AsksForClient(lParam)) return DefWindowProcW(dialog, WM_GETOBJECT, wParam, lParam);
  return Answer(wParam, new ControlObject(dialog, kDialog, WindowText(dialog)));
}

void MakeDisplayAccessible(HWND display, const model::DisplayPanel& panel) {
  SetWindowSubclass(display, DisplayProc, kDisplaySubclass, reinterpret_cast<DWORD_PTR>(&panel));
}

void ShowDisplayText(HWND display, std::string_view text) {
  const std::wstring shown = Wide(text);
  if (shown == WindowText(display)) return;
  SetWindowTextW(display, shown.c_str());
  RaiseAccessibleEvent(EVENT_OBJECT_VALUECHANGE, display, OBJID_CLIENT, CHILDID_SELF);
}

void SpeakResultsOn(HWND display) {
  if (SpokenResultOf(display)) return;
  SetPropW(display, kSpokenProperty, new SpokenResult{});
  MakePoliteLiveRegion(display, OBJID_CLIENT, kSpokenChild);
}

void SpeakResult(HWND display, std::string_view text) {
  auto* spoken = static_cast<SpokenResult*>(GetPropW(display, kSpokenProperty));
  if (!spoken) return;
  spoken->said = Wide(text);
  RaiseAccessibleEvent(EVENT_OBJECT_LIVEREGIONCHANGED, display, OBJID_CLIENT, kSpokenChild);
}

}  // namespace pelk::win32
