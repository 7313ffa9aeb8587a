#include "menu.h"

#include <array>

namespace pelk::model {
namespace {

constexpr MenuItem kDesktopItems[] = {
    {"mnuFile3", "クリップボードにコピー(&C)", 'C', MenuAction::CopyX, true},
    {"mnuFile2", "バージョン情報(&V)", 'V', MenuAction::ShowVersion, true},
    {"mnuFile1", "終了(&X)", 'X', MenuAction::Exit, true},
};

constexpr auto kWebPageItems = [] {
  auto items = std::to_array(kDesktopItems);
  for (MenuItem& item : items) item.enabled = item.action != MenuAction::Exit;
  return items;
}();

}  // namespace

std::span<const MenuItem> FileMenuItems(MenuHost host) {
  if (host == MenuHost::WebPage) return kWebPageItems;
  return kDesktopItems;
}

char AccessLetterOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char letter = caption[i + 1];
    if (letter == '&') {  // "&&" is a plain "&"
      ++i;
      continue;
    }
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  }
  return 0;
}

}  // namespace pelk::model
