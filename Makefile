# Front door: `make run` and `make test` do all the set-up on a fresh Debian machine.
BUILD    ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR  := $(CURDIR)
PREFIX   ?= /usr/local
DEB_BUILD ?= $(BUILD)/deb
WIN_BUILD ?= build-windows
WIN_TOOLCHAIN := $(CURDIR)/cmake/mingw-w64-x86_64.cmake
VERSION  := $(shell awk '$$1 ~ /^project/ && $$2 == "VERSION" {print $$3}' CMakeLists.txt)

.PHONY: all run test test-fresh test-sanitize mutate fuzz tidy bench install uninstall deb windows windows-zip clean

# Warnings are errors (ZT_WERROR=ON) in the builds that test the code: test,
# test-sanitize and fuzz. A first `make` or `make run` configures $(BUILD)
# without, so that a warning a newer compiler adds does not stop the program
# from being built; once `make test` has configured $(BUILD), `make run`
# builds with what that left in its cache.

all: $(BUILD)/ztsetup

$(BUILD)/ztsetup: FORCE
	@scripts/need-packages build
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DZT_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target ztsetup

run: $(BUILD)/ztsetup
	@cd "$(RUN_DIR)" && exec "$(abspath $(BUILD))/ztsetup"

test:
	@scripts/need-packages test
	@cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(WIN_TOOLCHAIN) -DZT_TESTS=ON -DZT_WERROR=ON >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target ztsetup unit_tests hold_file resize_console empty_console
	@$(MAKE) --no-print-directory windows-zip >/dev/null
	@cmake -S . -B $(BUILD) -DZT_TESTS=ON -DZT_WERROR=ON -DZT_WIN_BUILD=$(abspath $(WIN_BUILD)) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# `make test` in a clone of HEAD on a Debian root made afresh, in a mount and
# PID namespace of its own (scripts/test-fresh); needs root. It fails when a
# test fails or is skipped, or when a process outlives the suite.
FRESH_BUILD ?= build-fresh
test-fresh:
	@scripts/test-fresh $(FRESH_BUILD)

# The Wine tests are left out here: ztsetup.exe is no sanitizer build, and
# `make test` runs them.
test-sanitize:
	@scripts/need-packages test
	@cmake -S . -B $(SAN_BUILD) -DZT_TESTS=ON -DZT_SANITIZE=ON -DZT_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE windows

# The stripped program to $(DESTDIR)$(PREFIX)/bin, the manual page to
# $(DESTDIR)$(PREFIX)/share/man/man1, the bash completion to
# $(DESTDIR)$(PREFIX)/share/bash-completion/completions; CMake lists what it put where in
# $(BUILD)/install_manifest.txt (without DESTDIR, and without an end to its
# last line), which uninstall reads.
install: $(BUILD)/ztsetup
	@cmake --build $(BUILD) -j $(JOBS) --target completion >/dev/null
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A file of the record that is not there is named, not removed; when none is
# there (another DESTDIR than the install's, or removed already), nothing of
# that install is, and uninstall fails.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing to uninstall: no $(BUILD)/install_manifest.txt (run make install first)" >&2; exit 1; }
	@found=0; \
	while IFS= read -r file || [ -n "$$file" ]; do \
	  file="$(DESTDIR)$${file#"$(DESTDIR)"}"; \
	  if [ -e "$$file" ] || [ -L "$$file" ]; then echo "-- Removing: $$file"; rm -f "$$file" && found=$$((found + 1)); \
	  else echo "-- Not there: $$file"; fi; \
	done < $(BUILD)/install_manifest.txt; \
	[ "$$found" -gt 0 ] || { echo "nothing to uninstall: none of the files in $(BUILD)/install_manifest.txt is under DESTDIR '$(DESTDIR)' (was it installed with another DESTDIR?)" >&2; exit 1; }

