# FLTK, libpng, libjpeg and zlib are linked statically into the programs so an
# e-book runs on any x86-64 Linux desktop with X11 and nothing else installed.
find_path(FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
find_library(FLTK_STATIC_LIB NAMES libfltk.a REQUIRED)
find_library(FLTK_IMAGES_STATIC_LIB NAMES libfltk_images.a REQUIRED)
find_library(PNG_STATIC_LIB NAMES libpng16.a libpng.a REQUIRED)
find_library(JPEG_STATIC_LIB NAMES libjpeg.a REQUIRED)
find_library(ZLIB_STATIC_LIB NAMES libz.a REQUIRED)
set(QUILLERY_STATIC_ZLIB ${ZLIB_STATIC_LIB})

find_package(X11 REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(XFT REQUIRED IMPORTED_TARGET xft)

add_library(fltk_static INTERFACE)
target_include_directories(fltk_static SYSTEM INTERFACE ${FLTK_INCLUDE_DIR})
target_link_libraries(fltk_static INTERFACE
  ${FLTK_IMAGES_STATIC_LIB} ${FLTK_STATIC_LIB} ${PNG_STATIC_LIB} ${JPEG_STATIC_LIB}
  X11::Xrender X11::Xcursor X11::Xfixes X11::Xext X11::Xinerama
  PkgConfig::XFT PkgConfig::FONTCONFIG X11::X11
  ${ZLIB_STATIC_LIB} pthread m dl)
