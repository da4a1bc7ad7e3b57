# Shared compile settings and helpers for the project's targets.
add_library(runner_options INTERFACE)
target_compile_options(runner_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>)
# Every build rounds each multiply and add on its own: g++ would otherwise fuse them where the processor
# has FMA (the release build's -march=native) and the browser's build never does, and a replay recorded in
# one would drift in the other.
target_compile_options(runner_options INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-ffp-contract=off>)
# The engine's objects hand their size to operator delete (C++14's sized deallocation), which g++ has on
# and clang (the fuzzers' and emscripten's) before version 19 only when asked.
target_compile_options(runner_options INTERFACE $<$<CXX_COMPILER_ID:Clang>:-fsized-deallocation>)
if(RUNNER_WERROR)
    target_compile_options(runner_options INTERFACE -Werror)
endif()
if(RUNNER_WEB)
    # Emscripten's libc++ still keeps coroutines under <experimental/coroutine>.
    target_compile_options(runner_options INTERFACE -Wno-deprecated-experimental-coroutine -fexceptions)
    target_link_options(runner_options INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1)
endif()
if(RUNNER_SANITIZE)
    target_compile_options(runner_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(runner_options INTERFACE -fsanitize=address,undefined)
endif()
if(RUNNER_FUZZ)
    # Everything is instrumented for the fuzzers' coverage; the harnesses link libFuzzer itself. Clang 14's
    # UndefinedBehaviorSanitizer does not build the coroutine files with fuzzer-no-link, so ASan alone.
    target_compile_options(runner_options INTERFACE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
    target_link_options(runner_options INTERFACE -fsanitize=address)
endif()
if(RUNNER_NATIVE_ARCH AND NOT RUNNER_WEB)
    target_compile_options(runner_options INTERFACE -march=native)
endif()
target_link_libraries(runner_options INTERFACE thirdparty_headers)

# runner_sources(VAR dir...): the C++ sources under the given folders of src/, recursively.
function(runner_sources out)
    set(files)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Unity builds: each target compiles its sources in batches, one compiler run per batch, so the headers
# every source includes (the standard library, GoogleTest, JSON) are read and their templates compiled
# once a batch instead of once a file: a fresh build takes about half the time. File-local names
# (anonymous namespaces, statics) must then differ between the sources of a target.
option(RUNNER_UNITY "Compile each target's sources in batches (a unity build)" OFF)
set(RUNNER_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of the unity build")
if(RUNNER_UNITY)
    # A batch includes each source like a header, and g++ warns about a header's file-local types in the
    # members of other types, which in a source of its own it rightly allows.
    target_compile_options(runner_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# runner_unity_build(dir): turns the unity build on for the project's targets in dir and below. Generated
# sources and those that define a single-header library's implementation (#define ..._IMPLEMENTATION)
# compile on their own: in a batch, that header may already have been read without it.
function(runner_unity_build dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "EXECUTABLE")
            continue()
        endif()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${RUNNER_UNITY_BATCH_SIZE})
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source ${sources})
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
            string(FIND "${path}" "${CMAKE_BINARY_DIR}/" in_build)
            set(alone OFF)
            if(in_build EQUAL 0)
                set(alone ON)
            elseif(EXISTS ${path})
                file(STRINGS ${path} implementation REGEX "^#define [A-Z0-9_]+_IMPLEMENTATION")
                if(implementation)
                    set(alone ON)
                endif()
            endif()
            if(alone)
                set_source_files_properties(${path} TARGET_DIRECTORY ${target}
                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        string(FIND "${subdir}" "${CMAKE_SOURCE_DIR}/" in_project)
        if(in_project EQUAL 0)
            runner_unity_build(${subdir})
        endif()
    endforeach()
endfunction()
