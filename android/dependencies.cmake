# The game's libraries for an Android build, from their sources (the NDK has only zlib): each is
# built by its own CMake project from ${BW_ANDROID_SOURCES}/<name>, unpacked there by
# tools/android_sources.sh from Debian's source packages, and given the target names that the
# desktop build gets from find_package.
if(NOT BW_ANDROID_SOURCES OR NOT IS_DIRECTORY "${BW_ANDROID_SOURCES}")
  message(FATAL_ERROR "BW_ANDROID_SOURCES (${BW_ANDROID_SOURCES}) is not a folder: run tools/android_sources.sh")
endif()
set(BUILD_SHARED_LIBS OFF)
find_package(ZLIB REQUIRED)  # the NDK's

function(bw_android_dependency name)
  if(NOT EXISTS "${BW_ANDROID_SOURCES}/${name}/CMakeLists.txt")
    message(FATAL_ERROR "${BW_ANDROID_SOURCES}/${name} has no CMakeLists.txt: run tools/android_sources.sh")
  endif()
  add_subdirectory("${BW_ANDROID_SOURCES}/${name}" "${CMAKE_BINARY_DIR}/third_party/${name}" EXCLUDE_FROM_ALL SYSTEM)
endfunction()

# SDL2 as a shared library: SDL's Java activity loads libSDL2.so itself.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
bw_android_dependency(SDL2)
set(SDL2_DIR "${CMAKE_BINARY_DIR}/third_party/SDL2")

# SDL2_mixer, loaded by the activity too; the sound files are WAV and Ogg Vorbis (stb_vorbis).
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(_codec OPUS FLAC MOD MIDI WAVPACK MP3)
  set(SDL2MIXER_${_codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
bw_android_dependency(SDL2_mixer)
add_library(PkgConfig::SDL2_MIXER ALIAS SDL2_mixer)

set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
bw_android_dependency(libpng)
add_library(bw_png INTERFACE)
target_link_libraries(bw_png INTERFACE png_static ZLIB::ZLIB)
target_include_directories(bw_png INTERFACE "${BW_ANDROID_SOURCES}/libpng" "${CMAKE_BINARY_DIR}/third_party/libpng")
add_library(PNG::PNG ALIAS bw_png)

set(ENABLE_SHARED OFF CACHE BOOL "" FORCE)
set(WITH_TURBOJPEG OFF CACHE BOOL "" FORCE)
bw_android_dependency(libjpeg-turbo)
add_library(bw_jpeg INTERFACE)
target_link_libraries(bw_jpeg INTERFACE jpeg-static)
target_include_directories(bw_jpeg INTERFACE "${BW_ANDROID_SOURCES}/libjpeg-turbo"
                                             "${CMAKE_BINARY_DIR}/third_party/libjpeg-turbo")
add_library(JPEG::JPEG ALIAS bw_jpeg)

foreach(_codec jbig lzma zstd webp lerc libdeflate pixarlog jpeg old-jpeg cxx)
  set(${_codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(tiff-tools OFF CACHE BOOL "" FORCE)
set(tiff-tests OFF CACHE BOOL "" FORCE)
set(tiff-docs OFF CACHE BOOL "" FORCE)
bw_android_dependency(tiff)
add_library(bw_tiff INTERFACE)
target_link_libraries(bw_tiff INTERFACE tiff)
add_library(TIFF::TIFF ALIAS bw_tiff)

foreach(_feature ZLIB BZip2 PNG HarfBuzz BrotliDec)
  set(FT_DISABLE_${_feature} ON CACHE BOOL "" FORCE)
endforeach()
bw_android_dependency(freetype)
if(NOT TARGET Freetype::Freetype)
  add_library(Freetype::Freetype ALIAS freetype)
endif()

bw_android_dependency(pugixml)
