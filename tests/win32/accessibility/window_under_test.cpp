#include "window_under_test.h"

#include <fstream>
#include <sstream>

namespace accessibility_test {

std::vector<ButtonRow> ReadButtonTable(const char* path) {
  std::vector<ButtonRow> rows;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() != 9) continue;
    rows.push_back({fields[0], fields[8], std::stoi(fields[2]), std::stoi(fields[3]),
                    std::stoi(fields[4]), std::stoi(fields[5])});
  }
  return rows;
}

HWND ButtonSaying(const std::vector<Button>& buttons, const std::string& spoken) {
  for (const Button& button : buttons) {
    Object object = ObjectOf(button.window);
    if (object && NameOf(object).text == spoken) return button.window;
  }
  return nullptr;
}

bool Press(const std::vector<Button>& buttons, const std::string& spoken) {
  HWND button = ButtonSaying(buttons, spoken);
  if (!button) return false;
  Object object = ObjectOf(button);
  const bool done = SUCCEEDED(object->accDoDefaultAction(Self()));
  Pump();
  return done;
}

void Type(HWND main, const std::wstring& characters) {
  for (const wchar_t character : characters) SendMessageW(main, WM_CHAR, character, 1);
  Pump();
}

}  // namespace accessibility_test
