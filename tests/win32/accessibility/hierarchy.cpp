// How a screen reader walks from one object to the next: up to the
// parent, and across to the neighbours.

#include "checks.h"

namespace accessibility_test {
namespace {

Object ParentOf(const Object& object) {
  IDispatch* parent = nullptr;
  if (FAILED(object->get_accParent(&parent)) || !parent) return Object();
  VARIANT answer;
  VariantInit(&answer);
  answer.vt = VT_DISPATCH;
  answer.pdispVal = parent;
  return ObjectIn(answer);
}

// Where the object says a direction leads: a window, or none.
struct Neighbour {
  HRESULT result;
  VARTYPE type;
  HWND window;
};
Neighbour Navigate(const Object& object, long direction) {
  VARIANT end;
  VariantInit(&end);
  const HRESULT result = object->accNavigate(direction, Self(), &end);
  const VARTYPE type = end.vt;
  Object found = ObjectIn(end);
  return {result, type, WindowOf(found)};
}

std::string WindowName(HWND window) {
  return window ? TextOf(window) + " (" + Hex(reinterpret_cast<LONG_PTR>(window)) + ")" : "(none)";
}

}  // namespace

void CheckParentsAndNavigation(const WindowUnderTest& window) {
  std::vector<std::pair<HWND, std::string>> controls;
  for (const Button& button : window.buttons) controls.emplace_back(button.window, button.row.name);
  for (const DisplayRow& display : window.displays) {
    controls.emplace_back(display.window, std::string(display.name) + " display");
  }
  bool roleNoted = false;
  for (const auto& [control, name] : controls) {
    Object object = ObjectOf(control);
    if (!object) continue;
    Object parent = ParentOf(object);
    Expect(static_cast<bool>(parent), name + " has a parent");
    if (!parent) continue;
    ExpectEqual(WindowName(WindowOf(parent)), WindowName(control),
                name + "'s parent belongs to its own window");
    // Windows' object for the window, not one for its client area: it
    // answers as the one Windows gives for the window itself.
    Object windowObject = ObjectOf(control, OBJID_WINDOW);
    ExpectEqual(AnswersOf(parent), AnswersOf(windowObject),
                name + "'s parent answers as Windows' object for its window");
    Expect(RoleOf(parent) != ROLE_SYSTEM_CLIENT, name + "'s parent is no client area");
    if (RoleOf(windowObject) != -1) {
      ExpectEqual(RoleOf(parent), long{ROLE_SYSTEM_WINDOW}, name + "'s parent is a window");
    } else if (!roleNoted) {
      roleNoted = true;
      Note("Windows' object for a window answers no role here (" + AnswersOf(windowObject) +
           "); the parents are compared with it instead");
    }
  }

  // Next and previous lead from button to button in the design's order.
  for (std::size_t i = 0; i < window.buttons.size(); ++i) {
    const Button& button = window.buttons[i];
    Object object = ObjectOf(button.window);
    if (!object) continue;
    const Neighbour next = Navigate(object, NAVDIR_NEXT);
    if (i + 1 < window.buttons.size()) {
      ExpectEqual(WindowName(next.window), WindowName(window.buttons[i + 1].window),
                  button.row.name + ": next is " + window.buttons[i + 1].row.name);
    } else {
      Expect(next.result == S_FALSE && next.type == VT_EMPTY,
             button.row.name + ": the last button has no next");
    }
    if (i > 0) {
      const Neighbour previous = Navigate(object, NAVDIR_PREVIOUS);
      ExpectEqual(WindowName(previous.window), WindowName(window.buttons[i - 1].window),
                  button.row.name + ": previous is " + window.buttons[i - 1].row.name);
    }
    const Neighbour child = Navigate(object, NAVDIR_FIRSTCHILD);
    Expect(child.type == VT_EMPTY, button.row.name + " has no first child");
  }

  // X's display leads down to its spoken result, the others to nothing.
  for (const DisplayRow& display : window.displays) {
    Object object = ObjectOf(display.window);
    if (!object) continue;
    VARIANT end;
    VariantInit(&end);
    object->accNavigate(NAVDIR_FIRSTCHILD, Self(), &end);
    const bool spoken = display.window == window.X();
    Expect(spoken ? end.vt == VT_I4 && end.lVal == 1 : end.vt == VT_EMPTY,
           std::string(display.name) + " display's first child is " +
               (spoken ? "its spoken result, child 1" : "none"));
    VariantClear(&end);
  }
}

}  // namespace accessibility_test
