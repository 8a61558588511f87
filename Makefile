# Front door: `make run` and `make test` do all the set-up on a fresh Debian machine.
BUILD    ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR  := $(CURDIR)

.PHONY: all run test test-sanitize mutate fuzz bench clean

all: $(BUILD)/ztsetup

$(BUILD)/ztsetup: FORCE
	@scripts/need-packages build
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DZT_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target ztsetup

run: $(BUILD)/ztsetup
	@cd "$(RUN_DIR)" && exec "$(abspath $(BUILD))/ztsetup"

test:
	@scripts/need-packages test
	@cmake -S . -B $(BUILD) -DZT_TESTS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	@scripts/need-packages test
	@cmake -S . -B $(SAN_BUILD) -DZT_TESTS=ON -DZT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Each mutant of tests/mutate/mutants in a copy of the tree under
# $(MUTATE_BUILD), with the tests that must catch it; fails when one survives.
MUTATE_BUILD ?= build-mutate
mutate:
	@scripts/need-packages test
	@MUTATE_DIR=$(MUTATE_BUILD) JOBS=$(JOBS) tests/mutate/run

# Whole-program benchmarks beside dialog and whiptail (bench/README.md); not
# part of `make test`. BENCH_ARGS passes options, e.g. BENCH_ARGS="--runs 3".
bench: $(BUILD)/ztsetup
	@scripts/need-packages bench
	@cmake -S bench -B $(BUILD)/bench >/dev/null
	@cmake --build $(BUILD)/bench -j $(JOBS) >/dev/null
	@$(BUILD)/bench/ztbench --program $(BUILD)/ztsetup $(BENCH_ARGS)

# Each fuzz target for FUZZ_SECONDS from its seeds in tests/fuzz/corpus/NAME/
# (never written to: what the run finds goes to $(FUZZ_BUILD)/corpus/NAME/,
# a crashing input to $(FUZZ_BUILD)/crash-NAME-*). NAME:LONGEST-INPUT each.
FUZZERS := config_file:4096 key_decoder:512 line_edit_model:1024 renderer:2048
fuzz:
	@scripts/need-packages test
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZT_FUZZ=ON -DZT_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for fuzzer in $(FUZZERS); do \
	  name=$${fuzzer%%:*}; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/$${name}_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=$${fuzzer##*:} -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/crash-$$name- \
	    $(FUZZ_BUILD)/corpus/$$name tests/fuzz/corpus/$$name 2>$(FUZZ_BUILD)/$$name.log \
	    || { tail -n 60 $(FUZZ_BUILD)/$$name.log; echo "fuzz: $$name failed"; exit 1; }; \
	  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' $(FUZZ_BUILD)/$$name.log; \
	done

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(MUTATE_BUILD)

FORCE:
