#pragma once

// The 45 buttons as tests/data/buttons.tsv writes them from the design,
// for every test that checks the window's buttons.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelk::test {

struct DesignButton {
  std::string name;
  std::string caption;  // UTF-8
  int left, top, width, height;
  std::string colour;   // "teal", "navy" or "maroon"
  std::string handler;  // "btnNumericClick" or "btnClick"
  std::string command;  // "CmdAdd", or "CmdDigit 7" for a digit
};

inline std::vector<DesignButton> ReadButtonTable(const std::string& path = PELK_BUTTON_TABLE) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<DesignButton> buttons;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    DesignButton button;
    std::string left, top, width, height;
    for (std::string* field : {&button.name, &button.caption, &left, &top, &width, &height,
                               &button.colour, &button.handler, &button.command}) {
      if (!std::getline(fields, *field, '\t')) throw std::runtime_error("short row: " + line);
    }
    button.left = std::stoi(left);
    button.top = std::stoi(top);
    button.width = std::stoi(width);
    button.height = std::stoi(height);
    buttons.push_back(button);
  }
  return buttons;
}

}  // namespace pelk::test
