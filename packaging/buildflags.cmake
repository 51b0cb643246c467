# The distribution's build flags (dpkg-buildflags: fortified functions, the stack protector, a
# read-only relocation table bound at start-up, source paths mapped out of the debug data), for a
# build that makes the game for a package: MATCHFIX_DEB_BUILDFLAGS, on in the `default` and `play`
# presets. Included before any target is made, so that every object of the game gets them.
# DEB_BUILD_MAINT_OPTIONS from the environment is respected; without it every hardening feature
# is asked for (hardening=+all), bindnow included. Debian's -Werror=format-security is left out:
# a newer compiler's warning never stops a player's build (the test builds make warnings errors
# on their own). Debian package: dpkg-dev.
if(NOT MATCHFIX_DEB_BUILDFLAGS)
    return()
endif()
find_program(MATCHFIX_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT MATCHFIX_DPKG_BUILDFLAGS)
    message(WARNING "dpkg-buildflags not found (Debian package dpkg-dev): built without the distribution's hardening flags")
    return()
endif()
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    set(_maint $ENV{DEB_BUILD_MAINT_OPTIONS})
else()
    set(_maint hardening=+all)
endif()
foreach(_kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run in the source folder: its path is the one that -ffile-prefix-map maps to ".".
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${_maint} ${MATCHFIX_DPKG_BUILDFLAGS} --get ${_kind}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${_kind} failed")
    endif()
    separate_arguments(_flags UNIX_COMMAND "${_flags}")
    list(FILTER _flags EXCLUDE REGEX "^-Werror")
    list(JOIN _flags " " _deb_${_kind})
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${_deb_CPPFLAGS} ${_deb_CXXFLAGS}")
foreach(_link EXE SHARED MODULE)
    string(APPEND CMAKE_${_link}_LINKER_FLAGS " ${_deb_LDFLAGS}")
endforeach()
message(STATUS "dpkg-buildflags (${_maint}): ${_deb_CPPFLAGS} ${_deb_CXXFLAGS}; linking: ${_deb_LDFLAGS}")
