/*
 * Reads windows through Active Accessibility and turns the answers into plain strings and numbers
 * that a test can compare and print. ObjectOf and ObjectIn yield an owning Object, which may be
 * empty; the property readers call through it and, apart from AnswersOf and WindowOf, need one
 * that isn't. Texts come back as UTF-8 along with their HRESULT, so a failure can be told from an
 * empty text. Expect keeps the shared count of failures, and Pump runs the thread's messages while
 * a check waits.
 */
#include "client.h"

#include <cstdio>

namespace accessibility_test {

int failures = 0;

void Expect(bool ok, const std::string& what) {
  if (!ok) ++failures;
  std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
}

void Note(const std::string& what) { std::printf("note: %s\n", what.c_str()); }

// Asks for the size first, then converts. The explicit lengths leave out the terminator, so the
// string holds just the text: one "é" gives 2 bytes, and an empty text gives size 0 and an empty
// string.
std::string Narrow(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string Hex(long value) {
  char text[16];
  // The cast shows a failing HRESULT, which is negative, by its bits: E_FAIL prints as 0x80004005.
  std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
  return text;
}

// Returns once the queue is empty and doesn't wait for more. Timers without a window are served
// here too, since DispatchMessageW calls their callbacks. A dispatched message may run a modal
// loop, and then this returns only after that loop ends.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// (__uuidof, as in the program: liboleacc.a's IID_IAccessible is a stub.)
Object ObjectOf(HWND window, LONG id) {
  void* object = nullptr;
  // Object ids such as OBJID_CLIENT are negative; the cast to DWORD keeps their bits.
  const HRESULT result =
      AccessibleObjectFromWindow(window, static_cast<DWORD>(id), __uuidof(IAccessible), &object);
  if (FAILED(result)) std::printf("  no object: %s\n", Hex(result).c_str());
  // The Object takes over the reference received here and releases it. A failure gives an empty
  // Object, which callers test before use.
  return Object(SUCCEEDED(result) ? static_cast<IAccessible*>(object) : nullptr);
}

// Uses up the VARIANT: QueryInterface adds a reference of its own, so the object outlives the
// clearing of `answer`. An answer of another type, such as a child id in VT_I4, gives an empty
// Object.
Object ObjectIn(VARIANT& answer) {
  IAccessible* object = nullptr;
  if (answer.vt == VT_DISPATCH && answer.pdispVal) {
    void* found = nullptr;
    if (SUCCEEDED(answer.pdispVal->QueryInterface(__uuidof(IAccessible), &found))) {
      object = static_cast<IAccessible*>(found);
    }
  }
  VariantClear(&answer);
  return Object(object);
}

HWND WindowOf(const Object& object) {
  HWND window = nullptr;
  if (!object || FAILED(WindowFromAccessibleObject(object.get(), &window))) return nullptr;
  return window;
}

VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

VARIANT Self() { return Child(CHILDID_SELF); }

namespace {

// Takes ownership of the BSTR, copying it before freeing it. A null text becomes "", and
// SysFreeString accepts null.
Said Take(HRESULT result, BSTR text) {
  Said said{result, text ? Narrow(text) : std::string()};
  SysFreeString(text);
  return said;
}

}  // namespace

Said NameOf(const Object& object, LONG child) {
  BSTR text = nullptr;
  const HRESULT result = object->get_accName(Child(child), &text);
  return Take(result, text);
}

Said ValueOf(const Object& object, LONG child) {
  BSTR text = nullptr;
  const HRESULT result = object->get_accValue(Child(child), &text);
  return Take(result, text);
}

Said DescriptionOf(const Object& object, LONG child) {
  BSTR text = nullptr;
  const HRESULT result = object->get_accDescription(Child(child), &text);
  return Take(result, text);
}

Said DefaultActionOf(const Object& object) {
  BSTR text = nullptr;
  const HRESULT result = object->get_accDefaultAction(Self(), &text);
  return Take(result, text);
}

// Gives -1 when the call fails or the role isn't a number, as when an object answers with a
// string.
long RoleOf(const Object& object, LONG child) {
  VARIANT role;
  VariantInit(&role);
  return SUCCEEDED(object->get_accRole(Child(child), &role)) && role.vt == VT_I4 ? role.lVal : -1;
}

// Gives -1 for no usable answer, because 0 is a valid state: no flags set.
long StateOf(const Object& object, LONG child) {
  VARIANT state;
  VariantInit(&state);
  return SUCCEEDED(object->get_accState(Child(child), &state)) && state.vt == VT_I4 ? state.lVal
                                                                                    : -1;
}

std::string LocationOf(const Object& object, LONG child) {
  LONG left, top, width, height;
  if (FAILED(object->accLocation(&left, &top, &width, &height, Child(child)))) return "(none)";
  return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" +
         std::to_string(height);
}

// Puts each call's result before its value and leaves the value out if the call failed, so that
// two objects failing differently also differ in text. A button might give "role 0x0 43, name 0x0
// 'OK', children 0x0 0, place 0x0 10,20 100x50".
std::string AnswersOf(const Object& object) {
  if (!object) return "(no object)";
  VARIANT role;
  VariantInit(&role);
  const HRESULT roleResult = object->get_accRole(Self(), &role);
  const Said name = NameOf(object);
  LONG children = -1;
  const HRESULT childResult = object->get_accChildCount(&children);
  LONG left = 0, top = 0, width = 0, height = 0;
  const HRESULT placeResult = object->accLocation(&left, &top, &width, &height, Self());
  std::string answers = "role " + Hex(roleResult);
  if (SUCCEEDED(roleResult) && role.vt == VT_I4) answers += " " + std::to_string(role.lVal);
  answers += ", name " + Hex(name.result) + " '" + name.text + "', children " + Hex(childResult);
  if (SUCCEEDED(childResult)) answers += " " + std::to_string(children);
  answers += ", place " + Hex(placeResult);
  if (SUCCEEDED(placeResult)) {
    answers += " " + std::to_string(left) + "," + std::to_string(top) + " " +
               std::to_string(width) + "x" + std::to_string(height);
  }
  // A role answered as a string holds memory that is freed here.
  VariantClear(&role);
  return answers;
}

// Writes the position and size in LocationOf's format, so the two compare as strings: edges 10,
// 20, 110, 70 give "10,20 100x50".
std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
         std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

std::string WindowRectOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return RectText(rect);
}

// Text beyond 255 characters is cut off; the zeroed buffer gives "" if nothing could be read.
std::string TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return Narrow(text);
}

}  // namespace accessibility_test
