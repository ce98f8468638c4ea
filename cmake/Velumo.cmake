# Build helpers shared by every folder.

if(VELUMO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# velumo_fuzz_coverage(<target> [<option>...]): the target's code gets the fuzzers' coverage
# instrumentation, with the options given (-fsanitize=fuzzer-no-link unless others are), leaving
# out the functions FuzzCoverageIgnore.txt names (it says why); a change to that list compiles
# the target again.
function(velumo_fuzz_coverage target)
    set(options ${ARGN})
    if(NOT options)
        set(options -fsanitize=fuzzer-no-link)
    endif()
    set(ignored ${PROJECT_SOURCE_DIR}/cmake/FuzzCoverageIgnore.txt)
    target_compile_options(${target} PRIVATE ${options} -fsanitize-coverage-ignorelist=${ignored})
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS
                 ${ignored})
endfunction()

# Adds a folder when it has been started; later levels appear as their work lands.
macro(velumo_subdir dir)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endmacro()

function(velumo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# With VELUMO_PCH the common Qt and standard headers are compiled once per build, in three
# flavours: headless folders get QtCore only, so a widget header never sneaks into them; windows
# and benchmarks get the widgets too; the test programs get the test framework as well. It pays
# only without a compiler cache (the CI build).
# With VELUMO_FUZZ the headless flavour comes a second time with the fuzzers' coverage
# instrumentation, since clang takes a precompiled header only into code built as it was.
function(velumo_pch_targets)
    if(NOT VELUMO_PCH)
        return()
    endif()
    set(kinds Core Widgets)
    if(VELUMO_TESTS)
        find_package(GTest REQUIRED)
        list(APPEND kinds Tests)
    endif()
    if(VELUMO_FUZZ)
        list(APPEND kinds CoreFuzzed)
    endif()
    foreach(kind ${kinds})
        add_library(velumo_pch_${kind} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
        target_link_libraries(velumo_pch_${kind} PRIVATE Qt6::Core)
        set(header Common${kind}.h)
        if(kind STREQUAL "Widgets")
            target_link_libraries(velumo_pch_${kind} PRIVATE Qt6::Widgets)
        elseif(kind STREQUAL "Tests")
            target_link_libraries(velumo_pch_${kind} PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
        elseif(kind STREQUAL "CoreFuzzed")
            velumo_fuzz_coverage(velumo_pch_${kind})
            set(header CommonCore.h)
        endif()
        velumo_warnings(velumo_pch_${kind})
        target_precompile_headers(velumo_pch_${kind} PRIVATE
                                  ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
    endforeach()
endfunction()

# velumo_fuzzed(<library>): the library's code gets the fuzzers' coverage instrumentation (and
# the precompiled headers built the same way).
function(velumo_fuzzed library)
    velumo_fuzz_coverage(${library})
    get_target_property(reused ${library} PRECOMPILE_HEADERS_REUSE_FROM)
    if(reused STREQUAL "velumo_pch_Core")
        set_target_properties(${library} PROPERTIES
                              PRECOMPILE_HEADERS_REUSE_FROM velumo_pch_CoreFuzzed)
    endif()
endfunction()

# velumo_use_pch(<target> [<folder>]): the flavour follows the folder the sources are in. The
# compiler refuses a precompiled header made with a Qt module the target does not link.
function(velumo_use_pch target)
    if(NOT VELUMO_PCH)
        return()
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARGC GREATER 1)
        set(folder ${folder}/${ARGV1})
    endif()
    if(folder MATCHES "^tests(/|$)")
        target_precompile_headers(${target} REUSE_FROM velumo_pch_Tests)
    elseif(folder MATCHES "(^|[/_])(ui|mainwindow|paramwindows|tests|app)(/|$)")
        target_precompile_headers(${target} REUSE_FROM velumo_pch_Widgets)
    else()
        target_precompile_headers(${target} REUSE_FROM velumo_pch_Core)
    endif()
endfunction()

# velumo_library(<name> LINKS <targets...>): a static library of the folder's own sources.
function(velumo_library name)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    velumo_warnings(${name})
    velumo_use_pch(${name})
endfunction()

# velumo_test_build(<target>): how a test program compiles. With VELUMO_UNITY its sources are
# compiled eight to a file, so the heavy test and Qt headers are read once per eight.
function(velumo_test_build target)
    velumo_use_pch(${target})
    if(VELUMO_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()

# velumo_test(<name> [TIMEOUT <seconds>] LINKS <targets...>): one GoogleTest program of the
# folder's sources, run suite by suite from its own folder with the offscreen platform. A test may
# run for TIMEOUT seconds (120 unless given) before it counts as hung.
function(velumo_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "LINKS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} velumo_testsupport GTest::gtest
                          GTest::gmock)
    velumo_test_build(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
    target_compile_definitions(${name} PRIVATE
        VELUMO_PROGRAM_DIR="${VELUMO_PROGRAM_DIR}"
        VELUMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        VELUMO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    velumo_warnings(${name})
    velumo_test_suites(${name} ${ARG_TIMEOUT})
endfunction()

# velumo_test_suites(<target> <seconds>): one ctest test per GoogleTest suite of the program,
# named <target>/<suite> and found when ctest starts (cmake/AddTestSuites.cmake). A suite may run
# for <seconds> per test it holds before it counts as hung.
function(velumo_test_suites target timeout)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(SUITES_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(SUITES_PREFIX ${target})
set(SUITES_TIMEOUT ${timeout})
set(SUITES_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(SUITES_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/AddTestSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
