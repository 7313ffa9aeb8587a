#include "window_events.h"

namespace pelk::fuzz {
namespace {

// One UTF-16 code unit: a byte below 0xFF stands for itself; 0xFF is
// followed by the unit's two bytes, high first, so that the whole basic
// plane, surrogates included, can be typed.
char16_t ReadUnit(ByteReader& input) {
  const std::uint8_t first = input.Next();
  if (first != 0xFF) return first;
  const unsigned high = input.Next();
  return static_cast<char16_t>(high << 8 | input.Next());
}

// Up to `limit` code units, their number first.
std::u16string ReadText(ByteReader& input, unsigned limit) {
  std::u16string text;
  const unsigned count = input.Next() % (limit + 1);
  for (unsigned i = 0; i < count; ++i) text += ReadUnit(input);
  return text;
}

WindowEvent Typed(std::u16string text) {
  WindowEvent event;
  event.kind = EventKind::Characters;
  event.text = std::move(text);
  return event;
}

}  // namespace

WindowEvent DecodeEvent(ByteReader& input, std::size_t buttonCount) {
  const std::uint8_t tag = input.Next();
  if (tag < 0x7F) return Typed(std::u16string(1, tag));
  WindowEvent event;
  switch (tag) {
    case 0x7F:  // one unit of the whole plane
      return Typed(std::u16string(1, ReadUnit(input)));
    case 0xB0:
    case 0xB1:
    case 0xB2:
      event.kind = EventKind::Menu;
      event.action = tag == 0xB0   ? model::MenuAction::CopyX
                     : tag == 0xB1 ? model::MenuAction::ShowVersion
                                   : model::MenuAction::Exit;
      return event;
    case 0xB3:
    case 0xB4:
      event.kind = EventKind::ClipboardRefuses;
      event.refuses = tag == 0xB3;
      return event;
    case 0xB5:
      event.kind = EventKind::DialogOk;
      return event;
    case 0xB6:
      event.kind = EventKind::DialogClose;
      return event;
    case 0xB7:
    case 0xB8:
    case 0xB9:
    case 0xBA:
      event.kind = EventKind::DialogKey;
      event.dialogKey = tag == 0xB7   ? model::DialogKey::Escape
                        : tag == 0xB8 ? model::DialogKey::Enter
                        : tag == 0xB9 ? model::DialogKey::Space
                                      : model::DialogKey::Other;
      return event;
    case 0xBB:
      event.kind = EventKind::DialogLink;
      return event;
    case 0xBC: {
      event.kind = EventKind::Key;
      const std::uint8_t held = input.Next();
      event.held = {.alt = (held & 1) != 0, .control = (held & 2) != 0, .logo = (held & 4) != 0};
      event.key = static_cast<char>(input.Next());
      event.text = ReadText(input, 3);
      return event;
    }
    case 0xBD:
      event.kind = EventKind::Lookalike;
      event.button = input.Next() % buttonCount;
      return event;
    case 0xBE:
      return Typed(ReadText(input, 8));
    default:
      event.kind = EventKind::Button;
      event.button = tag % buttonCount;
      return event;
  }
}

}  // namespace pelk::fuzz
