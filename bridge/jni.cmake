# The JDK and the host activity's class path, for the bridge and for the tests that run it in a
# Java VM. The library only includes jni.h; libjvm (desktop tests) or Android's runtime is the
# program's to provide.
include(${CMAKE_CURRENT_LIST_DIR}/jni_names.cmake)

if(ANDROID)
  # jni.h is in the NDK's system headers and the runtime is Android's: no JDK.
  set(JNI_INCLUDE_DIRS "")
elseif(EMSCRIPTEN)
  # The browser build only needs jni.h for the bridge's types (nothing calls a VM there); the
  # cross build's find root hides the JDK from find_package.
  set(BW_JDK_HOME /usr/lib/jvm/java-17-openjdk-amd64 CACHE PATH "The JDK that gives jni.h")
  set(JNI_INCLUDE_DIRS ${BW_JDK_HOME}/include ${BW_JDK_HOME}/include/linux)
else()
  # Always OpenJDK 17 from Debian (openjdk-17-jdk-headless), whatever else is installed.
  set(BW_JDK_HOME /usr/lib/jvm/java-17-openjdk-amd64 CACHE PATH "The JDK that gives jni.h, libjvm and javac")
  set(JAVA_HOME ${BW_JDK_HOME})
  find_package(JNI REQUIRED COMPONENTS JVM)
endif()

set(BW_APP_ACTIVITY_CLASS "org/bengaliwedding/game/AppActivity" CACHE STRING
    "The host activity's class path, slash-separated")
bw_jni_prefix(BW_JNI_PREFIX "${BW_APP_ACTIVITY_CLASS}")
