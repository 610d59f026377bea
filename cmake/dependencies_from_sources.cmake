# The game's libraries built from their sources instead of found on the system: the Android
# build's way (the NDK has only zlib), and a desktop build's with BW_DEPENDENCIES_FROM_SOURCES,
# which checks this file where no NDK is. Each is built by its own CMake project from
# ${BW_DEPENDENCY_SOURCES}/<name> (tools/android_sources.sh unpacks them there) and given the
# target names that find_package gives the ordinary build. zlib is the system's (the NDK's).
if(NOT BW_DEPENDENCY_SOURCES OR NOT IS_DIRECTORY "${BW_DEPENDENCY_SOURCES}")
  message(FATAL_ERROR "BW_DEPENDENCY_SOURCES (${BW_DEPENDENCY_SOURCES}) is not a folder: run tools/android_sources.sh")
endif()
set(BUILD_SHARED_LIBS OFF)
find_package(ZLIB REQUIRED)

function(bw_dependency_from_sources name)
  if(NOT EXISTS "${BW_DEPENDENCY_SOURCES}/${name}/CMakeLists.txt")
    message(FATAL_ERROR "${BW_DEPENDENCY_SOURCES}/${name} has no CMakeLists.txt: run tools/android_sources.sh")
  endif()
  add_subdirectory("${BW_DEPENDENCY_SOURCES}/${name}" "${CMAKE_BINARY_DIR}/third_party/${name}" EXCLUDE_FROM_ALL SYSTEM)
endfunction()

# SDL2 as a shared library: SDL's Java activity loads libSDL2.so itself.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
set(SDL2_DISABLE_UNINSTALL ON CACHE BOOL "" FORCE)  # libjpeg-turbo has its own target of that name
bw_dependency_from_sources(SDL2)
set(SDL2_DIR "${CMAKE_BINARY_DIR}/third_party/SDL2")

# SDL2_mixer, linked into the game's library; WAV and Ogg Vorbis (stb_vorbis) only.
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(_codec OPUS FLAC MOD MIDI WAVPACK MP3)
  set(SDL2MIXER_${_codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
bw_dependency_from_sources(SDL2_mixer)
add_library(PkgConfig::SDL2_MIXER ALIAS SDL2_mixer)

set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
bw_dependency_from_sources(libpng)
add_library(bw_png INTERFACE)
target_link_libraries(bw_png INTERFACE png_static ZLIB::ZLIB)
target_include_directories(bw_png INTERFACE "${BW_DEPENDENCY_SOURCES}/libpng" "${CMAKE_BINARY_DIR}/third_party/libpng")
add_library(PNG::PNG ALIAS bw_png)

set(ENABLE_SHARED OFF CACHE BOOL "" FORCE)
set(WITH_TURBOJPEG OFF CACHE BOOL "" FORCE)
# Its own GNUInstallDirs leaves the documents' folder empty once SDL has included CMake's.
set(CMAKE_INSTALL_DOCDIR share/doc/libjpeg-turbo)
bw_dependency_from_sources(libjpeg-turbo)
add_library(bw_jpeg INTERFACE)
target_link_libraries(bw_jpeg INTERFACE jpeg-static)
target_include_directories(bw_jpeg INTERFACE "${BW_DEPENDENCY_SOURCES}/libjpeg-turbo"
                                             "${CMAKE_BINARY_DIR}/third_party/libjpeg-turbo")
add_library(JPEG::JPEG ALIAS bw_jpeg)

foreach(_codec jbig lzma zstd webp lerc libdeflate pixarlog jpeg old-jpeg cxx)
  set(${_codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(tiff-tools OFF CACHE BOOL "" FORCE)
set(tiff-tests OFF CACHE BOOL "" FORCE)
set(tiff-docs OFF CACHE BOOL "" FORCE)
bw_dependency_from_sources(tiff)
if(NOT TARGET TIFF::TIFF)
  add_library(TIFF::TIFF ALIAS tiff)
endif()

foreach(_feature ZLIB BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${_feature} ON CACHE BOOL "" FORCE)
endforeach()
bw_dependency_from_sources(freetype)
if(NOT TARGET Freetype::Freetype)
  add_library(Freetype::Freetype ALIAS freetype)
endif()

bw_dependency_from_sources(pugixml)
