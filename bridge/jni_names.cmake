# bw_jni_prefix(OUT CLASS_PATH): the start of the exported name of a native method of the Java
# class CLASS_PATH (slash-separated, e.g. "org/example/Main_Activity"): "Java_", the class path
# with the Java Native Interface's escapes ('_' -> "_1", '$' -> "_00024") and '/' -> '_', then "_".
# A class path with any other character outside [A-Za-z0-9] is refused.
function(bw_jni_prefix out class_path)
  if(NOT class_path MATCHES "^[A-Za-z_$][A-Za-z0-9_$]*(/[A-Za-z_$][A-Za-z0-9_$]*)*$")
    message(FATAL_ERROR "'${class_path}' is not a slash-separated Java class path")
  endif()
  string(REPLACE "_" "_1" mangled "${class_path}")
  string(REPLACE "$" "_00024" mangled "${mangled}")
  string(REPLACE "/" "_" mangled "${mangled}")
  set(${out} "Java_${mangled}_" PARENT_SCOPE)
endfunction()
