#include "replay_core.h"

#include <cstdio>

#include "engine_internals.h"
#include "pelk/calc_errors.h"
#include "pelk/commands.h"

namespace pelk::replay {
namespace {

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;  // UTF-8 stays as it is
    }
  }
  out += '"';
}

template <typename Items, typename Append>
void AppendArray(std::string& out, const Items& items, Append append) {
  out += '[';
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    first = false;
    append(item);
  }
  out += ']';
}

}  // namespace

bool IsKnownToken(std::string_view token) { return FindCommand(token) != nullptr; }

std::optional<std::string> RunToken(TCalcEngine& engine, std::string_view token) {
  try {
    if (const CommandInfo* command = FindCommand(token)) Execute(engine, command->id);
  } catch (const ECalcError& failure) {
    return std::string(failure.what());
  }
  return std::nullopt;
}

void RunTokens(TCalcEngine& engine, std::string_view tokens) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::size_t at = tokens.find_first_not_of(kBlanks);
  while (at != std::string_view::npos) {
    const std::size_t end = tokens.find_first_of(kBlanks, at);
    RunToken(engine, tokens.substr(at, end - at));
    at = tokens.find_first_not_of(kBlanks, end);
  }
}

std::string ImageHex(Extended value) {
  const ExtendedImage image = ImageOf(value);
  char text[21];
  std::snprintf(text, sizeof text, "%04x%016llx", image.signExponent,
                static_cast<unsigned long long>(image.significand));
  return text;
}

std::string StateJson(std::string_view token, const std::optional<std::string>& error,
                      const TCalcEngine& engine) {
  std::string out = "{\"cmd\":";
  AppendJsonString(out, token);
  out += ",\"error\":";
  if (error) {
    AppendJsonString(out, *error);
  } else {
    out += "null";
  }
  out += ",\"text\":";
  AppendArray(out, Internals(engine).StackText,
              [&](const std::string& t) { AppendJsonString(out, t); });
  out += ",\"value\":";
  AppendArray(out, Internals(engine).StackValue,
              [&](Extended v) { AppendJsonString(out, ImageHex(v)); });
  out += ",\"lastx\":";
  AppendJsonString(out, ImageHex(Internals(engine).LastXValue));
  out += ",\"memory\":";
  AppendJsonString(out, ImageHex(Internals(engine).MemoryValue));
  out += ",\"flags\":";
  const bool flags[] = {Internals(engine).NewEntry, Internals(engine).ErrorState,
                        Internals(engine).LiftPending, Internals(engine).PointPending};
  AppendArray(out, flags, [&](bool f) { out += f ? "true" : "false"; });
  out += ",\"display\":";
  AppendArray(out, Internals(engine).DisplayText,
              [&](const std::string& t) { AppendJsonString(out, t); });
  out += ",\"hex\":";
  AppendJsonString(out, Internals(engine).HexText);
  out += '}';
  return out;
}

}  // namespace pelk::replay
