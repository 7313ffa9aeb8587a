#pragma once

#include <QApplication>

namespace pelk {

// The application object. Every event the windows hand to the window model
// runs through the model's one safety net, so this needs none of its own.
class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
};

// Must run before the application object exists: keeps Qt from loading the
// desktop's platform theme, which costs start-up time and would recolour
// the fixed palette.
void PrepareApplication();

// Title, style, palette, fonts and icon, the same for the program and its
// tests. Runs after the application object exists, before any window.
void SetUpApplication(QApplication& application);

}  // namespace pelk
