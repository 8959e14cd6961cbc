# The program's version is written once, in its version resource
# (resources/velmaris.rc): the "FileVersion" text, which the numeric
# FILEVERSION and PRODUCTVERSION lines must repeat.
set(velmaris_version_script ${CMAKE_SOURCE_DIR}/resources/velmaris.rc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${velmaris_version_script})
file(STRINGS ${velmaris_version_script} version_text REGEX "VALUE \"FileVersion\"")
if(NOT version_text MATCHES "\"([0-9]+)\\.([0-9]+)\\.([0-9]+)\"")
    message(FATAL_ERROR "no \"FileVersion\" of the form \"major.minor.patch\" in ${velmaris_version_script}")
endif()
set(VELMARIS_VERSION ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
set(version_numbers_text ${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0)
file(STRINGS ${velmaris_version_script} version_number_lines REGEX "^[ \t]*(FILE|PRODUCT)VERSION[ \t]")
foreach(line IN LISTS version_number_lines)
    if(NOT line MATCHES "VERSION[ \t]+${version_numbers_text}[ \t]*$")
        message(FATAL_ERROR "\"${line}\" in ${velmaris_version_script} differs from \"FileVersion\" ${VELMARIS_VERSION}")
    endif()
endforeach()
