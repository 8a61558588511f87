/* The code that every start of the screens runs, kept together at the head
   of the program's text: the kernel maps a program's code in blocks of up
   to 64 kB around each page it runs, so code run at start but spread over
   the whole of a static program (libc's start-up and string functions
   among its printf and locale parts, the screens among the command line)
   makes most of the program resident. Gathered here, it fills a few blocks
   of its own.

   The list is by object file, as the profile of a session of the screens
   found them (callgrind: start, a screen, a typed key, F10); every variant
   of a string function is taken, since which one runs depends on the
   processor, and the resolvers that choose them run at every start. The
   static initialisers are together already (.text.startup). A name that a later library lacks matches nothing, and code
   left out only costs resident memory, never correctness. Added after the
   default linker script's own sections (INSERT), which it leaves as they
   are. */
SECTIONS
{
  .text.screens :
  {
    *libztlib.a:*(EXCLUDE_FILE(*command*.cpp.o *current_settings.cpp.o *fd_output.cpp.o *held_signals.cpp.o
                               *help_text.cpp.o *setting_names.cpp.o *slot_rules.cpp.o *value_text.cpp.o)
                  .text .text.*)
    *libtinfo.a:*(.text .text.*)
    *libc.a:libc-start.o(.text .text.*) *libc.a:libc-tls.o(.text .text.*) *libc.a:libc_early_init.o(.text .text.*)
    *libc.a:init-first.o(.text .text.*) *libc.a:init-misc.o(.text .text.*) *libc.a:libc-cleanup.o(.text .text.*)
    *libc.a:dl-*.o(.text .text.*) *libc.a:elision-conf.o(.text .text.*) *libc.a:pthread_mutex_*.o(.text .text.*)
    *libc.a:cxa_atexit.o(.text .text.*) *libc.a:atexit.o(.text .text.*) *libc.a:exit.o(.text .text.*)
    *libc.a:_exit.o(.text .text.*) *libc.a:sysconf.o(.text .text.*) *libc.a:getrlimit64.o(.text .text.*)
    *libc.a:malloc.o(.text .text.*) *libc.a:brk.o(.text .text.*) *libc.a:sbrk.o(.text .text.*)
    *libc.a:mprotect.o(.text .text.*) *libc.a:getrandom.o(.text .text.*) *libc.a:errno-loc.o(.text .text.*)
    *libc.a:getenv.o(.text .text.*) *libc.a:ctype*.o(.text .text.*) *libc.a:_itoa.o(.text .text.*)
    *libc.a:access.o(.text .text.*) *libc.a:open64.o(.text .text.*) *libc.a:read.o(.text .text.*)
    *libc.a:write.o(.text .text.*) *libc.a:close_nocancel.o(.text .text.*) *libc.a:ioctl.o(.text .text.*)
    *libc.a:ppoll.o(.text .text.*) *libc.a:isatty.o(.text .text.*) *libc.a:tcgetattr.o(.text .text.*)
    *libc.a:tcsetattr.o(.text .text.*) *libc.a:*stat64.o(.text .text.*) *libc.a:clock_gettime.o(.text .text.*)
    *libc.a:time.o(.text .text.*) *libc.a:get*id.o(.text .text.*) *libc.a:sig*.o(.text .text.*)
    *libc.a:libc_sigaction.o(.text .text.*) *libc.a:allocrtsig.o(.text .text.*) *libc.a:pthread_sigmask.o(.text .text.*)
    *libc.a:*setjmp.o(.text .text.*) *libc.a:fileops.o(.text .text.*) *libc.a:genops.o(.text .text.*)
    *libc.a:filedoalloc.o(.text .text.*) *libc.a:iofopen.o(.text .text.*) *libc.a:iofread.o(.text .text.*)
    *libc.a:iofclose.o(.text .text.*) *libc.a:iovsprintf.o(.text .text.*) *libc.a:sprintf_chk.o(.text .text.*)
    *libc.a:vfprintf-internal.o(.text .text.*) *libc.a:strops.o(.text .text.*) *libc.a:tsearch.o(.text .text.*)
    *libc.a:strdup.o(.text .text.*) *libc.a:strsep.o(.text .text.*) *libc.a:memcpy_chk-nonshared.o(.text .text.*)
    *libc.a:memchr*.o(.text .text.*) *libc.a:memcmp*.o(.text .text.*) *libc.a:memmove*.o(.text .text.*)
    *libc.a:memcpy*.o(.text .text.*) *libc.a:mempcpy*.o(.text .text.*) *libc.a:memset*.o(.text .text.*)
    *libc.a:strchr*.o(.text .text.*) *libc.a:strcmp*.o(.text .text.*) *libc.a:strcpy*.o(.text .text.*)
    *libc.a:strcspn*.o(.text .text.*) *libc.a:strlen*.o(.text .text.*) *libc.a:strncmp*.o(.text .text.*)
    *libc.a:strncpy*.o(.text .text.*) *libc.a:strnlen*.o(.text .text.*) *libc.a:strrchr*.o(.text .text.*)
    *libc.a:strstr*.o(.text .text.*)
    *libc.a:rawmemchr.o(.text .text.*) *libc.a:stpcpy.o(.text .text.*) *libc.a:stpncpy.o(.text .text.*)
    *libc.a:strcasecmp_l.o(.text .text.*) *libc.a:strncase_l.o(.text .text.*) *libc.a:strncat.o(.text .text.*)
    *libc.a:strspn.o(.text .text.*) *libc.a:wcscmp.o(.text .text.*) *libc.a:wcslen.o(.text .text.*)
    *libc.a:wcsnlen.o(.text .text.*) *libc.a:wcschr.o(.text .text.*) *libc.a:wmemchr.o(.text .text.*)
    *libc.a:wmemcmp.o(.text .text.*) *libc.a:wmemset.o(.text .text.*) *libc.a:fstatat.o(.text .text.*)
    *libstdc++.a:new_op*.o(.text .text.*) *libstdc++.a:del_op*.o(.text .text.*) *libstdc++.a:guard.o(.text .text.*)
    *libstdc++.a:tree.o(.text .text.*) *libstdc++.a:hashtable_c++0x.o(.text .text.*) *libstdc++.a:chrono.o(.text .text.*)
    *libstdc++.a:eh_alloc.o(.text .text.*)
    *libstdc++.a:*(.text._ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPKcEEvT_S8_St20forward_iterator_tag*)
    *libstdc++.a:*(.text._ZN12_GLOBAL__N_113constant_init* .text._ZNSt3pmr12_GLOBAL__N_113constant_init*)
    *libgcc_eh.a:unwind-dw2-fde-dip.o(.text .text.*)
  }
}
INSERT BEFORE .text;
