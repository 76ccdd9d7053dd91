# The programs look for resources beside themselves: "generated" holds what the build makes, "resources" what we wrote.
set(GENERATED_RESOURCES ${PROJECT_BINARY_DIR}/generated)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/resources ${PROJECT_BINARY_DIR}/resources SYMBOLIC)
file(CONFIGURE OUTPUT ${GENERATED_RESOURCES}/.keep CONTENT "")
file(WRITE ${GENERATED_RESOURCES}/perGameConfigs/currentGame.txt "${WORDGAMES_GAME}")
add_custom_target(generated_resources ALL)

# Sounds are synthesised. The tool is optimised and unsanitized in every build, so that it runs in about a second.
file(GLOB synthesizer_sources CONFIGURE_DEPENDS tools/sound/*.cpp)
add_executable(synthesize ${synthesizer_sources})
target_compile_options(synthesize PRIVATE -O2 -fno-sanitize=all)
target_link_options(synthesize PRIVATE -fno-sanitize=all)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/sounds.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${GENERATED_RESOURCES}/audio
  COMMAND synthesize ${GENERATED_RESOURCES}/audio
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/sounds.stamp
  DEPENDS synthesize COMMENT "Synthesising the sounds")
add_custom_target(sounds DEPENDS ${PROJECT_BINARY_DIR}/sounds.stamp)
add_dependencies(generated_resources sounds)

# A stamp of the shipped content, which changes whenever a level or category file does.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/game/*)
add_custom_command(OUTPUT ${GENERATED_RESOURCES}/contentStamp.txt
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/resources/game -DOUTPUT=${GENERATED_RESOURCES}/contentStamp.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/ContentStamp.cmake
  DEPENDS ${content_files} ${PROJECT_SOURCE_DIR}/cmake/ContentStamp.cmake COMMENT "Stamping the shipped content")
add_custom_target(content_stamp DEPENDS ${GENERATED_RESOURCES}/contentStamp.txt)
add_dependencies(generated_resources content_stamp)
