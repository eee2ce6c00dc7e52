# make run: build everything and open Vorn. make test: build and run every test.
JOBS ?= $(shell nproc)
BUILD ?= build
# The online services' address the program is built with; `make run` starts the local
# stand-in, vorn-server, there. VORN_SERVER=https://host points a build at another server.
VORN_SERVER ?= http://127.0.0.1:8787
export VITE_VORN_SERVER ?= $(VORN_SERVER)

.PHONY: run test setup frontend native dev clean

setup:
	@bash scripts/setup.sh

frontend: setup
	npm run --silent build

native: frontend
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_UPDATER_SERVER=$(VORN_SERVER) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: native
	@bash server/run-beside.sh $(BUILD) $(VORN_SERVER) ./$(BUILD)/vorn

# A development build: the window loads the frontend from the Vite dev server (port 1420).
dev: setup
	cmake -S . -B $(BUILD)-dev -DCMAKE_BUILD_TYPE=Debug -DVORN_DEV_SERVER=ON >/dev/null
	cmake --build $(BUILD)-dev -j $(JOBS) --target vorn
	npx vite & vite=$$!; trap 'kill $$vite' EXIT; sleep 2; ./$(BUILD)-dev/vorn

test: setup
	@bash scripts/test-all.sh

clean:
	rm -rf $(BUILD) $(BUILD)-dev dist test-output
