# Cross-building for 64-bit Windows with Debian's MinGW-w64, in its POSIX-threads flavour, which
# std::thread and Qt's threads need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BELMIRA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BELMIRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BELMIRA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${BELMIRA_MINGW_TRIPLET}-windres)
set(CMAKE_AR /usr/bin/${BELMIRA_MINGW_TRIPLET}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB /usr/bin/${BELMIRA_MINGW_TRIPLET}-ranlib CACHE FILEPATH "Archive indexer")

# Libraries and headers come from the MinGW sysroot only; programs run at build time are the
# host's.
set(CMAKE_FIND_ROOT_PATH /usr/${BELMIRA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
