#pragma once

namespace belmira {

// Whether the system's text encoding is UTF-8, read at each call: the locale's code set on POSIX
// systems, the ANSI code page (GetACP) on Windows.
bool SystemEncodingIsUtf8();

} // namespace belmira
