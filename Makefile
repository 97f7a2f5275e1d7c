# The two commands of the README: `make run` starts the game from its game folder, `make
# test` passes the tests: all of them under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the suites that use threads again under ThreadSanitizer.
# Both install what is missing first.

RELEASE_DIR := build/release
TEST_DIR    := build/test
TSAN_DIR    := build/tsan
CMAKE_FLAGS := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

# The packages are checked, and a tree configured, only when the build folder or the tree is
# new or when what they follow changed (the package list, this file); from then on a tree's
# build runs CMake again by itself whenever a CMake file changes. Each stamp marks a check or
# a configuration that went through.
PACKAGES   := build/packages.stamp
CONFIGURED := configured.stamp

# $(call configure,<tree>,<CMake options>): the recipe of a tree's stamp.
define configure
	@cmake -S . -B $(1) $(CMAKE_FLAGS) $(2) >/dev/null
	@touch $@
endef

.PHONY: run test deps release bench clean

deps:
	@scripts/install-deps.sh

$(PACKAGES): scripts/install-deps.sh
	@scripts/install-deps.sh
	@mkdir -p $(@D)
	@touch $@

$(RELEASE_DIR)/$(CONFIGURED): Makefile $(PACKAGES)
	$(call configure,$(RELEASE_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_BUILD_TESTS=OFF)

release: $(RELEASE_DIR)/$(CONFIGURED)
	@cmake --build $(RELEASE_DIR)

run: release
	@$(RELEASE_DIR)/gamedata/zentaria

# The test trees build no benchmarks; the second copies the game folder the first made.
# Line tables are all a sanitizer's report needs of the debug information, and mold links
# the suites' large programs in a fraction of the default linker's time. Each target's files
# compile up to sixteen to one unit: most of a file's compile time goes to the headers it
# shares with its neighbours, and both trees compile the libraries. The release tree compiles
# each file on its own.
TEST_LINK   := -fuse-ld=mold
TEST_FLAGS  := -DCMAKE_BUILD_TYPE=Debug -DLUMO_BUILD_BENCHMARKS=OFF \
               -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
               -DCMAKE_EXE_LINKER_FLAGS=$(TEST_LINK) -DCMAKE_SHARED_LINKER_FLAGS=$(TEST_LINK) \
               -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16

$(TEST_DIR)/$(CONFIGURED): Makefile $(PACKAGES)
	$(call configure,$(TEST_DIR),$(TEST_FLAGS) -DLUMO_SANITIZE=ON)

$(TSAN_DIR)/$(CONFIGURED): Makefile $(PACKAGES)
	$(call configure,$(TSAN_DIR),$(TEST_FLAGS) -DLUMO_SANITIZE=thread -DLUMO_GAMEDATA_FROM=$(CURDIR)/$(TEST_DIR)/gamedata)

# The ThreadSanitizer tree builds while the first tree's tests run (scripts/test-trees.sh).
test: $(TEST_DIR)/$(CONFIGURED) $(TSAN_DIR)/$(CONFIGURED)
	@cmake --build $(TEST_DIR)
	@scripts/test-trees.sh $(TEST_DIR) $(TSAN_DIR)

# Only the benchmarks need GNOME Mahjongg, the peer the game's start is measured against.
bench: release
	@scripts/install-deps.sh --bench
	@for program in $(RELEASE_DIR)/bench/*/bench_*; do [ -x "$$program" ] && "$$program"; done; true

clean:
	@rm -rf build
