# Compares `levelcheck --dump` with the committed copy of every level's data (dump.json beside
# this file), byte for byte, so that a change to how the levels are written down cannot change
# what they hold. On a difference it writes the new dump to OUT and names the diff to run.
#
#     cmake -DLEVELCHECK=path/to/levelcheck -DEXPECTED=dump.json -DOUT=dump.new.json -P same_dump.cmake
#
# A deliberate change to the levels' data updates the copy: levelcheck --dump > tests/levelcheck/dump.json
execute_process(COMMAND "${LEVELCHECK}" --dump OUTPUT_VARIABLE got RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "levelcheck --dump exited with ${rc}")
endif()
file(READ "${EXPECTED}" want)
if(NOT got STREQUAL want)
    file(WRITE "${OUT}" "${got}")
    message(FATAL_ERROR "levelcheck --dump differs from ${EXPECTED}; see: diff ${EXPECTED} ${OUT}")
endif()
