# Front door: `make run` and `make test` do all the set-up on a fresh Debian machine.
BUILD    ?= build
SAN_BUILD ?= build-sanitize
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR  := $(CURDIR)

.PHONY: all run test test-sanitize bench clean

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

# Whole-program benchmarks beside dialog and whiptail (bench/README.md); not
# part of `make test`. BENCH_ARGS passes options, e.g. BENCH_ARGS="--runs 3".
bench: $(BUILD)/ztsetup
	@scripts/need-packages bench
	@cmake -S bench -B $(BUILD)/bench >/dev/null
	@cmake --build $(BUILD)/bench -j $(JOBS) >/dev/null
	@$(BUILD)/bench/ztbench --program $(BUILD)/ztsetup $(BENCH_ARGS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

FORCE:
