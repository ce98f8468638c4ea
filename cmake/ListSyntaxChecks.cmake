# Turns a compile_commands.json into one shell line per source file of the project that runs only
# the compiler's front end on it (-fsyntax-only) in the file's build folder. Files the build
# generates (in the build folder, such as the moc collections and the compiled resources) are left
# out: they are not ours to keep.
#   cmake -DDATABASE=<compile_commands.json> -DSOURCE_DIR=<tree> -DBUILD_DIR=<build folder>
#         -DOUTPUT=<file>
#         [-DFOLDERS=<folder;...>] -P ListSyntaxChecks.cmake
# FOLDERS, when given, keeps only the sources under those folders of the tree.
file(READ "${DATABASE}" database)
string(JSON count LENGTH "${database}")
math(EXPR last "${count} - 1")
set(kept "^${SOURCE_DIR}/")
if(FOLDERS)
    list(JOIN FOLDERS "|" alternatives)
    set(kept "^${SOURCE_DIR}/(${alternatives})/")
endif()
set(lines "")
foreach(index RANGE ${last})
    string(JSON entry GET "${database}" ${index})
    string(JSON source GET "${entry}" file)
    if(NOT source MATCHES "${kept}" OR source MATCHES "^${BUILD_DIR}/")
        continue()
    endif()
    string(JSON directory GET "${entry}" directory)
    string(JSON command GET "${entry}" command)
    string(APPEND lines "cd '${directory}' && ${command} -fsyntax-only\n")
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
