# Helpers shared by the folders' CMakeLists.

# pakrona_test(NAME sources... LIBS libs...): one GoogleTest binary, registered with CTest.
function(pakrona_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()

# pakrona_windows_program(NAME SOURCES... LIBS... [CONSOLE] [LEVEL asInvoker|requireAdministrator])
# A Win32 program with the common manifest (common controls v6, DPI awareness, execution level),
# copied into the tool folder.
function(pakrona_windows_program name)
    cmake_parse_arguments(P "CONSOLE" "LEVEL;OUTPUT" "SOURCES;LIBS;RESOURCES" ${ARGN})
    if(NOT P_LEVEL)
        set(P_LEVEL asInvoker)
    endif()
    if(NOT P_OUTPUT)
        set(P_OUTPUT ${name})
    endif()
    set(EXECUTION_LEVEL ${P_LEVEL})
    set(PROGRAM_NAME ${P_OUTPUT})
    configure_file(${CMAKE_SOURCE_DIR}/apps/app.manifest.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest @ONLY)
    set(MANIFEST_PATH ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
    configure_file(${CMAKE_SOURCE_DIR}/apps/app.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)
    # windres reads the manifest, which CMake does not see: a changed execution level must rebuild it.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}.rc PROPERTIES OBJECT_DEPENDS ${MANIFEST_PATH})
    add_executable(${name} ${P_SOURCES} ${CMAKE_SOURCE_DIR}/apps/WindowsRuntime.cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc ${P_RESOURCES})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${P_OUTPUT})
    if(P_CONSOLE)
        target_link_options(${name} PRIVATE -mconsole)
    else()
        target_link_options(${name} PRIVATE -mwindows)
    endif()
    target_link_libraries(${name} PRIVATE ${P_LIBS})
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory "${PAKRONA_TOOL_DIR}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> "${PAKRONA_TOOL_DIR}/")
endfunction()

# pakrona_wine_test(NAME name COMMAND args...): an end-to-end test run under Wine in the shared test
# prefix and virtual display (fixture wine_env, see tests/wine). The command runs through
# tests/wine/winerun, which sets WINEPREFIX, DISPLAY and the other Wine variables; it may name
# programs of the Windows build by ${PAKRONA_WIN_BUILD_DIR}. Native configuration only.
function(pakrona_wine_test)
    cmake_parse_arguments(W "" "NAME" "COMMAND" ${ARGN})
    if(WIN32 OR NOT PAKRONA_WIN_BUILD_DIR)
        return()
    endif()
    add_test(NAME wine.${W_NAME} COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/winerun ${W_COMMAND})
    set_tests_properties(wine.${W_NAME} PROPERTIES
        LABELS wine
        FIXTURES_REQUIRED wine_env
        RESOURCE_LOCK wine_desktop
        TIMEOUT 300
        ENVIRONMENT "PAKRONA_WINE_STATE=${CMAKE_BINARY_DIR}/wine-state;PAKRONA_WIN_BUILD_DIR=${PAKRONA_WIN_BUILD_DIR};PAKRONA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Fuzz.cmake)
