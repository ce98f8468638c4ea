# Run by ctest before the tests (a TEST_INCLUDE_FILES script): lists a GoogleTest program's tests
# and adds one ctest test per test suite, which runs that suite's tests in one process. A program
# started once per suite instead of once per test saves its start-up (sanitizer, Qt, fonts) for
# every test after a suite's first, which was most of what the tests cost.
#
# Set by the including file: SUITES_PROGRAM (the test program), SUITES_PREFIX (the name before
# each suite's), SUITES_TIMEOUT (seconds a single test may take), SUITES_DIRECTORY (where it
# runs), SUITES_LIST (where the listing is kept between runs).

# The program is asked again only when it was rebuilt since its tests were listed.
if(NOT EXISTS "${SUITES_LIST}" OR "${SUITES_PROGRAM}" IS_NEWER_THAN "${SUITES_LIST}")
    execute_process(COMMAND "${SUITES_PROGRAM}" --gtest_list_tests
                    WORKING_DIRECTORY "${SUITES_DIRECTORY}"
                    OUTPUT_VARIABLE listing
                    ERROR_VARIABLE complaints
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        # A test that always fails says why, rather than the program's tests quietly missing.
        add_test("${SUITES_PREFIX}/NOT_LISTED" "${CMAKE_COMMAND}" -E echo
                 "${SUITES_PROGRAM} could not list its tests (exit ${status}): ${complaints}")
        set_tests_properties("${SUITES_PREFIX}/NOT_LISTED" PROPERTIES WILL_FAIL ON)
        return()
    endif()
    file(WRITE "${SUITES_LIST}" "${listing}")
endif()
# Read as text, so that a semicolon in a parameter's description cannot split a line.
file(READ "${SUITES_LIST}" listing)
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

# A suite's line ends with its dot (a typed suite adds "  # TypeParam = …"); its tests follow,
# indented.
set(suites "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set(count_${suite} 0)
    elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
        math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
endforeach()

foreach(suite IN LISTS suites)
    if(count_${suite} EQUAL 0)
        continue()
    endif()
    set(name "${SUITES_PREFIX}/${suite}")
    math(EXPR timeout "${SUITES_TIMEOUT} * ${count_${suite}}")
    add_test("${name}" "${SUITES_PROGRAM}" "--gtest_filter=${suite}.*")
    set_tests_properties("${name}" PROPERTIES
        WORKING_DIRECTORY "${SUITES_DIRECTORY}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT ${timeout}
        FIXTURES_REQUIRED program_folder)
endforeach()
