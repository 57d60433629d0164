SOURCES = $(shell find $(wildcard app bench fuzz platform src tests) -name '*.cpp' -o -name '*.hpp')
FUZZ_SECONDS ?= 600

.PHONY: all test run bench fuzz tidy format packages clean

all: packages
	cmake --preset release
	cmake --build --preset release

test: packages
	@clang-format-14 --dry-run --Werror $(SOURCES)
	cmake --preset sanitized
	cmake --build --preset sanitized
	ctest --preset sanitized

run: all
	mkdir -p build/house
	build/roombook examples/house.json --xlsx build/house/house.xlsx --csv build/house/house.csv

bench: all
	cmake --build --preset release --target benchmarks
	@for program in build/bench_*; do $$program || exit; done

# What the fuzzers learn, and any input that breaks the program, is kept below build/fuzz.
fuzz: packages
	@tools/install-packages clang-19 libclang-rt-19-dev
	cmake --preset fuzz
	cmake --build --preset fuzz
	@for target in $(notdir $(wildcard fuzz/corpus/*)); do \
	    mkdir -p build/fuzz/corpus/$$target; \
	    build/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -timeout=60 -artifact_prefix=build/fuzz/ \
	        build/fuzz/corpus/$$target fuzz/corpus/$$target || exit; \
	done

tidy: all
	@tools/install-packages clang-tidy-19
	run-clang-tidy-19 -p build -quiet -extra-arg=-w '$(CURDIR)/(app|platform|src)/'

format: packages
	@clang-format-14 -i $(SOURCES)

packages:
	@tools/install-packages $$(cat tools/packages.txt)

clean:
	rm -rf build
