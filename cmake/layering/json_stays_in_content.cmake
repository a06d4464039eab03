# Fails when a source outside the content folder's own .cpp files (and the script player, which
# reads and writes its own JSON) includes the JSON library: the engine and the game read content
# through ContentValue and the codecs.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(offenders "")
foreach(source ${sources})
  if(source MATCHES "^src/platform/content/[^/]*\\.cpp$" OR source MATCHES "^src/platform/content/JsonText\\.h$"
     OR source MATCHES "^src/app/ScriptPlayer\\.")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "#include[ \t]*[<\"]nlohmann/")
  if(hits)
    list(APPEND offenders ${source})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "the JSON library is included outside the content sources:\n  ${listed}")
endif()
