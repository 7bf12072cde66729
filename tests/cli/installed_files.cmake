# cmake -DBUILD=<build tree> -DPREFIX=<empty directory> -P installed_files.cmake
# Installs the build tree into PREFIX and checks that zelmar and its manual pages are there.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/zelmar share/man/man1/zelmar.1 share/man/ja/man1/zelmar.1)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/zelmar --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^zelmar \\(Zelmarquintos\\) ${VERSION}\n$")
    message(FATAL_ERROR "the installed zelmar says \"${version}\" (status ${result})")
endif()
file(REMOVE_RECURSE ${PREFIX})
