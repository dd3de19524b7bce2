# The two commands a newcomer needs: `make run` plays, `make test` runs every test.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps run build test bench gallery clean format

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target gobble

run: build
	./build/release/gobble --assets assets $(ARGS)

test: deps
	cmake --preset debug-asan >/dev/null
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
