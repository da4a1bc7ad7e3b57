# Bakes the text font at build time: tools/fontbake reads Debian's WenQuanYi Micro Hei and writes the
# atlas of every character the content and the code's texts use, as a C++ source compiled into the
# engine (platform::FontAtlas::Builtin). In the web build the baker itself is WebAssembly run by node.
set(RUNNER_FONT_FILE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The font the game's texts use")
if(NOT EXISTS ${RUNNER_FONT_FILE})
    message(FATAL_ERROR "${RUNNER_FONT_FILE} is missing: run scripts/bootstrap (fonts-wqy-microhei)")
endif()

add_executable(fontbake ${CMAKE_SOURCE_DIR}/tools/fontbake/main.cpp)
target_link_libraries(fontbake PRIVATE thirdparty_headers)
target_compile_options(fontbake PRIVATE -O2)
if(RUNNER_WEB)
    target_link_options(fontbake PRIVATE -sSINGLE_FILE=1 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)
    set(FONTBAKE_COMMAND node $<TARGET_FILE:fontbake>)
else()
    set(FONTBAKE_COMMAND $<TARGET_FILE:fontbake>)
endif()

file(GLOB_RECURSE FONT_TEXT_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/content/*.json ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
set(FONT_ATLAS_SOURCE ${CMAKE_BINARY_DIR}/generated/FontAtlasData.cpp)
add_custom_command(
    OUTPUT ${FONT_ATLAS_SOURCE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${FONTBAKE_COMMAND} --font ${RUNNER_FONT_FILE} --out ${FONT_ATLAS_SOURCE}
            --scan ${CMAKE_SOURCE_DIR}/content --scan ${CMAKE_SOURCE_DIR}/src
    DEPENDS fontbake ${FONT_TEXT_SOURCES} ${RUNNER_FONT_FILE}
    COMMENT "Baking the font atlas"
    VERBATIM)
# Part of the engine, so every program (and the font tests) has the same atlas. The engine is defined
# in another folder, so it waits for the atlas through a target of this one.
add_custom_target(font_atlas DEPENDS ${FONT_ATLAS_SOURCE})
target_sources(platform PRIVATE ${FONT_ATLAS_SOURCE})
add_dependencies(platform font_atlas)
