#include "failure_guard.h"

#include "command_run.h"
#include "error_text.h"

namespace pelk::model {

void ShowErrorBox(TShell& shell, std::string_view message) {
  shell.ShowErrorBox(kApplicationTitle, ErrorBoxText(message));
}

void RunGuarded(TShell& shell, const std::function<void()>& handler) {
  if (const std::optional<std::string> failure = FailureOf(handler)) ShowErrorBox(shell, *failure);
}

}  // namespace pelk::model
