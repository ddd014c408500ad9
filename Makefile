# The two commands: `make run` builds and starts the intro, `make test`
# builds and runs every test. Each installs first what it needs, and only
# that (scripts/setup.sh GOAL): the program's packages for run, install and
# deb; everything for test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all build run test install deb screenshot web clean

all: build

# Notes on the parts a build leaves out, warnings and errors of the
# configure step; its other findings are no news.
CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release --log-level=NOTICE

build:
	@bash scripts/setup.sh test
	@$(CONFIGURE)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program and its data files, with the build's own progress lines.
# ARGS="--fullscreen -i" passes options on.
run:
	@bash scripts/setup.sh run
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velokin -- --no-print-directory
	cd $(BUILD_DIR) && ./velokin $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Into the configured prefix (/usr/local unless told), or PREFIX=...; a
# DESTDIR=... stages it. Builds only what it installs.
install:
	@bash scripts/setup.sh run
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velokin_installed -- --no-print-directory
	cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))

# $(BUILD_DIR)/velokin_<version>_<arch>.deb, for apt install ./build/velokin_*.deb
deb:
	@bash scripts/setup.sh deb
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velokin_installed -- --no-print-directory
	cd $(BUILD_DIR) && cpack -G DEB

# The browser page in build-web/ (scripts/build_web.sh): serve it with
# python3 -m http.server -d build-web
web:
	@bash scripts/setup.sh web
	@$(CONFIGURE)
	JOBS=$(JOBS) bash scripts/build_web.sh build-web $(BUILD_DIR)

# The README's pictures: a snowfall frame and a melt frame with the title
# line, recompressed by ImageMagick, which packs them tighter than our PNG
# writer's simple deflate.
screenshot: build
	$(BUILD_DIR)/tools/screenshot/velokin_screenshot $(BUILD_DIR)/velokin.002 $(BUILD_DIR)/snowfall.png 1500
	$(BUILD_DIR)/tools/screenshot/velokin_screenshot $(BUILD_DIR)/velokin.002 $(BUILD_DIR)/melt.png 3401
	convert $(BUILD_DIR)/snowfall.png -strip docs/screenshot-snowfall.png
	convert $(BUILD_DIR)/melt.png -strip docs/screenshot.png

clean:
	rm -rf $(BUILD_DIR) build-web
