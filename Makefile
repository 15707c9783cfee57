# Set-up and everyday commands. Each target installs what is missing first.
JOBS ?= $(shell nproc)
RUN_ARGS ?=
FUZZ_SECONDS ?= 20
# For example BENCH_ARGS=--benchmark_repetitions=3: the summary then gives each comparison's median.
BENCH_ARGS ?=
# Seconds a benchmark program may run before it counts as hung and is stopped.
BENCH_TIMEOUT ?= 1800

.PHONY: deps build run test bench fuzz format format-check clean

deps:
	@tools/install-deps

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

run: build
	build/dev/host/tessera -datadir data -window $(RUN_ARGS)

test: deps
	@cmake --preset ci >/dev/null
	@cmake --build --preset ci -j $(JOBS)
	@ctest --preset ci

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@rm -rf build/release/bench-results && mkdir -p build/release/bench-results
	@failed=""; for b in build/release/bench/bench_*; do \
	  [ -x "$$b" ] || continue; \
	  name=$$(basename $$b); \
	  timeout --kill-after=30 $(BENCH_TIMEOUT) "$$b" $(BENCH_ARGS) \
	    --benchmark_out=build/release/bench-results/$$name.json --benchmark_out_format=json; \
	  status=$$?; [ $$status -eq 0 ] || failed="$$failed --failed $$name=$$status"; \
	done; \
	tools/bench-summary $$failed build/release/bench-results/*.json

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@for f in build/fuzz/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); corpus=fuzz/corpus/$${name#fuzz_}; work=build/fuzz/corpus/$${name#fuzz_}; \
	  mkdir -p $$work; [ -d $$corpus ] && cp -n $$corpus/* $$work/ 2>/dev/null; \
	  echo "== $$name"; $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$work || exit 1; \
	done

format:
	@git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format -i

# What CI checks: the C++ files changed since the merge base with main.
format-check: deps
	@tools/check-format

clean:
	rm -rf build
