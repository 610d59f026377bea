# The application shell's part of the game library: state, scene helpers, start-up and the host
# bridge. The library only includes jni.h; libjvm (desktop tests) or Android's runtime is the
# program's to provide.
include(${CMAKE_CURRENT_LIST_DIR}/jni_names.cmake)

# Always OpenJDK 17 from Debian (openjdk-17-jdk-headless), whatever else is installed.
set(BW_JDK_HOME /usr/lib/jvm/java-17-openjdk-amd64 CACHE PATH "The JDK that gives jni.h, libjvm and javac")
set(JAVA_HOME ${BW_JDK_HOME})
find_package(JNI REQUIRED COMPONENTS JVM)

set(BW_APP_ACTIVITY_CLASS "org/bengaliwedding/game/AppActivity" CACHE STRING
    "The host activity's class path, slash-separated")
bw_jni_prefix(BW_JNI_PREFIX "${BW_APP_ACTIVITY_CLASS}")

target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/game_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/first_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_delegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridge/bridge_class.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridge/host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridge/recording_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridge/desktop_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridge/jni_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridge/native_callbacks.cpp)
target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR} PRIVATE ${JNI_INCLUDE_DIRS})
target_compile_definitions(game PUBLIC BW_APP_ACTIVITY_CLASS="${BW_APP_ACTIVITY_CLASS}")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/bridge/native_callbacks.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "BW_JNI_PREFIX=${BW_JNI_PREFIX}")

# The first scene is the splash once the menus are part of the build.
if(EXISTS ${PROJECT_SOURCE_DIR}/screens/CMakeLists.txt AND EXISTS ${PROJECT_SOURCE_DIR}/screens/splash_screen.cpp)
  target_compile_definitions(game PUBLIC BW_HAVE_SPLASH=1)
endif()

# A device's shared library links `game` whole (for example
# target_link_libraries(lib PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,game>")): Java reaches the
# exported callbacks and JNI_OnLoad by name only, so a plain static link would drop them.

# The game's placeholder painters (app/art): a library of their own over the engine alone. Every
# .cpp in the folder belongs to it.
file(GLOB BW_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art/*.cpp)
add_library(game_art STATIC ${BW_ART_SOURCES})
bw_target_defaults(game_art)
target_include_directories(game_art PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(game_art PUBLIC engine)
target_link_libraries(game PUBLIC game_art)
