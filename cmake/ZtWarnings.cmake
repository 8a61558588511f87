# The warnings every target of this tree is built with, shared by the
# program's build and bench/'s.
#
#   ZT_WERROR=ON   turn the warnings into errors. `make test`, `make
#                  test-sanitize`, `make fuzz` and CI pass it; a plain build
#                  (`make`, `make run`, a package build) leaves it off, so a
#                  warning a newer compiler adds does not stop the program
#                  from being built.
option(ZT_WERROR "Treat compiler warnings as errors" OFF)

set(ZT_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
# clang's -Wconversion also takes in -Wsign-conversion, which g++ keeps
# apart: an int row or column used as an index is how this code counts, so
# the fuzz build (clang) warns about what the g++ build warns about.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND ZT_WARNING_FLAGS -Wno-sign-conversion)
endif()
if(ZT_WERROR)
  list(APPEND ZT_WARNING_FLAGS -Werror)
endif()

function(zt_warnings target)
  target_compile_options(${target} PRIVATE ${ZT_WARNING_FLAGS})
endfunction()
