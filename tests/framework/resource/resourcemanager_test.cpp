// F::Resource::ResourceManager: use counts, loading, failed loads, ids and closing.
#include "framework/resource/resourcemanager.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using F::Ptr;
using F::String;
using F::UniqString;
using namespace F::Resource;

namespace
{
// Load and unload log shared by every TestImageset; the fixture clears it.
std::vector<std::string> events;
// When set, OnLoad reports failure; the fixture resets it for each test.
bool failLoads = false;

/// Records its loads and unloads; fails to load while failLoads is set.
class TestImageset : public ResourceHandle
{
  F_DECLARE_CLASS(TestImageset);

public:
  TestImageset() = default;

protected:
  // Logs the id and returns the state that GetState then reports.
  int OnLoad() override
  {
    events.push_back("load " + std::string(this->Id().Get().AsCharPtr()));
    return failLoads ? StateFailed : StateLoaded;
  }
  void OnUnload() override { events.push_back("unload " + std::string(this->Id().Get().AsCharPtr())); }
};

class ResourceManagerTest : public ::testing::Test
{
protected:
  ResourceManagerTest()
  {
    // The globals outlive each test, so they are reset before the manager is used.
    events.clear();
    failLoads = false;
    manager->Open();
    // Ids with the scheme imageset now create TestImageset handles.
    manager->RegisterResourceType(TestImageset::RTTI, "imageset");
  }

  Ptr<ResourceManager> manager = ResourceManager::Create();
};
} // namespace

// Pairs with F_DECLARE_CLASS to give TestImageset the RTTI registered in the fixture.
F_IMPLEMENT_CLASS(TestImageset, "Test::TestImageset", "TIMG", F::Resource::ResourceHandle);

TEST(ResourceId, SchemeIsTheTextBeforeTheFirstColon)
{
  // The scheme is the text before the first colon, and the path is everything after it, further
  // colons included; an id without a colon yields an empty scheme and path.
  const struct { const char* id; const char* scheme; const char* path; } cases[] = {
    {"imageset:gui/x", "imageset", "gui/x"}, {"layout:a:b", "layout", "a:b"}, {":a", "", "a"}, {"plain", "", ""}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(String(c.scheme), GetResourceScheme(c.id));
    EXPECT_EQ(String(c.path), GetResourcePath(c.id));
  }
}

TEST_F(ResourceManagerTest, CreatingTwiceSharesOneResourceUntilTheLastRelease)
{
  Ptr<ResourceHandle> first = manager->LoadResource("imageset:gui/x");
  // Creating an id already held returns the same handle and adds one use; the single load event
  // below shows it is not loaded again.
  Ptr<ResourceHandle> second = manager->CreateResource("imageset:gui/x");
  ASSERT_TRUE(first.IsValid());
  EXPECT_EQ(first, second);
  EXPECT_EQ(2, first->GetUseCount());
  EXPECT_EQ(String("gui/x"), first->Path());
  EXPECT_TRUE(first->IsLoaded());

  manager->ReleaseResource(second);
  EXPECT_EQ(1, first->GetUseCount());
  EXPECT_TRUE(manager->HasResource("imageset:gui/x"));
  EXPECT_TRUE(first->IsLoaded());

  // Releasing the last use unloads the resource and drops it from the manager, while first still
  // points at the unloaded handle.
  manager->ReleaseResource(first);
  EXPECT_FALSE(manager->HasResource("imageset:gui/x"));
  EXPECT_FALSE(first->IsLoaded());
  EXPECT_EQ((std::vector<std::string>{"load imageset:gui/x", "unload imageset:gui/x"}), events);

  // A later create builds a new, unloaded handle with one use.
  Ptr<ResourceHandle> again = manager->CreateResource("imageset:gui/x");
  EXPECT_NE(first, again);
  EXPECT_EQ(1, again->GetUseCount());
  EXPECT_FALSE(again->IsLoaded());
}

TEST_F(ResourceManagerTest, FailedLoadWarnsAndKeepsTheResource)
{
  TestSupport::FakeConsole console;
  failLoads = true;
  // A failed load still registers the handle, with state failed and one use, and warns once.
  Ptr<ResourceHandle> res = manager->LoadResource("imageset:broken");
  ASSERT_TRUE(res.IsValid());
  EXPECT_EQ(ResourceHandle::StateFailed, res->GetState());
  EXPECT_EQ(1, res->GetUseCount());
  EXPECT_EQ((std::vector<std::string>{"warning:ResourceManager: Unable to load resource id='imageset:broken'"}),
            console.seen);

  failLoads = false;
  // Loading again retries the failed handle rather than creating a new one, and adds a use.
  Ptr<ResourceHandle> retried = manager->LoadResource("imageset:broken");
  EXPECT_EQ(res, retried);
  EXPECT_TRUE(res->IsLoaded());
  EXPECT_EQ(2, res->GetUseCount());
}

TEST_F(ResourceManagerTest, InvalidIdsAndUnknownSchemesAreErrors)
{
  TestSupport::FakeConsole console;
  // No colon, an empty scheme and an unregistered scheme each give an invalid pointer and one
  // error line.
  EXPECT_FALSE(manager->CreateResource("no-scheme").IsValid());
  EXPECT_FALSE(manager->CreateResource(":a").IsValid());
  EXPECT_FALSE(manager->CreateResource("xyz:a").IsValid());
  EXPECT_EQ((std::vector<std::string>{"error:ResourceManager::CreateResource - Invalid resource id `no-scheme`",
                                      "error:ResourceManager::CreateResource - Invalid resource id `:a`",
                                      "error:ResourceManager::CreateResource - Unknown resource scheme `xyz`"}),
            console.seen);
  EXPECT_FALSE(manager->HasResource("xyz:a"));
}

TEST_F(ResourceManagerTest, CloseReleasesEveryResourceAsOftenAsItIsHeld)
{
  for (int i = 0; i < 3; ++i)
    manager->LoadResource("imageset:held");
  Ptr<ResourceHandle> other = manager->CreateResource("imageset:other");
  // Close releases each resource as often as it is held: three uses of held and one of other.
  manager->Close();
  EXPECT_FALSE(manager->IsOpen());
  EXPECT_FALSE(manager->HasResource("imageset:held"));
  EXPECT_FALSE(manager->HasResource("imageset:other"));
  EXPECT_EQ(0, other->GetUseCount());
  // other was only created, never loaded, so it leaves no unload event.
  EXPECT_EQ((std::vector<std::string>{"load imageset:held", "unload imageset:held"}), events);
}

TEST(ResourceManager, ExactlyOneInstanceIsReachable)
{
  Ptr<ResourceManager> manager = ResourceManager::Create();
  // Create makes the new manager the one that Instance returns.
  EXPECT_EQ(manager.Get(), ResourceManager::Instance());
}
