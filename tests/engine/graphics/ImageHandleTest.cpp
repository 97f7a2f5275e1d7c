/*
 * Checks the two ways an ImageHandle can hold an image. A CountedImage is shared by use count, and
 * the drop that brings the count to 0 sends one cleanup note to the registry. An image passed in
 * as a unique_ptr belongs to that one handle, and copies merely follow it, turning null once the
 * owner is gone.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/ImageHandle.h"
#include "engine/graphics/ImageRegistry.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/NativeDisplay.h"

namespace Lumo {
namespace {

// Counts the cleanup notes; everything else an image might ask is answered plainly.
class CleanupCounter : public ImageRegistry {
 public:
  void RegisterMemoryImage(MemoryImage&) override {}
  void UnregisterMemoryImage(MemoryImage&) override {}
  void ReleaseImageTexture(MemoryImage&) override {}
  void NoteSharedImageUnused() override { ++notes; }
  bool HardwareRenderingActive() const override { return false; }
  const NativeDisplay* Display() const override { return nullptr; }
  bool ReadTexturesBack(MemoryImage&, uint32_t*) override { return false; }

  // Atomic so that handles dropped on several threads may report here at once.
  std::atomic<int> notes{0};
};

class ImageHandleTest : public ::testing::Test {
 protected:
  ImageHandleTest() {
    shared.image = &sharedImage;
    shared.registry = &registry;
  }

  CleanupCounter registry;
  NativeDisplay display;
  // Built from the display, which is therefore declared before it.
  DDImage sharedImage{display, nullptr};
  CountedImage shared;
};

TEST_F(ImageHandleTest, CopiesCountUsesAndOnlyTheLastDropAsksForCleanup) {
  {
    ImageHandle first(&shared);
    ImageHandle second(first);
    ImageHandle third(second);
    EXPECT_EQ(shared.useCount, 3);
    EXPECT_EQ(third.AsMemoryImage(), &sharedImage);
    EXPECT_EQ(third.AsDDImage(), &sharedImage);
    second.Drop();
    first.Drop();
    EXPECT_EQ(shared.useCount, 1);
    EXPECT_EQ(registry.notes, 0);
    EXPECT_EQ(first.AsMemoryImage(), nullptr);
  }
  // Leaving the block dropped the third handle's use, the last one. The first two had already been
  // dropped, and their destructors must not count down again.
  EXPECT_EQ(shared.useCount, 0);
  EXPECT_EQ(registry.notes, 1);

  ImageHandle empty(nullptr);
  EXPECT_EQ(empty.AsMemoryImage(), nullptr);
}

TEST_F(ImageHandleTest, AssignmentSharesAndSelfAssignmentKeepsTheImage) {
  ImageHandle handle;
  handle = shared;
  EXPECT_EQ(shared.useCount, 1);
  ImageHandle& alias = handle;
  handle = alias;
  EXPECT_EQ(shared.useCount, 1);
  EXPECT_EQ(handle.AsMemoryImage(), &sharedImage);
  handle = shared;  // the same image again never passes through 0
  EXPECT_EQ(shared.useCount, 1);
  EXPECT_EQ(registry.notes, 0);

  auto own = std::make_unique<MemoryImage>(nullptr);
  MemoryImage* ownImage = own.get();
  ImageHandle owner(std::move(own));
  ImageHandle& sameOwner = owner;
  owner = sameOwner;
  EXPECT_EQ(owner.AsMemoryImage(), ownImage);

  ImageHandle other(&shared);
  owner = other;  // drops the own image, takes the shared one
  EXPECT_EQ(owner.AsMemoryImage(), &sharedImage);
  // The three uses are handle, other and owner.
  EXPECT_EQ(shared.useCount, 3);
}

TEST_F(ImageHandleTest, OwnedImageDiesWithItsOwnerAndCopiesNeverDangle) {
  auto own = std::make_unique<MemoryImage>(nullptr);
  MemoryImage* ownImage = own.get();
  auto owner = std::make_unique<ImageHandle>(std::move(own));
  ImageHandle copy(*owner);
  // A copy of a copy follows the owner itself, not the handle it was made from, so dropping the
  // middle one below leaves it working.
  ImageHandle copyOfCopy(copy);
  EXPECT_EQ(copy.AsMemoryImage(), ownImage);
  EXPECT_EQ(copyOfCopy.AsMemoryImage(), ownImage);
  copy.Drop();  // a copy never deletes it
  EXPECT_EQ(copyOfCopy.AsMemoryImage(), ownImage);
  owner.reset();  // the owner does
  EXPECT_EQ(copyOfCopy.AsMemoryImage(), nullptr);
}

TEST_F(ImageHandleTest, UseCountsSurviveHandlesOnSeveralThreads) {
  // Holds one use throughout, so the count cannot reach 0 while the threads run and no note is
  // due. Each round adds two uses and drops two; a lost update would leave a final count other
  // than 1.
  ImageHandle keeper(&shared);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        ImageHandle copy(keeper);
        ImageHandle another;
        another = copy;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared.useCount, 1);
  EXPECT_EQ(registry.notes, 0);
}

}  // namespace
}  // namespace Lumo
