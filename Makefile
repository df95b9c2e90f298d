# Quick start: `make test` and `make demo` (see README.md). Both install the
# Debian packages they need first (as root) through scripts/install-deps.

BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
# Units whose tests also run under AddressSanitizer + UndefinedBehaviorSanitizer.
SAN_SUBSYSTEMS ?= host;tlog;base;pango;gdk;gtk;widget-test;vivar;vornix;strgc;fontrender;koi8
SANITIZE   ?= 1
# Where `make install` puts the libraries, headers and pkg-config files.
PREFIX     ?= /usr/local

export ASAN_OPTIONS ?= detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/cmake/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build install install-built test test-plain test-sanitize demo bench fuzz clean

all: build

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -UORVA_SUBSYSTEMS $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The display benchmark's smoke run (label bench-smoke) installs and builds
# its peer's npm packages and drives two terminals; it belongs to `make
# bench`, not to the tests: `ctest -L bench-smoke` runs it alone.
test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE bench-smoke

test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DORVA_SANITIZE=ON -DORVA_BENCHMARKS=OFF \
	      "-DORVA_SUBSYSTEMS=$(SAN_SUBSYSTEMS)" $(CMAKE_ARGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE no-sanitize

ifeq ($(SANITIZE),1)
test: test-plain test-sanitize
else
test: test-plain
endif

# Builds what is out of date in BUILD (configuring it first if it is new) and
# installs it under PREFIX: the library directory (versioned libraries with
# their soname and development links, pkg-config files), include/orva/ and
# bin/. DESTDIR=<dir> stages the install under <dir> for packaging. An
# existing BUILD keeps its configuration, so installing never changes what
# was built. install-built installs BUILD as it stands, building nothing
# (the install test uses it, as a test must not rebuild what other tests run).
install:
	@test -f $(BUILD)/CMakeCache.txt || $(MAKE) configure
	cmake --build $(BUILD) -j $(JOBS)
	@$(MAKE) --no-print-directory install-built

install-built:
	cmake --install $(BUILD) --prefix $(PREFIX)

demo: build
	scripts/demo $(BUILD)

bench: build
	scripts/bench $(BUILD)

# Fuzzes strgc's rewrite with libFuzzer for FUZZ_SECONDS (needs clang).
FUZZ_SECONDS ?= 120
fuzz:
	strgc/fuzz/run-fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
