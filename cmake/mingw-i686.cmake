set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# In the project, CTest runs the programs under Wine; an installed copy of this file leaves that to its user.
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/../tools/wine/run")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/wine/run")
endif()
# The x87 unit rounds differently, which would move dots by a pixel.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
