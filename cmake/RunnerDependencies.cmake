# Every dependency is a Debian package (scripts/bootstrap installs them).
# Header-only libraries are reached through a private include folder of links, so the web build
# sees only them and not the host's C library headers.
set(RUNNER_THIRDPARTY_INCLUDE ${CMAKE_BINARY_DIR}/thirdparty-include)
file(MAKE_DIRECTORY ${RUNNER_THIRDPARTY_INCLUDE})
foreach(dir nlohmann glm stb)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${RUNNER_THIRDPARTY_INCLUDE}/${dir} SYMBOLIC)
endforeach()

add_library(thirdparty_headers INTERFACE)
target_include_directories(thirdparty_headers SYSTEM INTERFACE ${RUNNER_THIRDPARTY_INCLUDE})
target_compile_definitions(thirdparty_headers INTERFACE
    GLM_FORCE_XYZW_ONLY GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)

if(RUNNER_TESTS)
    if(RUNNER_WEB)
        # GoogleTest from Debian's sources, compiled with emscripten.
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
        add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
        foreach(lib gtest gmock gtest_main)
            if(NOT TARGET GTest::${lib})
                add_library(GTest::${lib} ALIAS ${lib})
            endif()
        endforeach()
    else()
        find_package(GTest REQUIRED)
    endif()
endif()
if(NOT RUNNER_WEB)
    find_package(Threads REQUIRED)
    find_package(OpenSSL)
    find_package(Bullet)
    find_package(benchmark)
endif()
