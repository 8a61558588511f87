# The tests of the Windows program, in two halves.
#
# In the Windows build (cmake/mingw-w64-x86_64.cmake, ZT_TESTS=ON):
# unit_tests.exe, and the helpers of the tests below; the unit tests that need no Unix terminal, no terminfo,
# no libvterm and no POSIX call, with GoogleTest built from Debian's own
# sources (/usr/src/googletest) by the same cross-compiler, linked
# statically like ztsetup.exe.
#
# In the Linux build (ZT_TESTS=ON): tests/windows/*_test.sh, one ctest test
# each, which run that build's ztsetup.exe and unit_tests.exe under Wine
# (ZT_WIN_BUILD names it; `make test` builds it first). They share one Wine
# prefix, and `wineserver -k` at the end of each stops every program of that
# prefix: never two at once.
set(ZT_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for the Windows build")
set(ZT_WIN_BUILD ${PROJECT_SOURCE_DIR}/build-windows CACHE PATH "The Windows build the Wine tests run")

# The empty console program of `make bench`'s Windows figures: Wine's own
# share of ztsetup.exe's (bench/windows_figures.h).
if(WIN32)
  add_executable(empty_console EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/windows/empty_console.cpp)
  target_link_options(empty_console PRIVATE -static -municode)
  zt_warnings(empty_console)
endif()

if(NOT ZT_TESTS)
  return()
endif()

if(WIN32)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZT_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  file(GLOB_RECURSE ZT_WIN_TEST_SOURCES CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/*_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  # The Unix console's rooms (and keys/, whose tests read terminfo), what drives a Unix terminal or a child
  # process, the POSIX files room's tests, and those that read files through
  # POSIX calls to fake their faults.
  list(FILTER ZT_WIN_TEST_SOURCES EXCLUDE REGEX
       "/tests/(platform/(tty|caps|keys|render|posix_files)|e2e|fuzz|tools|mutate|windows)/")
  list(FILTER ZT_WIN_TEST_SOURCES EXCLUDE REGEX
       "/tests/support/(child_process|vterm_terminal|terminal_entry)\\.cpp$")
  list(FILTER ZT_WIN_TEST_SOURCES EXCLUDE REGEX
       "/tests/(platform/(signal_table|locale_encoding)|commands/(fd_output|planted_link_commands|settings_commands)|core/(config_file|main_menu|read_config_lines))_test\\.cpp$")

  # Its C library has no mkdtemp, which the scratch folders are made with.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/scratch_folder.cpp PROPERTIES
    COMPILE_OPTIONS "-include;${PROJECT_SOURCE_DIR}/tests/windows/mkdtemp_shim.h")

  add_executable(unit_tests ${ZT_WIN_TEST_SOURCES})
  target_include_directories(unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(unit_tests PRIVATE ztlib gtest_main)
  target_link_options(unit_tests PRIVATE -static)
  zt_warnings(unit_tests)

  # The end-to-end tests' Windows helpers (tests/windows/tools/): a stand-in
  # for ZT.EXE holding ZT.CNF open, and a user resizing the console window.
  foreach(tool hold_file resize_console)
    add_executable(${tool} ${PROJECT_SOURCE_DIR}/tests/windows/tools/${tool}.cpp)
    target_link_options(${tool} PRIVATE -static -municode)
    zt_warnings(${tool})
  endforeach()
  return()
endif()

enable_testing()
zt_script_tests(windows ${PROJECT_SOURCE_DIR}/tests/windows/*_test.sh
  "ZT_BUILD=${PROJECT_BINARY_DIR};ZT_SOURCE=${PROJECT_SOURCE_DIR};ZT_WIN_BUILD=${ZT_WIN_BUILD}"
  TIMEOUT 600 SKIP_RETURN_CODE 77 RESOURCE_LOCK wine_prefix)
