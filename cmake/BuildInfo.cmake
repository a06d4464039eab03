# The version and commit that `sleigh-run --version`, the window's title and the log's first
# line show, refreshed at every build.
set(SLEIGH_BUILD_INFO "${CMAKE_BINARY_DIR}/generated/BuildInfoValues.h")
add_custom_target(sleigh_build_info
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${SLEIGH_BUILD_INFO}
          -DVERSION=${PROJECT_VERSION} -DPROGRAM_DIR=$<TARGET_FILE_DIR:sleigh-run>
          -P "${CMAKE_SOURCE_DIR}/cmake/WriteBuildInfo.cmake"
  BYPRODUCTS "${SLEIGH_BUILD_INFO}"
  COMMENT "" VERBATIM)
add_dependencies(sleigh_app sleigh_build_info)
target_include_directories(sleigh_app PRIVATE "${CMAKE_BINARY_DIR}/generated")
