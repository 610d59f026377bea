# The application shell's part of the game library: state, scene helpers and the host bridge.
# jni.h comes from the JDK (openjdk-17-jdk-headless); the library only includes it, libjvm or
# Android's runtime is the program's to provide.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)

set(BW_APP_ACTIVITY_CLASS "org/bengaliwedding/game/AppActivity" CACHE STRING
    "The host activity's class path, slash-separated")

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

# The exported callbacks' names: "Java_", the class path with '_' written "_1" and '/' written
# "_", then "_" and the method.
string(REPLACE "_" "_1" _bw_jni_path "${BW_APP_ACTIVITY_CLASS}")
string(REPLACE "/" "_" _bw_jni_path "${_bw_jni_path}")
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/bridge/native_callbacks.cpp PROPERTIES
  COMPILE_DEFINITIONS "BW_JNI_PREFIX=Java_${_bw_jni_path}_")
