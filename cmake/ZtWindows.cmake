# The Windows build (cmake/mingw-w64-x86_64.cmake): ztsetup.exe from the
# shared layers, the Windows console room (src/platform/windows/) and the
# Windows files room (src/platform/windows_files/), linked statically so that
# it needs only Windows' own DLLs, with wmain as its entry (the arguments
# come as UTF-16).
list(FILTER ZT_SOURCES EXCLUDE REGEX "/src/platform/(tty|caps|posix_files)/")
list(REMOVE_ITEM ZT_SOURCES ${PROJECT_SOURCE_DIR}/src/platform/signal_table.cpp)
# The renderer's formatter of plain capabilities, which needs no terminfo.
list(APPEND ZT_SOURCES ${PROJECT_SOURCE_DIR}/src/platform/caps/plain_format.cpp)
# Local stand-in until the two rooms agree on one Utf16FromUtf8: platform/utf16.cpp's is kept.
list(REMOVE_ITEM ZT_SOURCES ${PROJECT_SOURCE_DIR}/src/platform/windows/console_text.cpp)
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
