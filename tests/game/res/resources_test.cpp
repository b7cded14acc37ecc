#include "framework/resource/resourcemanager.h"
#include "game/gui/uiutil.h"
#include "game/res/animationresource.h"
#include "game/res/imagesetresource.h"
#include "game/res/layoutresource.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>

namespace
{
using TestSupport::GuiEnvironment;

class GameResources : public ::testing::Test
{
protected:
  GameResources()
  {
    manager = F::Resource::ResourceManager::Create();
    manager->Open();
    manager->RegisterResourceType(AnimationResource::RTTI, "anim");
    manager->RegisterResourceType(ImagesetResource::RTTI, "imageset");
    manager->RegisterResourceType(LayoutResource::RTTI, "layout");
  }
  ~GameResources() override
  {
    manager->Close();
    manager.Clear();
  }
  F::Ptr<F::Resource::ResourceManager> manager;
};

TEST_F(GameResources, ALayoutLoadsItsWindowTreeAndUnloadingTakesItOffTheSheet)
{
  F::Ptr<F::Resource::ResourceHandle> layout = manager->LoadResource("layout:game");
  ASSERT_TRUE(layout->IsLoaded());
  auto* resource = static_cast<LayoutResource*>(layout.Get());
  EXPECT_EQ("root", std::string(resource->RootName().AsCharPtr()));
  EXPECT_TRUE(UiUtil::WindowExists("dialog_root"));
  GuiEnvironment::Context().setRootWindow(resource->Root());
  manager->ReleaseResource(layout);
  EXPECT_FALSE(layout->IsLoaded());
  EXPECT_EQ(nullptr, GuiEnvironment::Context().getRootWindow());
  EXPECT_FALSE(UiUtil::WindowExists("root"));
  EXPECT_FALSE(UiUtil::WindowExists("dialog_root"));
  // Loaded again, it is a fresh tree.
  layout = manager->LoadResource("layout:game");
  EXPECT_TRUE(UiUtil::WindowExists("dialog_root"));
  manager->ReleaseResource(layout);
}

TEST_F(GameResources, ALayoutInsideAnotherWindowIsRemovedFromIt)
{
  CEGUI::Window* holder = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "holder");
  F::Ptr<F::Resource::ResourceHandle> layout = manager->LoadResource("layout:game");
  holder->addChild(static_cast<LayoutResource*>(layout.Get())->Root());
  manager->ReleaseResource(layout);
  EXPECT_EQ(0u, holder->getChildCount());
  CEGUI::WindowManager::getSingleton().destroyWindow(holder);
}

TEST_F(GameResources, AnImagesetLoadsFreshAfterItsUnload)
{
  auto& images = CEGUI::ImageManager::getSingleton();
  // The skin loads the screens' icons with its own imageset; the icons make way for the resource.
  // The skin's own images must stay: its looks hold them, and would draw ones destroyed.
  images.destroyImageCollection("buttons");
  ASSERT_FALSE(images.isDefined("buttons/icon_tour"));
  F::Ptr<F::Resource::ResourceHandle> imageset = manager->LoadResource("imageset:buttons");
  ASSERT_TRUE(imageset->IsLoaded());
  EXPECT_TRUE(images.isDefined("buttons/icon_tour"));
  manager->ReleaseResource(imageset);
  EXPECT_FALSE(images.isDefined("buttons/icon_tour"));
  EXPECT_FALSE(CEGUI::System::getSingleton().getRenderer()->isTextureDefined("buttons"));
  imageset = manager->LoadResource("imageset:buttons");
  EXPECT_TRUE(images.isDefined("buttons/icon_tour"));
  manager->ReleaseResource(imageset);
  // The skin gets its icons back for the other tests.
  images.loadImageset("buttons.imageset");
}

TEST_F(GameResources, AnimationsLoadFromTheirGroupAndStay)
{
  F::Ptr<F::Resource::ResourceHandle> animations = manager->LoadResource("anim:uianimations");
  ASSERT_TRUE(animations->IsLoaded());
  EXPECT_TRUE(CEGUI::AnimationManager::getSingleton().isAnimationPresent("alert_5"));
  manager->ReleaseResource(animations);
  EXPECT_FALSE(animations->IsLoaded());
  EXPECT_TRUE(CEGUI::AnimationManager::getSingleton().isAnimationPresent("alert_5"));
  // The program started without them; kept, the next load of the file would find its names taken.
  CEGUI::AnimationManager::getSingleton().destroyAllAnimations();
}
} // namespace
