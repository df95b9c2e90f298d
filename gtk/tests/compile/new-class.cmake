# Generates a class Adjustment (GtkAdjustment, deriving from Object) with two
# bridged class functions into SCRATCH, as a developer adding it would.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${PYTHON} ${TOOLS}/new-class --root ${SCRATCH} Adjustment Object
                        GtkAdjustment
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "new-class failed: ${status}")
endif()
file(APPEND ${SCRATCH}/src/adjustment.members
     "handler    changed        void()\nhandler    value_changed  void()\n")
execute_process(COMMAND ${PYTHON} ${TOOLS}/bridge --root ${SCRATCH} adjustment
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "bridge failed: ${status}")
endif()
foreach(file include/orva/gtk/adjustment.h include/orva/gtk/adjustment-class.h
             src/adjustment.cc src/adjustment-class.cc)
  if(NOT EXISTS ${SCRATCH}/${file})
    message(FATAL_ERROR "not written: ${file}")
  endif()
endforeach()
file(READ ${SCRATCH}/src/adjustment-class.cc record)
if(NOT record MATCHES "FactoryRegistration registration\\(Orva::Private::Layer::gtk, \"GtkAdjustment\"")
  message(FATAL_ERROR "the record does not register its factory")
endif()
if(NOT record MATCHES "install_handler<&GtkAdjustmentClass::value_changed")
  message(FATAL_ERROR "the record does not redirect value_changed")
endif()

# Unit names lose the capitals of names like HScale ("hscale"): the tool
# takes the class name from the record, not from the unit.
set(gtk ${TOOLS}/..)
file(COPY ${gtk}/include/orva/gtk/hscale.h ${gtk}/include/orva/gtk/hscale-class.h
     DESTINATION ${SCRATCH}/include/orva/gtk)
file(COPY ${gtk}/src/hscale.cc ${gtk}/src/hscale-class.cc DESTINATION ${SCRATCH}/src)
file(WRITE ${SCRATCH}/src/hscale.members "klass GtkScaleClass\nhandler draw_value void()\n")
execute_process(COMMAND ${PYTHON} ${TOOLS}/bridge --root ${SCRATCH} hscale
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "bridge failed on hscale: ${status}")
endif()
file(READ ${SCRATCH}/src/hscale.cc source)
if(NOT source MATCHES "void HScale::draw_value_impl\\(\\)")
  message(FATAL_ERROR "the bridged member is not HScale's:\n${source}")
endif()
