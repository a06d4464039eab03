# The two commands: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_SECONDS ?= 20
FUZZERS := content script prefs

.PHONY: play test sanitize bench fuzz bootstrap build install package clean content

bootstrap:
	@./scripts/bootstrap

build: bootstrap
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/sleigh-run

test: build
	@cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(JOBS)

# Headless tests under AddressSanitizer and UndefinedBehaviorSanitizer (float-to-int overflow
# included), leaks checked.
sanitize: bootstrap
	@cmake -S . -B build-sanitize -DSLEIGH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -LE window

bench: bootstrap
	@cmake -S . -B build-bench -DSLEIGH_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench_*; do echo "== $$b"; ./$$b; done

# Installs the game under PREFIX (default /usr/local); DESTDIR=DIR stages the install in DIR.
install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# Packs sleigh-run_VERSION_ARCH.deb into this folder, for `apt install ./sleigh-run_*.deb`.
package: build
	@cd $(BUILD) && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX=$(CURDIR)

# Regenerates the generated content (levels, the mission scene, the sleighs) from scripts/content.
content: bootstrap
	@python3 scripts/content/generate.py

# Each libFuzzer harness for FUZZ_SECONDS, from its seed corpus under tests/fuzz; new finds go
# to build-fuzz/corpus, and a crash, leak or hang stops with the input saved in build-fuzz/.
fuzz: bootstrap
	@cmake -S . -B build-fuzz -DSLEIGH_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	@for f in $(FUZZERS); do \
		echo "== fuzz_$$f, $(FUZZ_SECONDS) s"; mkdir -p build-fuzz/corpus/$$f; \
		build-fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
			-artifact_prefix=build-fuzz/$$f- -dict=tests/fuzz/$$f.dict build-fuzz/corpus/$$f tests/fuzz/$$f \
			|| exit 1; \
	done

clean:
	rm -rf build build-sanitize build-bench build-fuzz
