#include "application.h"

#include <exception>

#include "app_icon.h"
#include "build_config.h"
#include "colors.h"
#include "error_box.h"
#include "fonts.h"
#include "vcl/style.h"

namespace pelk {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    ShowErrorBox(QString::fromUtf8(failure.what()));
  } catch (...) {
    ShowErrorBox(QString());
  }
  return false;
}

void PrepareApplication() { QGuiApplication::setDesktopSettingsAware(false); }

void SetUpApplication(QApplication& application) {
  application.setApplicationName(QStringLiteral("Pelk"));
  application.setApplicationVersion(QStringLiteral(PELK_VERSION_TEXT));
  QGuiApplication::setDesktopFileName(QStringLiteral(PELK_APP_ID));
  InstallFontSubstitutes();
  QApplication::setStyle(new TStyle);
  QApplication::setPalette(FixedPalette());
  QGuiApplication::setWindowIcon(AppIcon());
}

}  // namespace pelk
