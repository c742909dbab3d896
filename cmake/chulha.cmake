# Shared build helpers.

# chulha_add_test(<name> SOURCES <files...> LIBS <targets...> [WIDGETS] [LABELS <labels>])
# One GoogleTest executable, discovered at test time so that the discovery run
# does not need a display. WIDGETS links the QApplication-based main.
function(chulha_add_test name)
  cmake_parse_arguments(T "WIDGETS" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_WIDGETS)
    target_link_libraries(${name} PRIVATE test_support_widgets)
  else()
    target_link_libraries(${name} PRIVATE test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  set(labels ${T_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      LABELS "${labels}"
      TIMEOUT 300)
endfunction()
