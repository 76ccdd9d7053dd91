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

# Gives a target the shared settings and the shared precompiled header.
function(use_project_settings target)
  target_link_libraries(${target} PUBLIC settings)
  target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# Builds a library's sources a few at a time, each few as one unit, so that the headers that they share are compiled
# once for all of them rather than once each. A group holds files of one folder only, at most WORDGAMES_UNITY_FILES of
# them, the folder's files shared out evenly in the order of their names; a file with flags of its own stands alone.
# So a group changes only when its own folder gains or loses a file, never when a file grows or another folder
# changes. A group is a file that includes its sources by their names under src/, the same in every checkout, so
# that the compiler cache serves it to all of them. That the names private to each file differ within a library
# (tools/build/check_private_names.py, run by ./check) is what lets any grouping of them compile.
function(group_sources target)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  set(folders "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^${PROJECT_SOURCE_DIR}/src/(.+\\.cpp)$")
      get_source_file_property(definitions ${source} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
      get_source_file_property(options ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(NOT definitions AND NOT options)
        get_filename_component(folder ${CMAKE_MATCH_1} DIRECTORY)
        string(MAKE_C_IDENTIFIER "${folder}" key)
        list(APPEND folders ${key})
        list(APPEND files_${key} ${CMAKE_MATCH_1})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(made FALSE)
  foreach(key IN LISTS folders)
    list(LENGTH files_${key} count)
    if(count LESS 2)
      continue()
    endif()
    # The fewest groups of at most WORDGAMES_UNITY_FILES, their sizes differing by one at most.
    math(EXPR groups "(${count} + ${WORDGAMES_UNITY_FILES} - 1) / ${WORDGAMES_UNITY_FILES}")
    foreach(group RANGE 1 ${groups})
      math(EXPR first "(${group} - 1) * ${count} / ${groups}")
      math(EXPR length "${group} * ${count} / ${groups} - ${first}")
      if(length LESS 2)
        continue()
      endif()
      list(SUBLIST files_${key} ${first} ${length} names)
      list(TRANSFORM names PREPEND "${PROJECT_SOURCE_DIR}/src/" OUTPUT_VARIABLE members)
      list(TRANSFORM names PREPEND "#include \"")
      list(TRANSFORM names APPEND "\"\n")
      string(JOIN "" content ${names})
      set(unit ${PROJECT_BINARY_DIR}/groups/${key}_${group}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "${content}" @ONLY)
      target_sources(${target} PRIVATE ${unit})
      set_source_files_properties(${members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
      set(made TRUE)
    endforeach()
  endforeach()
  if(made AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A grouped source is no longer the unit's main file, so GCC takes the classes that it defines around its own
    # unnamed types for a header's, which every unit would define alike.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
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
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARGN})
  if(name STREQUAL "engine")
    # Its own flags differ, so it cannot share the others' precompiled header: it makes its own, of the same headers.
    target_link_libraries(${name} PUBLIC settings)
    target_precompile_headers(${name} PRIVATE ${PRECOMPILED_HEADERS})
  else()
    use_project_settings(${name})
  endif()
  if(WORDGAMES_UNITY)
    # Grouped once every source's own flags are set.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL group_sources [[${name}]])")
  endif()
endfunction()
