find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
# The database is built into the program where its archive is installed: every start opens the saved data before the
# first frame, and a library of its own would be loaded and bound, its every call looked up, before the first line.
find_library(SQLITE_ARCHIVE libsqlite3.a)
add_library(sqlite INTERFACE)
if(SQLITE_ARCHIVE)
  target_include_directories(sqlite SYSTEM INTERFACE ${SQLite3_INCLUDE_DIRS})
  target_link_libraries(sqlite INTERFACE ${SQLITE_ARCHIVE} m ${CMAKE_DL_LIBS} Threads::Threads)
else()
  target_link_libraries(sqlite INTERFACE SQLite::SQLite3)
endif()
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2)
# The font and picture libraries, curl and the cryptography library are loaded while the game runs, when they are
# first needed; only their headers are built against.
pkg_check_modules(OPENED_LATER REQUIRED SDL2_ttf SDL2_image)

add_library(settings INTERFACE)
target_include_directories(settings INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(settings INTERFACE GLM_FORCE_CTOR_INIT)
# The formatting library's headers, without its shared library: its compiled part is built into the engine
# (src/engine/base/Formatting.cpp), so that a start loads one library fewer, and the C++ library that it brings.
target_include_directories(settings SYSTEM INTERFACE $<TARGET_PROPERTY:fmt::fmt,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(settings INTERFACE nlohmann_json::nlohmann_json Threads::Threads)

# The headers that every unit takes precompiled, the JSON library less its string literal among them (see the header).
set(PRECOMPILED_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <optional>
    <ranges> <set> <span> <stop_token> <string> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h> <glm/common.hpp> <glm/geometric.hpp> <glm/vec2.hpp> ${PROJECT_SOURCE_DIR}/src/engine/values/JsonLibrary.h)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_link_libraries(precompiled PUBLIC settings)
target_precompile_headers(precompiled PRIVATE ${PRECOMPILED_HEADERS})
