#pragma once

#include <QString>

namespace pelk {

// Replaces the whole clipboard content with one plain text; false when the
// clipboard does not take it (another program holds it).
bool ClipboardSetAsText(const QString& text);

}  // namespace pelk
