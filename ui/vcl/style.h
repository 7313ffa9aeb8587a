#pragma once

#include <QProxyStyle>

namespace pelk {

// Qt's "windows" style, except that the menu bar's overflow button (never
// shown: the one menu always fits) gets no icon. Its standard icon would
// make the menu bar load several image plugins at start-up.
class TStyle : public QProxyStyle {
 public:
  TStyle();

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                     const QWidget* widget) const override;
};

}  // namespace pelk
