# Graphics contexts, colours, visuals, images, bitmaps, cursors, regions,
# geometry records, events and drag contexts of liborva-gdk.
set(_orva_gdk_graphics ${CMAKE_CURRENT_LIST_DIR})

# The library may already compile every src/*.cc; add only what it lacks.
set(_orva_gdk_graphics_units
  bitmap color colormap colormap-class cursor drag-context drag-context-class event gc gc-class
  gc-values image image-class keyval rectangle region visual)
get_target_property(_orva_gdk_sources orva-gdk SOURCES)
foreach(_unit IN LISTS _orva_gdk_graphics_units)
  set(_file ${_orva_gdk_graphics}/src/${_unit}.cc)
  if(NOT _file IN_LIST _orva_gdk_sources)
    target_sources(orva-gdk PRIVATE ${_file})
  endif()
endforeach()
if(TARGET orva-pango)
  get_target_property(_orva_gdk_links orva-gdk LINK_LIBRARIES)
  if(NOT orva-pango IN_LIST _orva_gdk_links)
    target_link_libraries(orva-gdk PUBLIC orva-pango)
  endif()
endif()

if(BUILD_TESTING)
  foreach(_test region color cursor event gc image drag_context)
    orva_add_gtest(gdk_${_test}_test SOURCES ${_orva_gdk_graphics}/tests/${_test}_test.cc
                   LIBS orva-gdk XVFB SCREEN 1024x768x24)
  endforeach()
  # Reads the window manager hints back from the X server.
  target_link_libraries(gdk_region_test PRIVATE PkgConfig::ORVA_X11)
  # Colormaps also run on an 8-bit PseudoColor screen, whose 256 cells run out.
  orva_add_gtest(gdk_colormap_test SOURCES ${_orva_gdk_graphics}/tests/colormap_test.cc
                 LIBS orva-gdk XVFB SCREEN 1024x768x24)
  orva_add_gtest(gdk_colormap8_test SOURCES ${_orva_gdk_graphics}/tests/colormap_test.cc
                 LIBS orva-gdk XVFB SCREEN 640x480x8)
endif()
