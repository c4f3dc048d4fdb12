# The everyday commands. Each installs and builds whatever it needs first; CMake and Tools/ do the work.

# Tests mostly wait, but those that record sound need a core to spare.
TEST_JOBS ?= $(shell echo $$(( ($$(nproc) + 1) / 2 )))
FUZZ_SECONDS ?= 60

SOURCES = $(shell find $(wildcard Common Platform Core Plugins Tests Tools) -name '*.cpp' -o -name '*.h')

# $(call build,PRESET,TARGET,CMAKE OPTIONS)
define build
	@Tools/dependencies $1
	@echo "==> Building $2 for $1"
	@cmake --preset $1 --log-level=WARNING $3 >/dev/null
	@cmake --build --preset $1 --target $2
endef

.PHONY: help run test dist package format fuzz bench soak clean packages display check-format
.NOTPARALLEL:

help: ## List these commands
	@awk -F ':.*## ' '/^[a-z]+:.*## / { printf "  make %-8s %s\n", $$1, $$2 }' Makefile

run: display packages ## Start the player; ARGS="a.mp3 b.flac" passes files
	$(call build,win64,Product)
	@Tools/run $(ARGS)

test: check-format ## Check the formatting, build everything and run the tests on private desktops
	$(call build,win64,all)
	$(call build,win32,all)
	$(call build,native,all)
	@echo "==> Testing the portable code under the sanitizers"
	@ctest --preset native --parallel $(TEST_JOBS)
	@echo "==> Testing the 64-bit build under Wine"
	@Tools/desktop true
	@ctest --preset win64 --parallel $(TEST_JOBS)
	@echo "==> Testing the packages"
	@Tools/dist
	@Tools/package
	@Tools/check-packages build/Ovra-win64.zip build/Ovra-win32.zip
	@Tools/test-program build/win64/bin/PackageTests.exe

dist: packages ## Lay out the runnable folders build/win64/dist and build/win32/dist
	$(call build,win64,Product PreviewMaker)
	$(call build,win32,Product)
	@Tools/dist

package: dist ## Pack those as build/Ovra-win64.zip and build/Ovra-win32.zip
	@Tools/package

format: packages ## Format the source code
	@clang-format -i $(SOURCES)

fuzz: packages ## Fuzz each reader for FUZZ_SECONDS; ONLY=Settings chooses by name
	$(call build,native,Fuzzers,-DOVRA_FUZZ_SECONDS=$(FUZZ_SECONDS))
	@ctest --preset native --build-config Fuzz --tests-regex '$(ONLY).*\.long$$' --timeout 86400 --parallel $(TEST_JOBS)

bench: packages ## Run the benchmarks and print their table; ONLY=Audio chooses by name
	$(call build,win64,Benchmarks)
	@Tools/bench $(ONLY)

soak: packages ## Play 1,000 tracks and kill 100 saves, which takes some minutes; ONLY=Killed chooses by name
	$(call build,win64,SoakTests)
	@Tools/test-program build/win64/bin/SoakTests.exe --gtest_filter='*$(ONLY)*'

clean: ## Delete what was built here; the shared cache stays
	rm -rf build

packages:
	@Tools/packages

display:
	@test -n "$$DISPLAY" || { echo "Ovra needs a graphical desktop, and there is none here (DISPLAY is not set)." >&2; \
		echo "Try it from a desktop session, or unseen with: Tools/desktop make run" >&2; exit 1; }

check-format: packages
	@echo "==> Checking the formatting"
	@clang-format --dry-run -Werror $(SOURCES) || { echo "Run 'make format' to mend this." >&2; exit 1; }
