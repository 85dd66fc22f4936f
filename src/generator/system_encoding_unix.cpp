/*
 * Compares the name of the current locale's code set with "UTF-8", as set by setlocale.
 */
#include "generator/system_encoding.h"

#include <cstring>
#include <langinfo.h>

namespace belmira {

bool SystemEncodingIsUtf8()
{
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

} // namespace belmira
