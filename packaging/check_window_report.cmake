# cmake -DPROGRAM=... -DEXPECTED=... -P check_window_report.cmake
# Starts the program with REZONANS_PRINT_WINDOW=1 (the caller sets the platform) and compares
# what it prints once its window has been painted with the expected report. A program built for
# another processor is started through the emulator in REZONANS_TEST_EMULATOR.
set(ENV{REZONANS_PRINT_WINDOW} 1)
separate_arguments(_emulator UNIX_COMMAND "$ENV{REZONANS_TEST_EMULATOR}")
execute_process(COMMAND ${_emulator} ${PROGRAM} OUTPUT_VARIABLE shown RESULT_VARIABLE result
                TIMEOUT 60)
file(READ ${EXPECTED} expected)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${result}; it printed:\n${shown}")
endif()
if(NOT shown STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} printed:\n${shown}\nexpected:\n${expected}")
endif()
