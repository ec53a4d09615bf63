# Converts a UTF-8 text file into a code page, in place, with iconv; fails
# naming the file when a character has no place in the code page.
# Run as: cmake -DENCODING=CP932 -DFILE=<file> -P encode_text.cmake
cmake_minimum_required(VERSION 3.25)

find_program(ICONV iconv REQUIRED)
execute_process(COMMAND ${ICONV} -f UTF-8 -t ${ENCODING} ${FILE}
                OUTPUT_FILE ${FILE}.encoded ERROR_VARIABLE failure RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${FILE}.encoded)
  message(FATAL_ERROR "${FILE} cannot be written in ${ENCODING}: ${failure}")
endif()
file(RENAME ${FILE}.encoded ${FILE})
