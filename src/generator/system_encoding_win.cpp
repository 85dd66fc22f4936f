/*
 * True only when the process's ANSI code page is UTF-8 (65001).
 */
#include "generator/system_encoding.h"

#include <windows.h>

namespace belmira {

bool SystemEncodingIsUtf8()
{
    return GetACP() == CP_UTF8;
}

} // namespace belmira
