#pragma once

#include <QString>

namespace pelk {

// The address the version dialog shows and opens (a build setting).
QString HomePageAddress();

// Only web addresses are handed to the desktop: an address of another
// scheme could start a local program or open a local file.
bool IsWebAddress(const QString& address);

// Asks the desktop's default handler to open a web address; anything else
// is ignored, as is the handler's result.
void OpenWebAddress(const QString& address);

}  // namespace pelk
