# Set-up, build and tests on a Debian 12 machine; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(CI),-DQUIREWELL_WERROR=ON)

# Sanitized tests and the fuzzer build in folders of their own, so none of the three
# builds throws away another's objects.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
# Any report ends the process with an error, and so fails the test or the fuzz run.
# GCC 12's runtime can take a library's thread-local block for an old glibc header by the
# block's address alone, and LeakSanitizer's tracer then crashes at exit after a passing test;
# intercept_tls_get_addr=0 keeps it from reading those blocks.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
# An input stops at 16 KiB: the longest then take a few seconds each under the sanitizers.
# A fit loop that never ends shows as a timeout; what fails is written to $(FUZZ_BUILD)/.
FUZZ_FLAGS = -max_len=16384 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
	-artifact_prefix=$(FUZZ_BUILD)/

.PHONY: deps build run test tidy bench clean build-sanitize test-sanitize fuzz-build fuzz fuzz-ci deb

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# clang-tidy over src/ with the checks .clang-tidy names: the configured build's compile commands
# are all it needs, so it runs before anything is compiled.
tidy: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	BUILD=$(BUILD) JOBS=$(JOBS) scripts/clang-tidy

run: build
	$(BUILD)/quirewell

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Warnings are the plain build's to stop on: with the sanitizers on, compilers can give false
# ones, so these builds run without -Werror.
# The benchmarks are the plain build's: nothing runs them sanitized. -O1, as the sanitizers'
# own guides build: it compiles in two thirds of -O2's time, and keeps stacks as written.
# -g1: a report's stack needs the line tables and inlined frames it keeps, not the variables'
# descriptions, which made each test executable 68 MB instead of 29 MB to write and link.
build-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIREWELL_SANITIZE=ON \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DQUIREWELL_BENCH=OFF >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

# Offscreen, as ctest runs them, Qt never reaches D-Bus; on an X server it does, as on a
# desktop: one window test run there keeps libdbus's one leak the only one suppressed.
test-sanitize: build-sanitize
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen \
		ctest --output-on-failure -j $(JOBS)
	config=$$(mktemp -d) && trap 'rm -rf "$$config"' EXIT && \
	$(SANITIZER_ENV) QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$$config" \
		xvfb-run -a $(SANITIZE_BUILD)/tests/tst_windows_main

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DQUIREWELL_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_cover fuzz_import fuzz_cover_file \
		fuzz_adjustment fuzz_fit fuzz_stock

# Grows a corpus of its own in the build folder, from the seeds.
fuzz: fuzz-build
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/corpus-import $(FUZZ_BUILD)/corpus-cover-file \
		$(FUZZ_BUILD)/corpus-adjustment
	$(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen $(FUZZ_BUILD)/fuzz/fuzz_cover $(FUZZ_FLAGS) \
		-max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus tests/fuzz-corpus
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_import $(FUZZ_FLAGS) \
		-max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus-import tests/fuzz-corpus-import
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_cover_file $(FUZZ_FLAGS) \
		-max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus-cover-file tests/fuzz-corpus-cover-file
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_adjustment $(FUZZ_FLAGS) \
		-max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus-adjustment tests/fuzz-corpus-adjustment
	mkdir -p $(FUZZ_BUILD)/corpus-stock
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_stock $(FUZZ_FLAGS) \
		-max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus-stock tests/fuzz-corpus-stock
	mkdir -p $(FUZZ_BUILD)/corpus-fit
	$(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen $(FUZZ_BUILD)/fuzz/fuzz_fit $(FUZZ_FLAGS) \
		-max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus-fit tests/fuzz-corpus-fit

# A minute each from the seeds; what they find on the way goes to folders that are thrown away.
# fuzz_fit runs only under `make fuzz`: it finds Qt measuring one text at one size differently
# after other sizes were measured (see fuzz/fuzz_fit.cpp), which is not yet settled.
fuzz-ci: fuzz-build
	corpus=$$(mktemp -d) && trap 'rm -rf "$$corpus"' EXIT && \
	$(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen $(FUZZ_BUILD)/fuzz/fuzz_cover $(FUZZ_FLAGS) \
		-max_total_time=60 "$$corpus" tests/fuzz-corpus
	corpus=$$(mktemp -d) && trap 'rm -rf "$$corpus"' EXIT && \
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_import $(FUZZ_FLAGS) \
		-max_total_time=60 "$$corpus" tests/fuzz-corpus-import
	corpus=$$(mktemp -d) && trap 'rm -rf "$$corpus"' EXIT && \
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_cover_file $(FUZZ_FLAGS) \
		-max_total_time=60 "$$corpus" tests/fuzz-corpus-cover-file
	corpus=$$(mktemp -d) && trap 'rm -rf "$$corpus"' EXIT && \
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_adjustment $(FUZZ_FLAGS) \
		-max_total_time=60 "$$corpus" tests/fuzz-corpus-adjustment
	corpus=$$(mktemp -d) && trap 'rm -rf "$$corpus"' EXIT && \
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_stock $(FUZZ_FLAGS) \
		-max_total_time=60 "$$corpus" tests/fuzz-corpus-stock

# Only what the benchmarks run is built; bench/run-benchmarks prints the table, and
# bench/run-peers the PDF batch run against the peers it installs itself.
BENCH_TARGETS = quirewell bench_redraw bench_import bench_memory bench_print bare_window bare_print

bench: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target $(BENCH_TARGETS)
	bench/run-benchmarks $(BUILD)
	bench/install-peers
	bench/run-peers $(BUILD)

# The Debian package, into $(DIST)/. Its tools and Build-Depends come from its own set-up;
# DEB_BUILD_OPTIONS=nocheck leaves out the tests.
DIST ?= dist

deb:
	@scripts/install-package-tools
	JOBS=$(JOBS) scripts/build-deb $(DIST)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(DIST)
