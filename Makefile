# The two commands: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test sanitize bench bootstrap build install package clean content

bootstrap:
	@./scripts/bootstrap

build: bootstrap
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/sleigh-run

test: build
	@cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(JOBS)

# Headless tests under AddressSanitizer and UndefinedBehaviorSanitizer, leaks checked.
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

clean:
	rm -rf build build-sanitize build-bench
