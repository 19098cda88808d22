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
#   APP_REGISTERS persons (7), scripting (17): the base record card, code
#                 trees, registers and the script host
#   APP_CASES     cases (6): the case card, actions and the action record
#   APP_FEATURES  records (8), diary (9), ledger (10), documents (12),
#                 communication (13), property (15): all work on cases and
#                 persons; admin (16): users and rights, whose windows print
#                 through the document window and remind through the diary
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
# The layers whose libraries may not load Qt Gui (unless marked windowed).
set(TAVRION_LAYERS_WITHOUT_GUI PLATFORM SERVER)

include(${CMAKE_CURRENT_LIST_DIR}/Tavrion_LayerCheck.cmake)

function(tavrion_set_common_options target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
  tavrion_unity_batches(${target})
endfunction()

# A unity build: the target's sources compiled in batches of eight, each batch
# one unit that includes its sources by their path relative to the unit. CMake's
# own unity build writes absolute paths into its units, so that a checkout in
# another folder could take nothing of them from the compiler cache.
function(tavrion_unity_batches target)
  if(NOT TAVRION_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 2)
    return()
  endif()
  set(unit_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(units)
  set(content)
  set(in_unit 0)
  foreach(src IN LISTS sources)
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH path ${unit_dir} ${src})
    string(APPEND content "#include \"${path}\"\n")
    math(EXPR in_unit "${in_unit} + 1")
    if(in_unit EQUAL 8)
      tavrion_write_unity_unit(units ${unit_dir} "${content}")
      set(content)
      set(in_unit 0)
    endif()
  endforeach()
  if(in_unit GREATER 0)
    tavrion_write_unity_unit(units ${unit_dir} "${content}")
  endif()
  set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${units})
  # GCC takes a class declared in an included file for a header's, and warns
  # when it holds a file-local type; in a unit every source is included.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Writes the next unit of a target (only when its text changed, so that a
# fresh configure rebuilds nothing) and appends it to the list `units_var`.
function(tavrion_write_unity_unit units_var unit_dir content)
  set(units ${${units_var}})
  list(LENGTH units index)
  set(unit ${unit_dir}/unity_${index}.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "${content}" @ONLY)
  list(APPEND units ${unit})
  set(${units_var} ${units} PARENT_SCOPE)
endfunction()

