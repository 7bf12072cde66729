# zelmar_warnings(<target>): the project's warning set, as errors unless ZELMAR_WERROR is off.
function(zelmar_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- $<$<BOOL:${ZELMAR_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                               -Wno-sign-conversion $<$<BOOL:${ZELMAR_WERROR}>:-Werror>)
    endif()
endfunction()
