# Text, date and translation utilities of liborva-base, and their tests.
target_sources(orva-base PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/text.cc
  ${CMAKE_CURRENT_LIST_DIR}/src/utf-string.cc
  ${CMAKE_CURRENT_LIST_DIR}/src/timedate.cc
  ${CMAKE_CURRENT_LIST_DIR}/src/i18n.cc)

if(BUILD_TESTING)
  orva_add_gtest(base_text_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/text_test.cc LIBS orva-base)
  orva_add_gtest(base_timedate_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/timedate_test.cc
                 LIBS orva-base)

  # The translation test compiles a real message catalogue at run time.
  find_program(ORVA_MSGFMT msgfmt REQUIRED)
  orva_add_gtest(base_i18n_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/i18n_test.cc LIBS orva-base)
  target_compile_definitions(base_i18n_test PRIVATE ORVA_MSGFMT="${ORVA_MSGFMT}")
endif()
