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
  # By default the compiler collects its garbage each time its heap doubles past 128 MB. A unit here needs 300 to 400 MB,
  # so collecting only past 1 GB, or when the heap grows fivefold, spares most collections: a tenth to a fifth of a
  # unit's time, for some 60 MB more memory.
  add_compile_options(--param=ggc-min-expand=400 --param=ggc-min-heapsize=1048576)
endif()
if(WORDGAMES_WERROR)
  add_compile_options(-Werror)
endif()
if(WORDGAMES_SANITIZE)
  add_compile_options(-fsanitize=${WORDGAMES_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${WORDGAMES_SANITIZE})
  # The undefined-behaviour checks keep a record for each checked place, which AddressSanitizer pads and registers, so
  # that the records of an inline function's discarded copies are never collected: a program came to 500 MB and the
  # sanitizer build to 12 GB, most of it the null and alignment checks of every member access. A null access stops
  # under AddressSanitizer anyway, and this processor does not fault on misalignment, so those two are left out.
  if(WORDGAMES_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize=null,alignment)
  endif()
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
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

# Sets <result> to whether <file> includes <nlohmann/json.hpp>, itself or through the project's headers. What each file
# includes is read once a configuration: a unit that comes to include the library later still builds, only more slowly,
# until the next configuration.
function(reaches_json file result)
  set(queue ${file})
  set(seen "")
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_property(known GLOBAL PROPERTY json_includes_${current} SET)
    if(NOT known)
      file(STRINGS ${current} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      set(found "")
      get_filename_component(folder ${current} DIRECTORY)
      foreach(line IN LISTS lines)
        if(line MATCHES "<nlohmann/json\\.hpp>")
          set(found JSON)
          break()
        elseif(line MATCHES "\"([^\"]+)\"")
          foreach(base ${folder} ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
            if(EXISTS ${base}/${CMAKE_MATCH_1})
              get_filename_component(header ${base}/${CMAKE_MATCH_1} REALPATH)
              list(APPEND found ${header})
              break()
            endif()
          endforeach()
        endif()
      endforeach()
      set_property(GLOBAL PROPERTY json_includes_${current} "${found}")
    endif()
    get_property(includes GLOBAL PROPERTY json_includes_${current})
    if(includes STREQUAL "JSON")
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    list(APPEND queue ${includes})
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# Gives a target the shared settings and the shared precompiled header; its sources that reach the JSON library take
# the one that holds it too, in its place.
function(use_project_settings target)
  target_link_libraries(${target} PUBLIC settings)
  target_precompile_headers(${target} REUSE_FROM precompiled)
  add_dependencies(${target} precompiled_json)
  set(header ${PROJECT_BINARY_DIR}/CMakeFiles/precompiled_json.dir/cmake_pch.hxx)
  string(REPLACE "<PCH_HEADER>" ${header} options "${CMAKE_CXX_COMPILE_OPTIONS_USE_PCH}")
  string(REPLACE "<PCH_FILE>" ${header}${CMAKE_PCH_EXTENSION} options "${options}")
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${folder})
    if(NOT source MATCHES "\\.cpp$" OR NOT EXISTS ${source})
      continue()
    endif()
    reaches_json(${source} json)
    if(json)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
        COMPILE_OPTIONS "${CMAKE_CXX_COMPILE_OPTIONS_INVALID_PCH};${options}" OBJECT_DEPENDS ${header}${CMAKE_PCH_EXTENSION})
    endif()
  endforeach()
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
    # Its own flags differ, so it cannot share the others' precompiled header. Its few units that build JSON values
    # include the library themselves.
    target_link_libraries(${name} PUBLIC settings)
    target_precompile_headers(${name} PRIVATE ${PRECOMPILED_HEADERS})
  else()
    use_project_settings(${name})
  endif()
endfunction()
