/*
 * Answers icon lookups for both toolbar extension buttons with a null icon and passes the rest to
 * the wrapped style.
 */
#include "style.h"

#include <QStyleFactory>

namespace pelk {

// QProxyStyle takes ownership of the created style.
TStyle::TStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("windows"))) {}

QIcon TStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                           const QWidget* widget) const {
  if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
      standardIcon == SP_ToolBarVerticalExtensionButton) {
    return QIcon();
  }
  return QProxyStyle::standardIcon(standardIcon, option, widget);
}

}  // namespace pelk
