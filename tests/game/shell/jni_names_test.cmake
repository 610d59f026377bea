# cmake -DNAMES_MODULE=bridge/jni_names.cmake -P jni_names_test.cmake
include(${NAMES_MODULE})

function(expect_prefix class_path expected)
  bw_jni_prefix(got "${class_path}")
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "${class_path}: expected ${expected}, got ${got}")
  endif()
endfunction()

expect_prefix("org/bengaliwedding/game/AppActivity" "Java_org_bengaliwedding_game_AppActivity_")
expect_prefix("com/example/App_Activity" "Java_com_example_App_1Activity_")
expect_prefix("com/my_studio/game_1/Main" "Java_com_my_1studio_game_11_Main_")
expect_prefix("com/studio/Outer$Inner" "Java_com_studio_Outer_00024Inner_")
expect_prefix("TopLevel" "Java_TopLevel_")