# A Debian binary package, $(DEB_BUILD)/ztsetup_$(VERSION)_<arch>.deb, built
# by dpkg-buildpackage from a copy of the source, so that its build folder and
# the files it writes beside the source stay under $(DEB_BUILD).
deb:
	@scripts/need-packages deb
	@rm -rf $(DEB_BUILD) && mkdir -p $(DEB_BUILD)/ztsetup-$(VERSION)
	@tar -cf - --exclude=./.git --exclude='./build*' --exclude='./$(BUILD)' --exclude='./$(DEB_BUILD)' . | tar -xf - -C $(DEB_BUILD)/ztsetup-$(VERSION)
	@cd $(DEB_BUILD)/ztsetup-$(VERSION) && DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" \
	  dpkg-buildpackage -b -us -uc > ../build.log 2>&1 || { tail -n 40 ../build.log; echo "deb: dpkg-buildpackage failed, see $(DEB_BUILD)/build.log" >&2; exit 1; }
	@ls $(DEB_BUILD)/*.deb

# Each mutant of tests/mutate/mutants in a copy of the tree under
# $(MUTATE_BUILD), with the tests that must catch it; fails when one survives.
MUTATE_BUILD ?= build-mutate
mutate:
	@scripts/need-packages test
	@MUTATE_DIR=$(MUTATE_BUILD) JOBS=$(JOBS) tests/mutate/run

# Whole-program benchmarks beside dialog and whiptail, then ztsetup.exe under
# Wine beside the Linux program (bench/README.md); not part of `make test`. BENCH_ARGS passes options, e.g. BENCH_ARGS="--runs 3".
bench: $(BUILD)/ztsetup
	@scripts/need-packages bench
	@cmake -S bench -B $(BUILD)/bench >/dev/null
	@cmake --build $(BUILD)/bench -j $(JOBS) >/dev/null
	@$(BUILD)/bench/ztbench --program $(BUILD)/ztsetup $(BENCH_ARGS)
	@scripts/need-packages windows
	@test -f $(WIN_BUILD)/CMakeCache.txt || cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(WIN_TOOLCHAIN) -DZT_TESTS=OFF >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target ztsetup empty_console >/dev/null
	@$(BUILD)/bench/ztbench --program $(BUILD)/ztsetup --windows $(WIN_BUILD)/ztsetup.exe \
	  --empty $(WIN_BUILD)/empty_console.exe --wine-prefix $(BUILD)/bench/wineprefix $(BENCH_ARGS)

# Each fuzz target tests/fuzz/NAME_fuzz.cpp for FUZZ_SECONDS, JOBS of them at
# once, from its seeds
# in tests/fuzz/corpus/NAME/ (never written to: what the run finds goes to
# $(FUZZ_BUILD)/corpus/NAME/, a crashing input to $(FUZZ_BUILD)/crash-NAME-*),
# with the libFuzzer options in tests/fuzz/NAME_fuzz.options (its -max_len).
FUZZERS := $(patsubst tests/fuzz/%_fuzz.cpp,%,$(wildcard tests/fuzz/*_fuzz.cpp))
fuzz:
	@scripts/need-packages test
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZT_FUZZ=ON -DZT_TESTS=OFF -DZT_WERROR=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@echo "fuzzing $(FUZZERS) for $(FUZZ_SECONDS) s each, $(JOBS) at a time"
	@printf '%s\n' $(FUZZERS) | xargs -P $(JOBS) -I NAME sh -c '\
	  mkdir -p $(FUZZ_BUILD)/corpus/NAME; \
	  $(FUZZ_BUILD)/NAME_fuzz -max_total_time=$(FUZZ_SECONDS) $$(cat tests/fuzz/NAME_fuzz.options) -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/crash-NAME- \
	    $(FUZZ_BUILD)/corpus/NAME tests/fuzz/corpus/NAME 2>$(FUZZ_BUILD)/NAME.log \
	    || { tail -n 60 $(FUZZ_BUILD)/NAME.log; echo "fuzz: NAME failed"; exit 255; }'
	@for name in $(FUZZERS); do \
	  echo "$$name:"; grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' $(FUZZ_BUILD)/$$name.log; \
	done

# clang-tidy with .clang-tidy over src/ and tests/ (TIDY_FILES, a regular
# expression, for fewer), from the compile commands of $(TIDY_BUILD), which
# is configured and never built; the whole output in $(TIDY_BUILD)/tidy.log.
# A report, not part of `make test`: it takes over a minute on four cores.
TIDY_BUILD ?= build-tidy
TIDY_FILES ?= (src|tests)/.*\.cpp
tidy:
	@scripts/need-packages tidy
	@cmake -S . -B $(TIDY_BUILD) -DZT_TESTS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	@run-clang-tidy-14 -clang-tidy-binary clang-tidy-14 -p $(TIDY_BUILD) -j $(JOBS) -quiet \
	  '$(CURDIR)/$(TIDY_FILES)$$' > $(TIDY_BUILD)/tidy.log 2>&1; status=$$?; \
	  sed 's/\x1b\[[0-9;]*m//g' $(TIDY_BUILD)/tidy.log | grep -E '(warning|error): ' | sort -u; \
	  [ $$status -eq 0 ] && echo "tidy: clean" || { echo "tidy: findings above, in full in $(TIDY_BUILD)/tidy.log" >&2; exit 1; }

# ztsetup.exe for 64-bit Windows, cross-built with mingw-w64 into
# $(WIN_BUILD) (cmake/mingw-w64-x86_64.cmake), linked statically.
windows:
	@scripts/need-packages windows
	@test -f $(WIN_BUILD)/CMakeCache.txt || cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(WIN_TOOLCHAIN) -DZT_TESTS=OFF >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target ztsetup
	@scripts/windows-imports $(WIN_BUILD)/ztsetup.exe

# $(WIN_ZIP): ztsetup.exe with README.txt and LICENSE.txt, the two texts
# with CR LF line ends, as Notepad and a Windows user expect them; made
# afresh from a folder of its own, so that nothing else gets in.
WIN_ZIP := $(WIN_BUILD)/ztsetup-$(VERSION)-windows-x86_64.zip
windows-zip: windows
	@rm -rf $(WIN_BUILD)/zip $(WIN_ZIP) && mkdir -p $(WIN_BUILD)/zip
	@x86_64-w64-mingw32-strip -o $(WIN_BUILD)/zip/ztsetup.exe $(WIN_BUILD)/ztsetup.exe
	@sed 's/\r*$$/\r/' README.md > $(WIN_BUILD)/zip/README.txt
	@sed 's/\r*$$/\r/' LICENSE > $(WIN_BUILD)/zip/LICENSE.txt
	@cd $(WIN_BUILD)/zip && zip -q -X ../$(notdir $(WIN_ZIP)) ztsetup.exe README.txt LICENSE.txt
	@echo $(WIN_ZIP)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(MUTATE_BUILD) $(TIDY_BUILD) $(WIN_BUILD)
	@[ ! -d $(FRESH_BUILD) ] || rm -rf --one-file-system $(FRESH_BUILD)

FORCE:
