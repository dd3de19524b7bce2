# The two commands a newcomer needs: `make run` plays, `make test` runs every test.
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local

.PHONY: deps run build test check tsan bench balance fuzz gallery clean format install package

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

# The program, its content, the desktop entry and icons under PREFIX (DESTDIR honoured).
install: build
	cmake --build build/release -j $(JOBS) --target icons
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# A Debian package, gobble-galaxy_<version>_<arch>.deb, in build/release.
package: build
	cmake --build build/release -j $(JOBS) --target icons
	cd build/release && cpack -G DEB
	@ls build/release/*.deb

# Everyday use: a plain debug build (no sanitizers) and the same tests.
check: deps
	cmake --preset debug >/dev/null
	cmake --build build/debug -j $(JOBS)
	cd build/debug && ctest --output-on-failure -j $(JOBS)

# ThreadSanitizer: every test and a short headless game and simulation, for data races
# between the main thread and the others (audio, log feed, workers).
TSAN_OPTIONS_ALL = TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp"
tsan: deps
	cmake --preset debug-tsan >/dev/null
	cmake --build build/tsan -j $(JOBS)
	cd build/tsan && $(TSAN_OPTIONS_ALL) ctest --output-on-failure -j $(JOBS)
	$(TSAN_OPTIONS_ALL) SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./build/tsan/gobble --assets assets \
	  --data-dir build/tsan/data --headless --frames 90
	$(TSAN_OPTIONS_ALL) ./build/tsan/gobble simulate --seconds 30 --assets assets >/dev/null

# The suite runs in the release build too, so a test that depends on the build type (or
# on behaviour the optimiser is free to change) is caught; then the benchmarks.
bench: deps
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS)
	cd build/release && ctest --output-on-failure -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The README's balance report: 100 simulated runs of 25 minutes on every core.
balance: build
	./build/release/gobble --assets assets balance --games 100 --seconds 1500 --out build/balance $(ARGS)

# Every fuzz target for FUZZ_SECONDS, starting from its seeds and dictionary; new finds stay in
# build-fuzz, and the run fails at the end when any target found one.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B build-fuzz -DGOBBLE_FUZZ=ON -DGOBBLE_TESTS=OFF -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzz_all
	@failed=""; for t in fuzz/corpus/*; do n=$$(basename $$t); echo "== $$n"; mkdir -p build-fuzz/corpus/$$n; \
	  dict=fuzz/dict/$$n.dict; [ -f $$dict ] || dict=fuzz/dict/json.dict; \
	  ./build-fuzz/fuzz/$$n -max_total_time=$(FUZZ_SECONDS) -dict=$$dict -artifact_prefix=build-fuzz/$$n- \
	    build-fuzz/corpus/$$n $$t || failed="$$failed $$n"; done; \
	  if [ -n "$$failed" ]; then echo "fuzz finds in:$$failed (inputs in build-fuzz/)"; exit 1; fi

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
