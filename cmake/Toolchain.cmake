set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_DEV "-g1 -D_GLIBCXX_ASSERTIONS")

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 sees overlaps and overflows in inlined string copies, and unset values in empty optionals, that cannot happen.
  add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds -Wno-maybe-uninitialized -fpch-preprocess)
endif()
if(WORDGAMES_CHECKS)
  add_compile_options(-Werror)
endif()
if(WORDGAMES_SANITIZE)
  add_compile_options(-fsanitize=${WORDGAMES_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${WORDGAMES_SANITIZE})
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # With these settings precompiled headers are cached, and checkouts in different folders share results.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Gives a target the shared settings and the one precompiled header.
function(use_project_settings target)
  target_link_libraries(${target} PUBLIC settings)
  target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# add_layer(<folder of src/> <libraries>...): one library of every source in the folder but main.cpp.
# The library of src/<folder> is named after the folder, "/" made "_"; "debug", a word that target_link_libraries
# keeps for itself, becomes "debug_console".
function(add_layer folder)
  string(REPLACE "/" "_" name ${folder})
  if(name STREQUAL "debug")
    set(name debug_console)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
  target_link_libraries(${name} PUBLIC ${ARGN})
  if(name STREQUAL "engine")
    # Its own flags differ, so it cannot share the others' precompiled header.
    target_link_libraries(${name} PUBLIC settings)
    target_precompile_headers(${name} PRIVATE ${PRECOMPILED_HEADERS})
  else()
    use_project_settings(${name})
  endif()
endfunction()
