#include "home_page.h"

#include <QDesktopServices>
#include <QUrl>

#include "build_config.h"

namespace pelk {

QString HomePageAddress() { return QStringLiteral(PELK_HOME_PAGE_ADDRESS); }

bool IsWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == u"http" || scheme == u"https";
}

void OpenWebAddress(const QString& address) {
  if (!IsWebAddress(address)) return;
  QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace pelk
