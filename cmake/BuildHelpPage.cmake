# Builds one language's help page: -DSOURCE_DIR=data/help/<language> -DOUTPUT=.../VLMO<language>.html
#
# The language folder holds page.html, the page around the topics with the placeholders
# @CONTENTS@ and @TOPICS@, and one fragment per topic, named after its help context id in four
# digits (0030.html), that begins with <h2 id="h<id>">heading</h2>. The topics follow one another
# in the order of their ids; the contents list links each heading.
set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")

file(READ "${SOURCE_DIR}/page.html" page)
if(NOT page MATCHES "@CONTENTS@" OR NOT page MATCHES "@TOPICS@")
    message(FATAL_ERROR "${SOURCE_DIR}/page.html: @CONTENTS@ or @TOPICS@ is missing")
endif()

file(GLOB fragments "${SOURCE_DIR}/[0-9][0-9][0-9][0-9].html")
list(SORT fragments)
if(NOT fragments)
    message(FATAL_ERROR "${SOURCE_DIR}: no topic")
endif()

set(contents "<ul>\n")
set(topics "")
foreach(fragment ${fragments})
    get_filename_component(name "${fragment}" NAME_WE)
    math(EXPR id "${name}")
    file(READ "${fragment}" text)
    string(REGEX MATCH "^[ \t\r\n]*<h2 id=\"h([0-9]+)\">([^<]+)</h2>" heading "${text}")
    if(NOT heading OR NOT CMAKE_MATCH_1 EQUAL id)
        message(FATAL_ERROR "${fragment}: must begin with <h2 id=\"h${id}\">heading</h2>")
    endif()
    string(APPEND contents "<li><a href=\"#h${id}\">${CMAKE_MATCH_2}</a></li>\n")
    string(APPEND topics "${text}\n")
endforeach()
string(APPEND contents "</ul>")

string(REPLACE "@CONTENTS@" "${contents}" page "${page}")
string(REPLACE "@TOPICS@" "${topics}" page "${page}")
file(WRITE "${partial}" "${page}")
file(RENAME "${partial}" "${OUTPUT}")
