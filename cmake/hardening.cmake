# Debian's hardening flags for the Linux build, as dpkg-buildflags gives them
# now: those it adds when every hardening feature is on (stack protector,
# fortified functions, format checks, read-only relocations, immediate
# binding) over the flags it gives with them all off. The optimisation and
# debugging flags stay the build type's. Set for this folder and all below it,
# so GLFW's library, built here, gets them as our code does.
function(velmaris_dpkg_buildflags hardening variable out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${hardening}
                            dpkg-buildflags --get ${variable}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

function(velmaris_hardening_flags variable out)
    velmaris_dpkg_buildflags(+all ${variable} hardened)
    velmaris_dpkg_buildflags(-all ${variable} plain)
    list(REMOVE_ITEM hardened ${plain})
    set(${out} ${hardened} PARENT_SCOPE)
endfunction()

velmaris_hardening_flags(CPPFLAGS hardening_cpp)
velmaris_hardening_flags(CFLAGS hardening_c)
velmaris_hardening_flags(CXXFLAGS hardening_cxx)
velmaris_hardening_flags(LDFLAGS hardening_ld)
string(JOIN " " hardening_flags_text ${hardening_cpp} ${hardening_cxx} ${hardening_ld})
message(STATUS "Debian hardening flags: ${hardening_flags_text}")
add_compile_options("$<$<COMPILE_LANGUAGE:C>:${hardening_cpp};${hardening_c}>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${hardening_cpp};${hardening_cxx}>")
add_link_options(${hardening_ld})
