# Small helpers shared by every subdirectory.

# orva_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [XVFB] [SCREEN <WxHxDepth>]
#                [LABELS <labels...>] [TIMEOUT <seconds>])
#
# Builds one GoogleTest program and registers it with CTest as a single test.
# XVFB runs it under its own X server (CI has no display); SCREEN picks the
# screen geometry and depth, e.g. "1024x768x24" or "640x480x8".
function(orva_add_gtest name)
  cmake_parse_arguments(T "XVFB" "SCREEN;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/testing)
  if(T_XVFB)
    if(NOT T_SCREEN)
      set(T_SCREEN "1024x768x24")
    endif()
    find_program(XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name}
             COMMAND ${XVFB_RUN} -a -s "-screen 0 ${T_SCREEN} -extension GLX"
                     $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# orva_install_library(<target> PC <pc-name> DESCRIPTION <text>
#                      [REQUIRES <pkg-config modules...>] [HEADERS_DIR <dir> HEADERS_DEST <subdir>])
#
# Installs a shared library, its public headers under include/orva/..., and a
# pkg-config file so that an installed copy can be used with
# `pkg-config --cflags --libs <pc-name>`.
function(orva_install_library target)
  cmake_parse_arguments(L "" "PC;DESCRIPTION;HEADERS_DIR;HEADERS_DEST;LIBNAME" "REQUIRES" ${ARGN})
  install(TARGETS ${target}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(L_HEADERS_DIR)
    install(DIRECTORY ${L_HEADERS_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${L_HEADERS_DEST}
            FILES_MATCHING PATTERN "*.h")
  endif()
  if(L_PC)
    if(NOT L_LIBNAME)
      get_target_property(L_LIBNAME ${target} OUTPUT_NAME)
      if(NOT L_LIBNAME)
        set(L_LIBNAME ${target})
      endif()
    endif()
    string(REPLACE ";" " " L_REQUIRES_STR "${L_REQUIRES}")
    set(pc "${CMAKE_CURRENT_BINARY_DIR}/${L_PC}.pc")
    # Relative to where the .pc file lands, so an installed tree can be moved
    # or installed with `cmake --install --prefix <dir>`.
    file(RELATIVE_PATH pc_to_prefix "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
    string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
    file(WRITE ${pc}
"prefix=\${pcfiledir}/${pc_to_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: ${L_PC}
Description: ${L_DESCRIPTION}
Version: ${PROJECT_VERSION}
Requires: ${L_REQUIRES_STR}
Cflags: -I\${includedir}
Libs: -L\${libdir} -l${L_LIBNAME}
")
    install(FILES ${pc} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endif()
endfunction()

# The interface version of every shared library of the tree. Raise it when a
# library changes incompatibly, so that programs linked against the previous
# one keep finding it (lib<name>.so.<ORVA_SOVERSION>).
set(ORVA_SOVERSION 0)

# orva_version_shared_libraries()
#
# Gives every shared library defined so far, in this directory and below, a
# versioned file name and a soname: lib<name>.so.<version> is the file,
# lib<name>.so.<ORVA_SOVERSION> (the soname, which programs record) and
# lib<name>.so (what the linker looks for) are symbolic links to it, in the
# build tree and in an install. Loadable modules keep their plain names, and a
# library that sets its own SOVERSION keeps it. Called once, after every
# subdirectory is added, so that no subdirectory needs to repeat it.
function(orva_version_shared_libraries)
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  while(dirs)
    list(GET dirs 0 dir)
    list(REMOVE_AT dirs 0)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(soversion ${target} SOVERSION)
      if(type STREQUAL "SHARED_LIBRARY" AND soversion STREQUAL "soversion-NOTFOUND")
        set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION}
                                                   SOVERSION ${ORVA_SOVERSION})
      endif()
    endforeach()
  endwhile()
endfunction()
