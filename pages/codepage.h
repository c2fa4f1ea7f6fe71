#pragma once

#include <QByteArray>
#include <QString>

namespace pages {

// Files hold one byte per character in Windows-1252. The five bytes that code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so any
// byte sequence reads and writes back unchanged.
QString ausCodepage(QByteArrayView bytes);
QByteArray inCodepage(QStringView text); // characters the code page lacks become '?'
bool inCodepageDarstellbar(char32_t zeichen);
int codepageByte(char32_t zeichen); // -1 where the code page lacks it
bool nurAscii(QByteArrayView bytes);
// Writes at most text.size() bytes from ziel on; returns the end.
char* inCodepageNach(QStringView text, char* ziel);

} // namespace pages
