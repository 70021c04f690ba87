# Fuzz targets for the parsers of outside input.
#
# pakrona_fuzz_target(NAME name SOURCES sources... LIBS libs... CORPUS folder)
#   The sources define LLVMFuzzerTestOneInput. In a normal native build the target is linked with
#   tests/fuzz/StandaloneFuzzMain.cpp and registered with CTest (label unit): it runs every file of the
#   corpus folder and a fixed set of pseudo-random mutations of them, so that the sanitizer build keeps
#   the target honest. Configured with -DPAKRONA_FUZZ=ON and clang, every target of the tree is built with
#   coverage for libFuzzer and the fuzz targets are linked with it, for real fuzzing:
#     cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DPAKRONA_FUZZ=ON
#     ninja -C build/fuzz <name> && build/fuzz/fuzz/<name> -max_total_time=60 <scratch folder> <corpus folder>
option(PAKRONA_FUZZ "build the fuzz targets with libFuzzer (clang only)" OFF)

if(PAKRONA_FUZZ AND NOT WIN32)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "PAKRONA_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
    endif()
    # The code under test lives in libraries: they need the coverage instrumentation too.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

function(pakrona_fuzz_target)
    cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
    if(WIN32)
        return()
    endif()
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    # All fuzz targets side by side, where `pakrona fuzz` looks for them.
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    if(PAKRONA_FUZZ)
        target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    else()
        target_sources(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/StandaloneFuzzMain.cpp)
        add_test(NAME fuzz.${F_NAME} COMMAND ${F_NAME} ${F_CORPUS})
        set_tests_properties(fuzz.${F_NAME} PROPERTIES LABELS unit TIMEOUT 300)
    endif()
endfunction()
