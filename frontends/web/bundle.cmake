# Writes the release artifact of the browser version: OUT/NAME/ with the files the page needs (FILES,
# paths under SITE separated by commas: those the service worker keeps, and the worker), nothing
# else, and OUT/NAME.zip holding that folder. A folder left by an earlier build goes first, so that
# a file the page no longer needs does not linger in it.
#   cmake -DSITE=dir -DOUT=dir -DNAME=matchfix-web-1.0 -DFILES=a,b -P bundle.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(_dir ${OUT}/${NAME})
file(REMOVE_RECURSE ${_dir} ${OUT}/${NAME}.zip)
foreach(_file ${FILES})
    get_filename_component(_sub ${_file} DIRECTORY)
    file(COPY ${SITE}/${_file} DESTINATION ${_dir}/${_sub})
endforeach()
# One fixed time on every entry, so that the same files make the same archive.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${NAME}.zip --format=zip "--mtime=2000-01-01 00:00:00 UTC" ${NAME}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "could not write ${OUT}/${NAME}.zip")
endif()
