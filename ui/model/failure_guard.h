#pragma once

#include <functional>
#include <string_view>

#include "shell.h"

namespace pelk::model {

// The application's default error box: the message with its closing "."
// rule, titled with the application title, shown by the shell.
void ShowErrorBox(TShell& shell, std::string_view message);

// The one safety net: runs a handler of either window; a failure that
// escapes it is shown in the error box and the program goes on. Every
// event a shell hands to the forms runs through it, so no failure ever
// reaches a toolkit's own code.
void RunGuarded(TShell& shell, const std::function<void()>& handler);

}  // namespace pelk::model