# Moc follows only the sources it saw when it last ran, so a source that
# joins a target already built would miss its moc output: when the list of
# sources changes, the configure step drops moc's stamp to have it run again.
function(tavrion_rerun_moc_on_new_sources target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(before "")
  if(EXISTS ${list_file})
    file(READ ${list_file} before)
  endif()
  if(NOT before STREQUAL "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${sources}")
  endif()
endfunction()

# Moc runs only on targets with a class that needs it: on any other it costs a
# scan and an empty compile. A library's first Q_OBJECT in a file that already
# existed needs a fresh configure (adding a file makes one by itself).
function(tavrion_set_automoc target)
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    cmake_path(ABSOLUTE_PATH src)
    if(EXISTS ${src})
      file(STRINGS ${src} moc_macros REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(moc_macros)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        tavrion_rerun_moc_on_new_sources(${target} "${sources}")
        return()
      endif()
    endif()
  endforeach()
endfunction()

# What libraries precompile unless they name their own headers: Qt Core's
# most used classes, and for the libraries with windows a widget and a painter.
set(TAVRION_CORE_PCH <QtCore/QString> <QtCore/QVariant> <QtCore/QList>)
set(TAVRION_WIDGETS_PCH ${TAVRION_CORE_PCH} <QtWidgets/QWidget> <QtGui/QPainter>)

# Targets that precompile the same headers share one precompiled header: the
# first such target builds it and the others reuse it. Their compile flags
# match, and the headers test none of the macros in which they differ.
function(tavrion_share_pch target)
  string(MD5 key "${ARGN}")
  get_property(owner GLOBAL PROPERTY TAVRION_PCH_${key})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY TAVRION_PCH_${key} ${target})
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
  tavrion_set_automoc(${name})
  if(NOT ARG_PCH)
    if(Qt6::Widgets IN_LIST ARG_DEPENDS)
      set(ARG_PCH ${TAVRION_WIDGETS_PCH})
    else()
      set(ARG_PCH ${TAVRION_CORE_PCH})
    endif()
  endif()
  tavrion_share_pch(${name} ${ARG_PCH})
endfunction()

# tavrion_add_program(NAME LAYER SOURCES ... DEPENDS ...)
function(tavrion_add_program name layer)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tavrion_set_layer(${name} ${layer} PROGRAM)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  tavrion_set_common_options(${name})
  tavrion_set_automoc(${name})
endfunction()

# Test programs come in two kinds, each with one precompiled header that all
# of its kind share: with widgets, and without them for the layers that may
# not load Qt Gui. Every program of a kind links the same Qt modules, so that
# the macros Qt Test's headers look at are the same in all of them. The
# prelude turns the Qt Test main macros into a registration.
set(TAVRION_TEST_DIR ${CMAKE_CURRENT_LIST_DIR}/test)
set(TAVRION_TEST_QT_GUI Qt6::Test Qt6::Network Qt6::Widgets)
set(TAVRION_TEST_QT_CORE Qt6::Test Qt6::Network)
# The prelude is named by include path: an absolute one would be written into
# the generated header and make its compiler-cache key differ per checkout.
set(TAVRION_TEST_PCH_GUI <QtTest> <QtWidgets> <TavrionTestPrelude.h>)
set(TAVRION_TEST_PCH_CORE <QtTest> <TavrionTestPrelude.h>)

# Every test source declares its test class itself and includes its moc
# output, "tst_name.moc". Moc runs on it without include paths: with them it
# would read all of Qt Test and Qt Widgets for each source, seconds apiece,
# and the classes it reads are declared in the source alone.
function(tavrion_moc_test_sources target)
  set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  foreach(src IN LISTS ARGN)
    get_filename_component(name ${src} NAME_WE)
    set(out ${moc_dir}/${name}.moc)
    add_custom_command(OUTPUT ${out}
      COMMAND Qt6::moc ${src} -o ${out}
      DEPENDS ${src} Qt6::moc
      COMMENT "Moc ${name}.cpp"
      VERBATIM)
    target_sources(${target} PRIVATE ${out})
    set_source_files_properties(${out} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  target_include_directories(${target} PRIVATE ${moc_dir})
endfunction()

# The main() of the shared test programs, compiled once for all of them.
function(tavrion_add_test_main)
  if(NOT TARGET tavrion_testmain)
    add_library(tavrion_testmain STATIC ${TAVRION_TEST_DIR}/TavrionTestMain.cpp)
    tavrion_set_layer(tavrion_testmain TESTING LIBRARY)
    target_link_libraries(tavrion_testmain PRIVATE Qt6::Test)
    tavrion_set_common_options(tavrion_testmain)
  endif()
endfunction()

# tavrion_add_test_program(TARGET LAYER KIND "LIBRARY;DEPENDS..." SOURCES...)
# KIND is GUI or CORE.
function(tavrion_add_test_program target layer kind depends)
  add_executable(${target} ${ARGN})
  tavrion_set_layer(${target} ${layer} TEST)
  if(kind STREQUAL "GUI" AND layer IN_LIST TAVRION_LAYERS_WITHOUT_GUI)
    set_target_properties(${target} PROPERTIES TAVRION_WINDOWED TRUE)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  tavrion_moc_test_sources(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE ${depends} ${TAVRION_TEST_QT_${kind}})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests ${TAVRION_TEST_DIR})
  # Qt Test's headers look at these two and Qt gives every folder its own
  # value, which would spoil the shared header; only QFINDTESTDATA needs them.
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  tavrion_set_common_options(${target})
  tavrion_share_pch(${target} ${TAVRION_TEST_PCH_${kind}})
endfunction()

# Where the test programs make their temporary folders. Their databases,
# settings files and documents are thrown away at the end, and on a disk
# every commit and every settings save waits for the disk to write it: a
# folder in memory (tmpfs) where the system has one with room for the
# databases of a parallel run (a container's is often only 64 MB). Empty:
# the system's.
set(_tavrion_test_temp_default "")
if(IS_DIRECTORY /dev/shm)
  execute_process(COMMAND df -Pk /dev/shm OUTPUT_VARIABLE _tavrion_shm_df RESULT_VARIABLE _tavrion_shm_rc ERROR_QUIET)
  # The second line: file system, size, used, available (KiB), use %, mount.
  if(_tavrion_shm_rc EQUAL 0 AND _tavrion_shm_df MATCHES "\n[^\n]* +[0-9]+ +[0-9]+ +([0-9]+) +[0-9]+%")
    if(CMAKE_MATCH_1 GREATER_EQUAL 4194304)
      set(_tavrion_test_temp_default /dev/shm)
    endif()
  endif()
endif()
set(TAVRION_TEST_TEMP_DIR "${_tavrion_test_temp_default}" CACHE PATH
  "Temporary folder of the test programs (a tmpfs spares them the disk's writes)")

# Registers one CTest test NAME running COMMAND in a clean environment of its
# own (offscreen platform, the temporary home HOME_NAME, Greek locale, the
# temporary folder TAVRION_TEST_TEMP_DIR) with the variables EXTRA_ENV added.
function(_tavrion_register_test library name home_name labels extra_env)
  add_test(NAME ${name} COMMAND ${ARGN})
  set(test_home ${CMAKE_BINARY_DIR}/testhome/${home_name})
  file(MAKE_DIRECTORY ${test_home})
  # It is the test's runtime folder too, which Qt wants private.
  file(CHMOD ${test_home} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  # Embedded Firebird keeps its lock tables in shared files named by the
  # database file's inode: a test killed while holding one left the next
  # database to reuse that inode, in any other test, waiting for ever. Each
  # test keeps its own.
  file(MAKE_DIRECTORY ${test_home}/firebird)
  # Qt Test's watchdog of 300 s covers the whole program rather than one
  # function on this Qt, so a server test on a loaded machine died with a
  # passing function; CTest's time-out is the bound, the watchdog just below
  # it still prints the stack.
  set(environment "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_RUNTIME_DIR=${test_home};LC_ALL=C.UTF-8;TAVRION_SOURCE_DIR=${PROJECT_SOURCE_DIR};TAVRION_BUILD_DIR=${CMAKE_BINARY_DIR};FIREBIRD_LOCK=${test_home}/firebird;QTEST_FUNCTION_TIMEOUT=590000")
  if(TAVRION_TEST_TEMP_DIR)
    list(APPEND environment "TMPDIR=${TAVRION_TEST_TEMP_DIR}")
  endif()
  list(APPEND environment ${extra_env})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${environment}"
    LABELS "${library};${labels}"
    TIMEOUT 600)
endfunction()

# tavrion_add_test_variant(LIBRARY TEST SUFFIX VARIABLE=VALUE...): the test
# class TEST of LIBRARY's shared test program once more, as
# LIBRARY.TEST.SUFFIX, with the variables set.
function(tavrion_add_test_variant library test_name suffix)
  if(NOT TAVRION_BUILD_TESTS)
    return()
  endif()
  _tavrion_register_test(${library} ${library}.${test_name}.${suffix} ${library}_${test_name}_${suffix} "" "${ARGN}"
    ${library}_tests ${test_name})
endfunction()

# tavrion_add_tests(LIBRARY [DEPENDS ...] [LABELS ...] [EXTRA_SOURCES ...])
# Every tests/tst_*.cpp beside the library is one Qt Test class, registered
# with CTest as LIBRARY.tst_name and run in its own process in a clean
# environment: offscreen platform, a temporary home, Greek locale. The classes
# share one program, LIBRARY_tests, whose first argument names the class to
# run, so that a library's tests pay one link; a source with its own main()
# is a program of its own.
function(tavrion_add_tests library)
  if(NOT TAVRION_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPENDS;LABELS;EXTRA_SOURCES" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp)
  get_target_property(layer ${library} TAVRION_LAYER_NAME)
  # A windowed platform library (see the layer check) is tested with widgets.
  get_target_property(windowed ${library} TAVRION_WINDOWED)
  if(layer IN_LIST TAVRION_LAYERS_WITHOUT_GUI AND NOT windowed)
    set(kind CORE)
  else()
    set(kind GUI)
  endif()
  set(shared_sources)
  foreach(src IN LISTS test_sources)
    file(STRINGS ${src} own_main REGEX "^int main\\(" LIMIT_COUNT 1)
    get_filename_component(test_name ${src} NAME_WE)
    if(own_main)
      tavrion_add_test_program(${library}_${test_name} ${layer} ${kind} "${library};${ARG_DEPENDS}"
        ${src} ${ARG_EXTRA_SOURCES})
      set(command ${library}_${test_name})
    else()
      list(APPEND shared_sources ${src})
      set(command ${library}_tests ${test_name})
    endif()
    _tavrion_register_test(${library} ${library}.${test_name} ${library}_${test_name} "${ARG_LABELS}" "" ${command})
  endforeach()
  if(shared_sources)
    tavrion_add_test_main()
    tavrion_add_test_program(${library}_tests ${layer} ${kind} "${library};${ARG_DEPENDS};tavrion_testmain"
      ${shared_sources} ${ARG_EXTRA_SOURCES})
  endif()
endfunction()

# tavrion_add_bench(NAME SOURCES ... DEPENDS ...): a benchmark program in build/bin.
function(tavrion_add_bench name)
  if(NOT TAVRION_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/bench/Tavrion_BenchSources.cpp)
  # Run by hand, a bench finds the source folder it was built from.
  target_compile_definitions(${name} PRIVATE TAVRION_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}")
  tavrion_set_layer(${name} NONE BENCH)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  tavrion_set_common_options(${name})
  tavrion_set_automoc(${name})
endfunction()

