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
if(ZT_WERROR)
  list(APPEND ZT_WARNING_FLAGS -Werror)
endif()

function(zt_warnings target)
  target_compile_options(${target} PRIVATE ${ZT_WARNING_FLAGS})
endfunction()
