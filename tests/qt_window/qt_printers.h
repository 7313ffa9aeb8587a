#pragma once

// How GoogleTest prints the Qt values the widget tests compare, so that a
// failure shows them as text rather than as bytes. (Qt's types live in the
// global namespace, where GoogleTest looks for PrintTo.)

#include <QColor>
#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QSize& size, std::ostream* os) {
  *os << size.width() << "x" << size.height();
}

inline void PrintTo(const QPoint& point, std::ostream* os) {
  *os << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(const QRect& rect, std::ostream* os) {
  *os << "(" << rect.x() << ", " << rect.y() << ") " << rect.width() << "x" << rect.height();
}

inline void PrintTo(const QColor& colour, std::ostream* os) {
  *os << colour.name(QColor::HexArgb).toStdString();
}

inline void PrintTo(const QUrl& url, std::ostream* os) { PrintTo(url.toString(), os); }

template <typename Enum>
void PrintTo(const QFlags<Enum>& flags, std::ostream* os) {
  *os << "0x" << std::hex << flags.toInt() << std::dec;
}
