# Fails when a source includes a library's headers outside the folders that wrap that library.
# Headers under the system include path are in every folder's sight, so the build alone cannot
# keep SDL, GL, ImGui, SQLite, Bullet or stb out of the game; this check does.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(offenders "")

function(stays_in library header allowed)
  foreach(source ${sources})
    if(NOT source MATCHES "${allowed}")
      file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "#include[ \t]*[<\"]${header}")
      if(hits)
        list(APPEND offenders "${source} (${library})")
      endif()
    endif()
  endforeach()
  set(offenders "${offenders}" PARENT_SCOPE)
endfunction()

stays_in(SDL    "(SDL2/|SDL[_.])"                                       "^src/platform/(render|audio)/")
stays_in(GL     "(epoxy/|GL/)"                                          "^src/platform/render/")
stays_in(ImGui  "(imgui|backends/imgui)"                                "^src/platform/render/")
stays_in(SQLite "sqlite3"                                               "^src/platform/prefs/")
stays_in(Bullet "(bt[A-Z][A-Za-z]*\\.h|BulletCollision/|BulletDynamics/|LinearMath/)" "^src/platform/(physics|vehicle)/")
stays_in(stb    "stb_"                                                  "^src/platform/(ui|render)/")

if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "a library's headers are included outside the folder that wraps it:\n  ${listed}")
endif()
