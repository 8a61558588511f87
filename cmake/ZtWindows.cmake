# The Windows build (cmake/mingw-w64-x86_64.cmake): ztsetup.exe from the
# shared layers, the Windows console room (src/platform/windows/) and the
# Windows files room (src/platform/windows_files/), linked statically so that
# it needs only Windows' own DLLs, with wmain as its entry (the arguments
# come as UTF-16).
#
# The console room's parts that use no system header are built on every
# system for the unit tests (tests/platform/windows/), so that their tables
# are tested natively too; Unix includes this file for that list alone.
set(ZT_WINDOWS_PORTABLE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/platform/windows/console_cells.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/windows/console_input_batch.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/windows/console_key_events.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/windows/console_vt_caps.cpp)
if(NOT WIN32)
  return()
endif()

list(FILTER ZT_SOURCES EXCLUDE REGEX "/src/platform/(tty|caps|posix_files)/")
list(REMOVE_ITEM ZT_SOURCES ${PROJECT_SOURCE_DIR}/src/platform/signal_table.cpp)
# What the renderer takes from caps/ without terminfo: the formatter of
# plain capabilities and the table of terminal traits.
list(APPEND ZT_SOURCES ${PROJECT_SOURCE_DIR}/src/platform/caps/plain_format.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/caps/terminal_traits.cpp)
set(ZT_ENTRY src/main_windows.cpp)

# The manifest says the program takes long names (cmake/ztsetup.manifest).
enable_language(RC)

function(zt_windows_program)
  add_executable(ztsetup ${ZT_ENTRY} ${PROJECT_SOURCE_DIR}/cmake/ztsetup.rc)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/cmake/ztsetup.rc PROPERTIES
    OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/ztsetup.manifest)
  target_link_libraries(ztsetup PRIVATE ztlib)
  target_link_options(ztsetup PRIVATE -static -municode)
  zt_warnings(ztsetup)
endfunction()
