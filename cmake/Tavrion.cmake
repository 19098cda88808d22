# Build helpers shared by every library, program and test of the tree.
#
# Layers: a target may link only to libraries of its own layer or a lower one.
#   PLATFORM (0) < FRAMEWORK (1) < ENGINE (2) < SERVER (3) < the product's
#   levels (4-10, below)
# The server is a special case: of the framework it may use oxal_core only.
# TESTING holds test fixtures (the test office and its kin): only tests may
# link them, and what a fixture brings along does not count against the
# test's own layer.
# Qt Gui and Widgets are forbidden to the platform and server layers, their
# tests and programs included, so that the server never loads them.
# Benchmarks measure anything against anything and sit outside the layers.
# The check (Tavrion_LayerCheck.cmake) runs once every target exists.
#
# The product's subsystem levels, following who uses whom at run time. A
# subsystem links the levels below its own; one that needs a subsystem of its
# own level or above reaches it through the feature registry (a window kind,
# an action, a hook) instead of linking it.
#   APP_BASE      vell_base: data module, application information, feature
#                 registry, tree codes, record types
#   APP_GLOBALS   vell_globals: the help-table cache and the user's rights
#   APP_REGISTERS persons (7), scripting (17), admin (16): the base record card,
#                 code trees, registers, script host, users and rights
#   APP_CASES     cases (6): the case card, actions and the action record
#   APP_FEATURES  records (8), diary (9), ledger (10), documents (12),
#                 communication (13), property (15): all work on cases and
#                 persons
#   APP_WORKBENCH collection (14): over cases, record sets, diary and calls
#   APP_SHELL     vell_shell and the tavrion program: main window and
#                 start-up; links every subsystem
set(TAVRION_LAYER_PLATFORM 0)
set(TAVRION_LAYER_FRAMEWORK 1)
set(TAVRION_LAYER_ENGINE 2)
set(TAVRION_LAYER_SERVER 3)
set(TAVRION_LAYER_APP_BASE 4)
set(TAVRION_LAYER_APP_GLOBALS 5)
set(TAVRION_LAYER_APP_REGISTERS 6)
set(TAVRION_LAYER_APP_CASES 7)
set(TAVRION_LAYER_APP_FEATURES 8)
set(TAVRION_LAYER_APP_WORKBENCH 9)
set(TAVRION_LAYER_APP_SHELL 10)
set(TAVRION_LAYER_TESTING 11)

include(${CMAKE_CURRENT_LIST_DIR}/Tavrion_LayerCheck.cmake)

function(tavrion_set_common_options target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# tavrion_add_library(NAME LAYER SOURCES ... [DEPENDS ...] [PCH ...])
# Sources default to every .cpp/.h of the calling folder (tests/ excluded).
function(tavrion_add_library name layer)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PCH" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  tavrion_set_layer(${name} ${layer} LIBRARY)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  tavrion_set_common_options(${name})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  else()
    target_precompile_headers(${name} PRIVATE <QtCore/QString> <QtCore/QVariant> <QtCore/QList>)
  endif()
endfunction()

# tavrion_add_program(NAME LAYER SOURCES ... DEPENDS ...)
function(tavrion_add_program name layer)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tavrion_set_layer(${name} ${layer} PROGRAM)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  tavrion_set_common_options(${name})
endfunction()

# tavrion_add_tests(LIBRARY [DEPENDS ...] [LABELS ...])
# Every tests/tst_*.cpp beside the library becomes one Qt Test program,
# registered with CTest as LIBRARY.tst_name, run in a clean environment:
# offscreen platform, a temporary home, Greek locale.
function(tavrion_add_tests library)
  if(NOT TAVRION_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPENDS;LABELS;EXTRA_SOURCES" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp)
  get_target_property(library_layer ${library} TAVRION_LAYER_NAME)
  foreach(src IN LISTS test_sources)
    get_filename_component(test_name ${src} NAME_WE)
    set(target ${library}_${test_name})
    add_executable(${target} ${src} ${ARG_EXTRA_SOURCES})
    tavrion_set_layer(${target} ${library_layer} TEST)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${library} ${ARG_DEPENDS} Qt6::Test)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    tavrion_set_common_options(${target})
    add_test(NAME ${library}.${test_name} COMMAND ${target})
    set(test_home ${CMAKE_BINARY_DIR}/testhome/${target})
    file(MAKE_DIRECTORY ${test_home})
    set_tests_properties(${library}.${test_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_RUNTIME_DIR=${test_home};LC_ALL=C.UTF-8;TAVRION_SOURCE_DIR=${PROJECT_SOURCE_DIR};TAVRION_BUILD_DIR=${CMAKE_BINARY_DIR}"
      LABELS "${library};${ARG_LABELS}"
      TIMEOUT 600)
  endforeach()
endfunction()

# tavrion_add_bench(NAME SOURCES ... DEPENDS ...): a benchmark program in build/bin.
function(tavrion_add_bench name)
  if(NOT TAVRION_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tavrion_set_layer(${name} NONE BENCH)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  tavrion_set_common_options(${name})
endfunction()

