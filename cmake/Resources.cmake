# The programs look for resources beside themselves: "generated" holds what the build makes, "resources" what we wrote.
set(GENERATED_RESOURCES ${PROJECT_BINARY_DIR}/generated)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/resources ${PROJECT_BINARY_DIR}/resources SYMBOLIC)
file(CONFIGURE OUTPUT ${GENERATED_RESOURCES}/.keep CONTENT "")
file(WRITE ${GENERATED_RESOURCES}/perGameConfigs/currentGame.txt "${WORDGAMES_GAME}")
add_custom_target(generated_resources ALL)
