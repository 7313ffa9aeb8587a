#pragma once

// The main window's key map as the design gives it, written out again here
// for every test that checks the window's keys: the character the window
// receives and the command it runs, named as design_commands.h names them.
// Every other character runs nothing.

#include <map>
#include <string>

namespace pelk::test {

inline const std::map<char16_t, std::string>& DesignKeys() {
  static const std::map<char16_t, std::string> keys = {
      {8, "CmdBackspace"},  {13, "CmdEnter"},      {27, "CmdClearX"},    {u'*', "CmdMultiply"},
      {u'+', "CmdAdd"},     {u'-', "CmdSubtract"}, {u'.', "CmdPoint"},   {u'/', "CmdDivide"},
      {u'0', "CmdDigit 0"}, {u'1', "CmdDigit 1"},  {u'2', "CmdDigit 2"}, {u'3', "CmdDigit 3"},
      {u'4', "CmdDigit 4"}, {u'5', "CmdDigit 5"},  {u'6', "CmdDigit 6"}, {u'7', "CmdDigit 7"},
      {u'8', "CmdDigit 8"}, {u'9', "CmdDigit 9"},
  };
  return keys;
}

}  // namespace pelk::test
