/*
 * Compares two ways of keeping a single instance of a component, each with a bare runtime of its
 * own. OnlyOneBehavior finds an instance in the loaded scenes or gives null, and leaves extra ones
 * alone. SingletonBehaviour creates its instance when needed, keeps it in the persistent scene and
 * destroys the object of any second one.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "frame/InputManager.h"
#include "frame/OnlyOneBehavior.h"
#include "frame/SingletonBehaviour.h"

namespace koikoi {
namespace {

class OnlyOne : public OnlyOneBehavior<OnlyOne> {};

class Single : public SingletonBehaviour<Single> {
public:
    // Counts the Init calls, to show that a kept instance is set up once however often it is asked
    // for.
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

TEST(OnlyOneBehaviorTest, TheFirstRegistersASecondIsNeitherRegisteredNorDestroyed) {
    engine::Runtime rt;
    EXPECT_EQ(OnlyOne::Instance(), nullptr) << "none loaded: nothing";
    engine::Scene& scene = rt.Scenes().CreateEmpty("s");
    auto& first = scene.CreateNode("a").AddComponent<OnlyOne>();
    engine::Node& secondNode = scene.CreateNode("b");
    secondNode.AddComponent<OnlyOne>();
    rt.Tick(0.016);
    EXPECT_EQ(OnlyOne::Instance(), &first);
    EXPECT_FALSE(secondNode.IsDestroying());

    // Destroying the registered one empties the slot but does not promote the other. IsInstance
    // only looks at the slot, so it must be asked before Instance(), which searches the scene and
    // fills the slot again.
    first.GetNode().Destroy();
    rt.Tick(0.016);
    EXPECT_FALSE(OnlyOne::IsInstance()) << "the slot was cleared";
    EXPECT_EQ(OnlyOne::Instance(), secondNode.GetComponent<OnlyOne>()) << "found in the scene and stored";
    EXPECT_TRUE(OnlyOne::IsInstance());
}

TEST(SingletonBehaviourTest, MadeOnFirstUseAsAnObjectThatSurvivesSceneChanges) {
    engine::Runtime rt;
    rt.Scenes().CreateEmpty("screen");
    Single& made = Single::Instance();
    EXPECT_EQ(made.GetNode().Name(), Single::ObjectName());
    EXPECT_EQ(InputManager::ObjectName(), "(singleton) koikoi::InputManager");
    // Being in the persistent scene is what lets the object outlive the unloading of "screen"
    // below.
    EXPECT_EQ(&made.GetNode().GetScene(), &rt.Scenes().Persistent());
    EXPECT_EQ(made.inits, 1);
    EXPECT_EQ(&Single::Instance(), &made);
    rt.Scenes().Unload("screen");
    rt.Tick(0.016);
    ASSERT_TRUE(Single::IsInstance());
    EXPECT_EQ(&Single::Instance(), &made);
}

TEST(SingletonBehaviourTest, ASecondOneInTheSceneDestroysItsObjectTheFirstMovesToTheSurvivingScene) {
    engine::Runtime rt;
    rt.Scenes().CreateEmpty("screen");
    // This reference turns false once its node is gone, so it can be tested after the destruction,
    // which a plain pointer could not.
    engine::Ref<engine::Node> second;
    engine::SceneManager::Register("TwoSingles", [&second](engine::Scene& scene) {
        scene.CreateNode("first").AddComponent<Single>();
        second = &scene.CreateNode("second");
        second->AddComponent<Single>();
    });
    engine::Scene* scene = rt.Scenes().Load("TwoSingles");
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Single::IsInstance());
    Single& first = Single::Instance();
    EXPECT_EQ(first.GetNode().Name(), "first");
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(&first.GetNode().GetScene(), &rt.Scenes().Persistent());
    ASSERT_TRUE(second);
    // The second one is marked during the load itself, before any tick, but its node still exists
    // until the tick below completes the removal.
    EXPECT_TRUE(second->IsDestroying());
    rt.Tick(0.016);
    EXPECT_FALSE(second) << "gone at the end of the frame";
    EXPECT_EQ(rt.FindObjectsOfType<Single>().size(), 1u);
}

}  // namespace
}  // namespace koikoi
