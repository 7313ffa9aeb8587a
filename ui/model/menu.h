#pragma once

#include <span>
#include <string_view>

namespace pelk::model {

// What a menu item does.
enum class MenuAction { CopyX, ShowVersion, Exit };

// One item of the menu bar's one menu. The caption is UTF-8 with "&"
// before the access letter, as Windows menus write it.
struct MenuItem {
  std::string_view name;
  std::string_view caption;
  char accessLetter;  // upper case
  MenuAction action;
  bool enabled;  // false: drawn greyed, and never chosen
};

// The menu bar and its one top item, which only opens the menu.
struct MenuTitle {
  std::string_view name;
  std::string_view caption;
  char accessLetter;
};
inline constexpr std::string_view kMenuBarName = "MainMenu1";
inline constexpr MenuTitle kFileMenu{"mnuFile", "ﾌｧｲﾙ(&F)", 'F'};

// Where the menu is shown. A web page cannot end its program, so there the
// exit item is shown disabled.
enum class MenuHost { Desktop, WebPage };

// Its items from the top down, as the host shows them; they are numbered
// from the bottom up.
std::span<const MenuItem> FileMenuItems(MenuHost host = MenuHost::Desktop);

// The letter marked by "&" in a caption, upper case; 0 when none is.
char AccessLetterOf(std::string_view caption);

}  // namespace pelk::model
