# Shared build helpers.

# chulha_add_test(<name> SOURCES <files...> LIBS <targets...> [WIDGETS] [STATION_SCREEN] [LABELS <labels>])
# One GoogleTest executable, discovered at test time so that the discovery run
# does not need a display. WIDGETS links the QApplication-based main.
# STATION_SCREEN gives the offscreen platform one screen of 1600x1000, the
# smallest a station must fit (otherwise it has the platform's 800x600).
function(chulha_add_test name)
  cmake_parse_arguments(T "WIDGETS;STATION_SCREEN" "" "SOURCES;LIBS;LABELS" ${ARGN})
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
  set(platform "offscreen")
  if(T_STATION_SCREEN)
    set(platform "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/station_screen.json")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=${platform}"
      LABELS "${labels}"
      TIMEOUT 300)
endfunction()
