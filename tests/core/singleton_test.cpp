// Single-instance components: which instance Instance() hands out, and what
// initialisation does with duplicates and persistence.
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

using namespace eng;
constexpr float kFrame = 1.f / 60;

struct Counter : core::Singleton<Counter> {
  int value = 0;
};

// Asks for persistence itself, so a created stand-by instance is kept too.
struct Keeper : core::Singleton<Keeper> {
  Keeper() { is_PersistentSingleton = true; }
};

// Has its own initialisation step and does not register itself.
struct OwnInit : core::Singleton<OwnInit> {
  bool ownAwake = false;
  void Awake() override { ownAwake = true; }
};

Counter& AddCounter(const char* name, bool persistent = false) {
  auto& c = CreateObject(name).AddComponent<Counter>();
  c.is_PersistentSingleton = persistent;
  return c;
}

TEST(Singleton, InstanceIsTheRegisteredOneThenAFoundOneThenACreatedStandBy) {
  Engine e;
  SceneManager::Register("Scene", [] {
    AddCounter("FromScene").value = 7;
    CreateObject("Own").AddComponent<OwnInit>();
  });
  SceneManager::LoadScene("Scene");
  e.Frame(kFrame);

  // Registered at initialisation.
  EXPECT_EQ(Counter::Instance().value, 7);
  EXPECT_EQ(&Counter::Instance().gameObject(), FindObject("FromScene"));

  // Never registered, but live in the scene: found, not created.
  OwnInit& own = OwnInit::Instance();
  EXPECT_TRUE(own.ownAwake);
  EXPECT_EQ(&own.gameObject(), FindObject("Own"));
  EXPECT_EQ(FindObjectsOfType<OwnInit>().size(), 1u);

  // None at all: a stand-by object named after the type, reused afterwards.
  EXPECT_EQ(Keeper::Existing(), nullptr);
  Keeper& k = Keeper::Instance();
  EXPECT_EQ(k.gameObject().name, "Keeper");
  EXPECT_EQ(&Keeper::Instance(), &k);
  EXPECT_TRUE(k.gameObject().persistent());
}

TEST(Singleton, DestroyedInstanceReadsAbsentAndIsReplaced) {
  Engine e;
  Counter& first = AddCounter("First");
  first.value = 3;
  ASSERT_EQ(Counter::Existing(), &first);
  Destroy(first.gameObject());
  EXPECT_EQ(Counter::Existing(), nullptr);  // already while destruction is pending
  e.Frame(kFrame);

  Counter& standBy = Counter::Instance();
  EXPECT_EQ(standBy.value, 0);  // works on its defaults
  EXPECT_EQ(standBy.gameObject().name, "Counter");
  EXPECT_FALSE(standBy.gameObject().persistent());
}

TEST(Singleton, DuplicateIsDestroyedAndPersistentInstanceSurvivesLoads) {
  Engine e;
  SceneManager::Register("Menu", [] {
    AddCounter("MenuCounter", true).value = 5;
    AddCounter("SecondInSameScene");
  });
  SceneManager::Register("Level", [] { AddCounter("LevelCounter", true); });
  SceneManager::LoadScene("Menu");
  e.Frame(kFrame);
  Counter* kept = &Counter::Instance();
  EXPECT_EQ(FindObject("SecondInSameScene"), nullptr);

  SceneManager::LoadScene("Level");
  e.Frame(kFrame);
  e.Frame(kFrame);
  EXPECT_EQ(SceneManager::activeScene().name, "Level");
  EXPECT_EQ(FindObject("LevelCounter"), nullptr);  // the later one destroyed its own object
  ASSERT_EQ(FindObjectsOfType<Counter>().size(), 1u);
  EXPECT_EQ(&Counter::Instance(), kept);
  EXPECT_EQ(Counter::Instance().value, 5);

  SceneManager::LoadScene("Menu");  // coming back: still the one instance
  e.Frame(kFrame);
  e.Frame(kFrame);
  EXPECT_EQ(FindObjectsOfType<Counter>().size(), 1u);
  EXPECT_EQ(Counter::Instance().value, 5);
}

TEST(Singleton, NonPersistentInstanceGoesWithItsScene) {
  Engine e;
  SceneManager::Register("A", [] { AddCounter("InA").value = 2; });
  SceneManager::Register("B", [] { CreateObject("Empty"); });
  SceneManager::LoadScene("A");
  e.Frame(kFrame);
  ASSERT_NE(Counter::Existing(), nullptr);
  SceneManager::LoadScene("B");
  e.Frame(kFrame);
  EXPECT_EQ(Counter::Existing(), nullptr);
  EXPECT_EQ(Counter::Instance().value, 0);
}

}  // namespace
