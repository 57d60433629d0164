SOURCES = $(shell find $(wildcard app bench fuzz platform src tests) -name '*.cpp' -o -name '*.hpp')

.PHONY: all test run bench format packages clean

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

format: packages
	@clang-format-14 -i $(SOURCES)

packages:
	@tools/install-packages $$(cat tools/packages.txt)

clean:
	rm -rf build
