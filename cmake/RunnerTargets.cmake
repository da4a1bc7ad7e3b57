# Shared compile settings and helpers for the project's targets.
add_library(runner_options INTERFACE)
target_compile_options(runner_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>)
# Every build rounds each multiply and add on its own: g++ would otherwise fuse them where the processor
# has FMA (the release build's -march=native) and the browser's build never does, and a replay recorded in
# one would drift in the other.
target_compile_options(runner_options INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-ffp-contract=off>)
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
