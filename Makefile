# make run: build everything and open Vorn. make test: build and run every test.
JOBS ?= $(shell nproc)
BUILD ?= build
# `make run` builds in a folder of its own, so its settings never reach the test build.
RUN_BUILD ?= $(BUILD)-run
# The online services' address the program is built with; `make run` starts the local
# stand-in, vorn-server, there. VORN_SERVER=https://host points a build at another server.
VORN_SERVER ?= http://127.0.0.1:8787
export VITE_VORN_SERVER ?= $(VORN_SERVER)

.PHONY: run test setup frontend native dev clean FORCE

setup:
	@bash scripts/setup.sh

# `make run` repeats only the steps whose inputs changed: setup when its script or the
# lock changed, the type check and frontend build when a frontend file or a setting
# changed, the CMake configure when a setting changed (CMake itself notices changed
# CMakeLists), and the build of the two programs it starts.
setup_stamp := $(RUN_BUILD)/setup.stamp
frontend_stamp := $(RUN_BUILD)/frontend.stamp
frontend_inputs := $(shell find frontend -type f) package.json package-lock.json tsconfig.json vite.config.ts
dist_missing := $(if $(wildcard dist/index.html),,FORCE)

# A setting file holds a setting's value and changes only when the value does; written
# while make reads this file, so a dry run (make -n) sees the same.
write_setting = $(shell mkdir -p $(RUN_BUILD) && { printf '%s\n' '$(2)' | cmp -s - $(RUN_BUILD)/$(1) || printf '%s\n' '$(2)' >$(RUN_BUILD)/$(1); })
ifneq ($(filter run native frontend,$(MAKECMDGOALS)),)
  $(call write_setting,frontend.setting,$(VITE_VORN_SERVER))
  $(call write_setting,native.setting,$(VORN_SERVER))
endif

$(setup_stamp): scripts/setup.sh package-lock.json
	@bash scripts/setup.sh
	@mkdir -p $(@D) && touch $@

$(frontend_stamp): $(setup_stamp) $(frontend_inputs) $(RUN_BUILD)/frontend.setting $(dist_missing)
	npm run --silent build
	@touch $@

$(RUN_BUILD)/CMakeCache.txt: $(RUN_BUILD)/native.setting
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_UPDATER_SERVER=$(VORN_SERVER) \
	  -DVORN_DEV_SERVER=OFF >/dev/null

frontend: $(frontend_stamp)

native: $(frontend_stamp) $(RUN_BUILD)/CMakeCache.txt
	cmake --build $(RUN_BUILD) -j $(JOBS) --target vorn vorn-server

run: native
	@bash server/run-beside.sh $(RUN_BUILD) $(VORN_SERVER) ./$(RUN_BUILD)/vorn

# A development build: the window loads the frontend from the Vite dev server (port 1420).
dev: setup
	cmake -S . -B $(BUILD)-dev -DCMAKE_BUILD_TYPE=Debug -DVORN_DEV_SERVER=ON >/dev/null
	cmake --build $(BUILD)-dev -j $(JOBS) --target vorn
	npx vite & vite=$$!; trap 'kill $$vite' EXIT; sleep 2; ./$(BUILD)-dev/vorn

test: setup
	@bash scripts/test-all.sh

clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(BUILD)-dev dist test-output
