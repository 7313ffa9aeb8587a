#include "application.h"

#include "app_icon.h"
#include "build_config.h"
#include "model/error_text.h"
#include "qt/colors.h"
#include "qt/fonts.h"
#include "vcl/style.h"

namespace pelk {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void PrepareApplication() { QGuiApplication::setDesktopSettingsAware(false); }

void SetUpApplication(QApplication& application) {
  application.setApplicationName(FromUtf8(model::kApplicationTitle));
  application.setApplicationVersion(QStringLiteral(PELK_VERSION_TEXT));
  QGuiApplication::setDesktopFileName(QStringLiteral(PELK_APP_ID));
  InstallFontSubstitutes();
  QApplication::setStyle(new TStyle);
  QApplication::setPalette(FixedPalette());
  QGuiApplication::setWindowIcon(AppIcon());
}

}  // namespace pelk
