# make run: build everything and open Vorn. make test: build and run every test.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: run test setup frontend native clean

setup:
	@bash scripts/setup.sh

frontend: setup
	npm run --silent build

native: frontend
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: native
	./$(BUILD)/vorn

test: setup
	@bash scripts/test-all.sh

clean:
	rm -rf $(BUILD) dist test-output
