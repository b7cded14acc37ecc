# The Debian packages the project builds against (scripts/setup-debian.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(CEGUI REQUIRED IMPORTED_TARGET CEGUI-0)
if(TRAMIX_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TRAMIX_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(ZLIB REQUIRED)
find_package(EXPAT REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(SQLite3 REQUIRED)
# The window: Irrlicht (no pkg-config or CMake files in Debian), CEGUI's Irrlicht renderer, and
# CEGUI's NullRenderer for the headless GUI tests.
find_path(IRRLICHT_INCLUDE_DIR irrlicht.h PATH_SUFFIXES irrlicht REQUIRED)
find_library(IRRLICHT_LIBRARY Irrlicht REQUIRED)
add_library(Irrlicht::Irrlicht UNKNOWN IMPORTED)
set_target_properties(Irrlicht::Irrlicht PROPERTIES
  IMPORTED_LOCATION ${IRRLICHT_LIBRARY}
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${IRRLICHT_INCLUDE_DIR}
  INTERFACE_INCLUDE_DIRECTORIES ${IRRLICHT_INCLUDE_DIR})
pkg_check_modules(CEGUI_IRRLICHT REQUIRED IMPORTED_TARGET CEGUI-0-IRRLICHT)
pkg_check_modules(CEGUI_NULL REQUIRED IMPORTED_TARGET CEGUI-0-NULL)
find_package(JPEG REQUIRED)
find_package(OpenGL REQUIRED)
find_package(X11 REQUIRED)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
# Theora video: the player decodes with libtheora's decoder, the clip tool encodes with its encoder.
pkg_check_modules(THEORA REQUIRED IMPORTED_TARGET theora ogg)
pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc theoradec ogg)
# The player converts decoded pictures to BGRA with libyuv (no pkg-config or CMake files in Debian).
find_path(LIBYUV_INCLUDE_DIR libyuv.h REQUIRED)
find_library(LIBYUV_LIBRARY yuv REQUIRED)
add_library(Libyuv::Libyuv UNKNOWN IMPORTED)
set_target_properties(Libyuv::Libyuv PROPERTIES
  IMPORTED_LOCATION ${LIBYUV_LIBRARY}
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${LIBYUV_INCLUDE_DIR}
  INTERFACE_INCLUDE_DIRECTORIES ${LIBYUV_INCLUDE_DIR})
