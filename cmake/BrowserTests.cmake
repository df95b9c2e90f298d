# Tests that drive the system's Chromium through playwright-core, written
# with Node's own test runner.
include_guard(GLOBAL)

find_program(ORVA_NODE node)
find_program(ORVA_NPM npm)

# Cached, so that every directory including this module sees them, not only
# the first (the guard above skips the rest of the file after that).
set(ORVA_BROWSER_TEST_DIR ${PROJECT_SOURCE_DIR}/testing/browser CACHE INTERNAL "")
set(ORVA_BROWSER_NODE_DIR ${CMAKE_BINARY_DIR}/testing/browser CACHE INTERNAL "")

# The npm packages are installed once per build directory by a CTest fixture,
# so that `ctest -j` runs `npm ci` once before any browser test.
function(_orva_browser_test_setup)
  get_property(done GLOBAL PROPERTY ORVA_BROWSER_SETUP_DEFINED)
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY ORVA_BROWSER_SETUP_DEFINED TRUE)
  add_test(NAME browser_node_modules
           COMMAND ${ORVA_BROWSER_TEST_DIR}/setup-node-modules.sh ${ORVA_BROWSER_TEST_DIR}
                   ${ORVA_BROWSER_NODE_DIR})
  set_tests_properties(browser_node_modules PROPERTIES FIXTURES_SETUP orva_browser_node_modules
                       LABELS browser TIMEOUT 600)
endfunction()

# add_browser_test(NAME <name> SCRIPT <file.mjs> [ENV <VAR=value>...] [LABELS <labels...>]
#                  [TIMEOUT <seconds>])
#
# Registers a CTest test running `node --test <script>` with the browser
# tests' node_modules on NODE_PATH (see testing/browser/launch.mjs for the
# Chromium launcher). ENV values may hold generator expressions, e.g.
# ORVA_SERVER=$<TARGET_FILE:my_server>.
function(add_browser_test)
  cmake_parse_arguments(B "" "NAME;SCRIPT;TIMEOUT" "ENV;LABELS" ${ARGN})
  if(NOT B_NAME OR NOT B_SCRIPT)
    message(FATAL_ERROR "add_browser_test needs NAME and SCRIPT")
  endif()
  if(NOT ORVA_NODE OR NOT ORVA_NPM)
    message(WARNING "node/npm not found: browser test ${B_NAME} not registered (scripts/install-deps)")
    return()
  endif()
  _orva_browser_test_setup()
  get_filename_component(script ${B_SCRIPT} ABSOLUTE)
  add_test(NAME ${B_NAME} COMMAND ${ORVA_NODE} --test ${script}
           WORKING_DIRECTORY ${ORVA_BROWSER_NODE_DIR})
  if(NOT B_TIMEOUT)
    set(B_TIMEOUT 300)
  endif()
  set_tests_properties(${B_NAME} PROPERTIES
    FIXTURES_REQUIRED orva_browser_node_modules
    TIMEOUT ${B_TIMEOUT}
    LABELS "browser;${B_LABELS}"
    ENVIRONMENT "NODE_PATH=${ORVA_BROWSER_NODE_DIR}/node_modules;ORVA_BROWSER_TEST_DIR=${ORVA_BROWSER_TEST_DIR};${B_ENV}")
endfunction()
