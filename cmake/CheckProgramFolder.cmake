# Checks that the program folder holds only what the build puts there: -DFOLDER=<program folder>.
# Run after every test (a ctest fixture's clean-up), it names any file a test left beside the
# program, where only the test's own temporary folders may be written.
file(GLOB present RELATIVE "${FOLDER}" "${FOLDER}/*")
set(strays)
foreach(name ${present})
    if(NOT name MATCHES "^(velumo|velumo-unitsim|libHLVClientConnection\\.so(\\..*)?|HLVClientConnection_[A-Z][A-Z]\\.msg|VLMO[A-Z][A-Z]\\.(mdb|html))$")
        list(APPEND strays "${name}")
    endif()
endforeach()
if(strays)
    list(JOIN strays ", " named)
    message(FATAL_ERROR "A test wrote into the program folder ${FOLDER}: ${named}")
endif()
