#pragma once

// What the accessibility test uses to read the windows as a screen reader
// does through Active Accessibility, and to report what it found.

// clang-format off
#include "win32.h"
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include <sstream>
#include <string>

namespace accessibility_test {

// The test's verdicts: each prints a line, and a failure counts.
extern int failures;
void Expect(bool ok, const std::string& what);
template <typename T>
void ExpectEqual(const T& actual, const T& expected, const std::string& what) {
  if (actual == expected) return Expect(true, what);
  std::stringstream text;
  text << what << ": got " << actual << ", expected " << expected;
  Expect(false, text.str());
}
// A measurement about the platform, which passes or fails nothing.
void Note(const std::string& what);

std::string Narrow(const std::wstring& text);
std::wstring Wide(const std::string& text);  // ASCII only
std::string Hex(long value);

// Handles every message waiting for this thread.
void Pump();

// An accessible object, released when it goes.
class Object {
 public:
  explicit Object(IAccessible* object = nullptr) : object_(object) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  Object(Object&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  ~Object() {
    if (object_) object_->Release();
  }
  IAccessible* operator->() const { return object_; }
  IAccessible* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  IAccessible* object_;
};

// What a client gets for a window's client area (or another part): Windows
// sends the window WM_GETOBJECT and hands over the object named in its
// answer.
Object ObjectOf(HWND window, LONG id = OBJID_CLIENT);
// The object in a VARIANT that an object answered (VT_DISPATCH), or none.
Object ObjectIn(VARIANT& answer);
// The window an object belongs to, as Windows finds it.
HWND WindowOf(const Object& object);

VARIANT Self();
VARIANT Child(LONG id);

// A text property: its result and text ("" for none).
struct Said {
  HRESULT result;
  std::string text;
};
Said NameOf(const Object& object, LONG child = CHILDID_SELF);
Said ValueOf(const Object& object, LONG child = CHILDID_SELF);
Said DescriptionOf(const Object& object, LONG child = CHILDID_SELF);
Said DefaultActionOf(const Object& object);
long RoleOf(const Object& object, LONG child = CHILDID_SELF);
long StateOf(const Object& object, LONG child = CHILDID_SELF);
std::string LocationOf(const Object& object, LONG child = CHILDID_SELF);
// How an object answers for its role, name, children and place, whatever
// each answer is (the results too): two objects that answer alike.
std::string AnswersOf(const Object& object);

std::string RectText(const RECT& rect);
std::string WindowRectOf(HWND window);
std::string TextOf(HWND window);

}  // namespace accessibility_test
