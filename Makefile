# The two commands: `make run` builds and starts the intro, `make test`
# builds and runs every test. Each installs first what it needs, and only
# that (scripts/setup.sh GOAL): the program's packages for make, run and
# install; the recorder's for video; the packaging tools for deb; everything
# for test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all build run video test install uninstall deb screenshot web clean

all: build

# Notes on the parts a build leaves out, warnings and errors of the
# configure step; its other findings are no news.
CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release --log-level=NOTICE
# Only the named targets, with the build's own progress lines.
build_targets = cmake --build $(BUILD_DIR) -j $(JOBS) --target $(1) -- --no-print-directory

# The program, its data files and what `make install` puts in place (the
# recorder too once `make video` has brought its packages).
build:
	@bash scripts/setup.sh run
	@$(CONFIGURE)
	@$(call build_targets,velokin_installed)

# ARGS="--fullscreen -i" passes options on.
run:
	@bash scripts/setup.sh run
	@$(CONFIGURE)
	@$(call build_targets,velokin)
	cd $(BUILD_DIR) && ./velokin $(ARGS)

# The recorder, $(BUILD_DIR)/tools/record/velokin_record (docs/video.md).
video:
	@bash scripts/setup.sh video
	@$(CONFIGURE)
	@$(call build_targets,velokin_record)

# Every test's packages, the replay library's sources for the page's build
# (fetched here, so the tests need no network), then the whole build.
test:
	@bash scripts/setup.sh test
	@bash scripts/fetch_web_deps.sh $(abspath $(BUILD_DIR))/web-deps
	@$(CONFIGURE)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Into the configured prefix (/usr/local unless told), or PREFIX=...; a
# DESTDIR=... stages it. Builds only what it installs: the program, and the
# recorder when its packages are there (make video).
install: build
	cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))

# Takes away what the last `make install` into the prefix put in place, as
# it listed it in the installed data folder (so it works after make clean).
INSTALLED_PREFIX = $(or $(PREFIX),$(shell sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null),/usr/local)
uninstall:
	cmake -DPREFIX=$(INSTALLED_PREFIX) -P cmake/uninstall.cmake

# The source package's two binary packages, without its tests (make test
# runs them): $(BUILD_DIR)/velokin_<version>_<arch>.deb and
# velokin-record_<version>_<arch>.deb.
deb:
	@bash scripts/setup.sh deb
	JOBS=$(JOBS) bash scripts/build_deb.sh $(BUILD_DIR)

# The browser page in build-web/ (scripts/build_web.sh): serve it with
# python3 -m http.server -d build-web
web:
	@bash scripts/setup.sh web
	@$(CONFIGURE)
	JOBS=$(JOBS) bash scripts/build_web.sh build-web $(BUILD_DIR)

# The README's pictures: a snowfall frame and a melt frame with the title
# line, recompressed by ImageMagick, which packs them tighter than our PNG
# writer's simple deflate.
screenshot:
	@bash scripts/setup.sh screenshot
	@$(CONFIGURE)
	@$(call build_targets,velokin_screenshot velokin_picture)
	$(BUILD_DIR)/tools/screenshot/velokin_screenshot $(BUILD_DIR)/velokin.002 $(BUILD_DIR)/snowfall.png 1500
	$(BUILD_DIR)/tools/screenshot/velokin_screenshot $(BUILD_DIR)/velokin.002 $(BUILD_DIR)/melt.png 3401
	convert $(BUILD_DIR)/snowfall.png -strip docs/screenshot-snowfall.png
	convert $(BUILD_DIR)/melt.png -strip docs/screenshot.png

clean:
	rm -rf $(BUILD_DIR) build-web
