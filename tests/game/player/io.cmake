# Input, follow-camera and autopilot tests; included by this folder's CMakeLists.txt.
engine_add_test(test_game_player_io
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputManagerTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CameraFollowTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AutopilotCourseTest.cpp
  LIBS game engine_render engine_assets)

# The generated content (primitives, clips, skins, wings, course, camera rig, controls) matches its generator.
find_program(PLAYER_IO_PYTHON3 python3)
if(PLAYER_IO_PYTHON3)
  add_test(NAME test_game_player_io.GeneratedContentIsUpToDate
           COMMAND ${PLAYER_IO_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/contentgen/contentgen.py --check)
endif()
