// Class-wide state: what a new World puts back, and what the test entry resets between tests.
#include <gtest/gtest.h>

#include <vector>

#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/scene.h"
#include "platform/settings_store.h"

namespace {

// Registers four static fields with engine::TrackClassWide and checks that each new World puts
// them back to the values they started with. The registration runs as the initializer of
// kClassWide, which stands last so that the fields it is given are already initialized. The second
// test does the same for services, whose folder, mobile switch and settings are put back by
// ResetServicesForTest instead of by a World.
class Tracked : public engine::ComponentOf<Tracked> {
 public:
  static inline engine::Ref<Tracked> instance;
  static inline bool running = false;
  static inline float speed = 7.0f;
  static inline std::vector<engine::Ref<Tracked>> all;
  static inline const bool kClassWide = engine::TrackClassWide(instance, running, speed, all);
};

TEST(ClassWideTest, ANewWorldPutsTrackedFieldsBackToTheirStartValues) {
  {
    engine::World world;
    auto* t = engine::GameObject::Create("Tracked")->AddComponent<Tracked>();
    Tracked::instance = t;
    Tracked::all.emplace_back(t);
    Tracked::running = true;
    Tracked::speed = 0.5f;
    engine::World later;  // a World inside another resets too: the state is the program's
    EXPECT_EQ(Tracked::instance, nullptr);
    EXPECT_TRUE(Tracked::all.empty());
    EXPECT_FALSE(Tracked::running);
    EXPECT_EQ(Tracked::speed, 7.0f);
    // Left changed on purpose: restoring the value seen when a World ended would give 2 here, not
    // 7.
    Tracked::speed = 2.0f;
  }
  engine::World next;
  EXPECT_EQ(Tracked::speed, 7.0f) << "the start value, not the one the last World saw";
}

TEST(ClassWideTest, TheServicesStartAfreshForEachTest) {
  const auto defaultData = engine::App::DataDir();
  // A folder below the default one is sure to differ from it.
  engine::App::SetDataDir(defaultData / "chosen");
  engine::App::SetMobile(true);
  engine::Settings::SetInt("Mod", 1);
  engine::ResetServicesForTest();
  EXPECT_EQ(engine::App::DataDir(), defaultData);
  EXPECT_FALSE(engine::App::IsMobile());
  EXPECT_EQ(engine::Settings::GetInt("Mod"), 0);
}

}  // namespace
