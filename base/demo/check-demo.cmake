# Runs the demonstration and compares what it prints with the expected
# transcript: the same lines in the same order, nothing on standard error and
# a zero exit status.
#   cmake -DDEMO=<program> -DEXPECTED=<transcript> -DWORK=<dir> -P check-demo.cmake
execute_process(COMMAND ${DEMO} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status
                TIMEOUT 20)
# The number of the pipe's descriptor depends on what the process inherited.
string(REGEX REPLACE "descriptor [0-9]+," "descriptor N," out "${out}")
file(READ ${EXPECTED} expected)

if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the demonstration ended with status '${status}'\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the demonstration wrote to standard error:\n${err}")
endif()
if(NOT out STREQUAL expected)
  file(WRITE ${WORK}/demo.actual "${out}")
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/demo.actual OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "the demonstration printed other lines than expected:\n${diff}")
endif()
