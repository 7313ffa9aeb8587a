#include "typed_characters.h"

namespace pelk {
namespace {

QChar ControlCharacter(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(key - Qt::Key_A + 1);
  switch (key) {
    case Qt::Key_BracketLeft:
      return QChar(27);
    case Qt::Key_Backslash:
      return QChar(28);
    case Qt::Key_BracketRight:
      return QChar(29);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(10);
    case Qt::Key_Backspace:
      return QChar(127);
    default:
      return QChar();
  }
}

}  // namespace

QString TypedCharacters(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return QString();
  if (modifiers & Qt::ControlModifier) {
    const QChar control = ControlCharacter(key);
    return control.isNull() ? QString() : QString(control);
  }
  return text;
}

}  // namespace pelk
