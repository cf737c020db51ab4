# `cmake --install` gives the program, and the library as the CMake package Voltarix with its toolchain file.

include(CMakePackageConfigHelpers)

install(TARGETS VOLTARIX)
install(TARGETS voltarix_runtime voltarix_tables voltarix_win32 voltarix_kit voltarix_library voltarix_resources
        EXPORT Voltarix OBJECTS DESTINATION lib)
install(DIRECTORY src/ DESTINATION include/voltarix FILES_MATCHING PATTERN "*.h" PATTERN resources EXCLUDE)

install(EXPORT Voltarix NAMESPACE Voltarix:: FILE VoltarixConfig.cmake DESTINATION lib/cmake/Voltarix)
write_basic_package_version_file(VoltarixConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/VoltarixConfigVersion.cmake" DESTINATION lib/cmake/Voltarix)
# The toolchain of the package's width, so that a program outside the project builds as the library was built.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  install(FILES cmake/mingw-i686.cmake DESTINATION lib/cmake/Voltarix)
else()
  install(FILES cmake/mingw-x86_64.cmake DESTINATION lib/cmake/Voltarix)
endif()
