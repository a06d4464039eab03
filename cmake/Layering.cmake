# Checks that the layering holds: ctest builds small probes against one library each. An include
# the wrong way round fails to compile; the control, an include the right way, compiles.
function(sleigh_layer_probe test source library expect)
  get_filename_component(probe ${source} NAME_WE)
  add_library(probe_${probe} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(probe_${probe} PRIVATE ${library})
  add_test(NAME layering.${test}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target probe_${probe})
  set_tests_properties(layering.${test} PROPERTIES LABELS layering RESOURCE_LOCK build-tree)
  if(expect STREQUAL "fails")
    # Fails for the one right reason: the header is out of the library's sight.
    set_tests_properties(layering.${test} PROPERTIES PASS_REGULAR_EXPRESSION "fatal error: .*: No such file or directory")
  endif()
endfunction()

sleigh_layer_probe(ObjectCannotIncludeTheRenderer
  ${CMAKE_SOURCE_DIR}/cmake/layering/object_includes_render.cpp platform_object fails)
sleigh_layer_probe(ObjectIncludesTheScheduler
  ${CMAKE_SOURCE_DIR}/cmake/layering/object_includes_time.cpp platform_object compiles)
sleigh_layer_probe(GameCannotIncludeBullet
  ${CMAKE_SOURCE_DIR}/cmake/layering/game_includes_bullet.cpp game_mission fails)
sleigh_layer_probe(MenuCannotIncludeTheRewards
  ${CMAKE_SOURCE_DIR}/cmake/layering/menu_includes_rewards.cpp game_menu fails)
sleigh_layer_probe(RewardsIncludeTheMissionAndTheMenu
  ${CMAKE_SOURCE_DIR}/cmake/layering/rewards_includes_mission.cpp game_rewards compiles)

add_test(NAME layering.JsonStaysInTheContentSources
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P ${CMAKE_SOURCE_DIR}/cmake/layering/json_stays_in_content.cmake)
set_tests_properties(layering.JsonStaysInTheContentSources PROPERTIES LABELS layering)

add_test(NAME layering.LibrariesStayInTheFoldersThatWrapThem
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P ${CMAKE_SOURCE_DIR}/cmake/layering/libraries_stay_in_their_folders.cmake)
set_tests_properties(layering.LibrariesStayInTheFoldersThatWrapThem PROPERTIES LABELS layering)
