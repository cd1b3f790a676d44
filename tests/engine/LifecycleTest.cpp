/*
 * Drives a Runtime by hand through Tick and compares the callbacks that components receive with an
 * expected list. Recorder components write entries such as "r.Awake" into a Journal owned by the
 * test, so comparing the whole journal catches a missing, extra or misplaced callback alike.
 * OnUpdate brings a lambda into the middle of a frame, to create, destroy or throw there. The
 * tests lean on one timing rule: Awake, OnEnable and OnDisable run inside the call that causes
 * them, while Start, the updates and the removal of destroyed nodes wait for Tick. Later tests
 * turn to scenes and the node tree.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestUtil.h"
#include "core/Log.h"
#include "engine/Runtime.h"

namespace koikoi::engine {
namespace {

using test::Journal;
using test::Recorder;

// Runs a callback from Update (to act in the middle of the update pass).
class OnUpdate : public Component {
public:
    // The callback is handed the component itself, so a lambda written before the component exists
    // can still reach its node.
    explicit OnUpdate(std::function<void(OnUpdate&)> f) : _f(std::move(f)) {}

protected:
    void Update() override { _f(*this); }

private:
    std::function<void(OnUpdate&)> _f;
};

TEST(Lifecycle, CallbackOrderOverAComponentsLife) {
    Journal j;  // outlives the runtime, whose end destroys the recorders
    Runtime rt;
    Node& node = rt.CreateNode("n");
    auto& r = node.AddComponent<Recorder>(j, "r");
    // Both entries are there before any Tick: AddComponent on an active node runs them before it
    // returns.
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable"}));

    rt.Tick(0.1);
    rt.Tick(0.1);
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.Update",
                          "r.LateUpdate"}));

    j.clear();
    // The Tick while disabled adds nothing to the journal, and coming back by SetEnabled or
    // SetActive gives OnEnable without a second Awake or Start. Destroy adds nothing either until
    // the next Tick.
    r.SetEnabled(false);
    rt.Tick(0.1);
    r.SetEnabled(true);
    node.SetActive(false);
    node.SetActive(true);
    rt.NotifyPause(true);
    rt.NotifyPause(true);  // repeated notifications are not repeated
    rt.NotifyPause(false);
    node.Destroy();
    EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Pause", "r.Resume"}));
    j.clear();
    rt.Tick(0.1);  // still updates in the frame of Destroy, then goes
    EXPECT_EQ(j, (Journal{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, SceneBuildAwakesAfterEverythingExists) {
    // A component's Awake may look up a component that the builder adds after it.
    struct Finder : Component {
        bool found = false;
        // Finds the Recorder only if node "b" was already built, although "a" comes first in the
        // builder.
        void Awake() override { found = GetRuntime().FindObjectOfType<Recorder>() != nullptr; }
    };
    Journal j;
    Finder* finder = nullptr;
    // Registration happens before a Runtime exists and does not belong to one. The builder
    // captures locals by reference, so it may only be run while this test's body is still
    // executing.
    SceneManager::Register("LifecycleBuild", [&](Scene& scene) {
        finder = &scene.CreateNode("a").AddComponent<Finder>();
        scene.CreateNode("b").AddComponent<Recorder>(j, "b");
        EXPECT_TRUE(j.empty());  // nothing awake during the build
    });
    Runtime rt;
    Scene* scene = rt.Scenes().Load("LifecycleBuild");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(finder->found);
    EXPECT_EQ(j, (Journal{"b.Awake", "b.OnEnable"}));
    EXPECT_EQ(&rt.Scenes().Active(), scene);
}

TEST(Lifecycle, InactiveAndDisabledComponents) {
    Journal j;  // outlives the runtime, whose end destroys the recorders
    Runtime rt;
    Node& parent = rt.CreateNode("parent");
    // Deactivated before the child gets its component, since that is what holds back Awake; under
    // an active parent it would run in AddComponent.
    parent.SetActive(false);
    Node& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(j, "inactive");
    auto& disabled = rt.CreateNode("other").AddComponent<Recorder>(j, "dummy");
    // "dummy" sits on an active node, so its Awake and OnEnable are already in the journal and
    // would blur the next check.
    j.clear();
    disabled.SetEnabled(false);
    EXPECT_EQ(j, (Journal{"dummy.OnDisable"}));
    j.clear();

    rt.Tick(0.1);
    EXPECT_TRUE(j.empty()) << "no Awake under an inactive parent, no Start while disabled";
    // The child's own flag was never touched; the answer takes in the parent's state.
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    // The withheld Awake runs inside SetActive, while Start still waits for the next Tick.
    EXPECT_EQ(j, (Journal{"inactive.Awake", "inactive.OnEnable"}));
    j.clear();
    rt.Tick(0.1);
    EXPECT_EQ(j, (Journal{"inactive.Start", "inactive.Update", "inactive.LateUpdate"}));
}

TEST(Lifecycle, DestructionDuringIterationIsDeferredAndSafe) {
    Journal j;  // outlives the runtime, whose end destroys the recorders
    Runtime rt;
    Node& victim = rt.CreateNode("victim");
    victim.CreateChild("child").AddComponent<Recorder>(j, "child");
    // A Ref does not keep the node alive: it tests false once the node is really gone, which is
    // how the end of the deferral is seen.
    Ref<Node> victimRef(&victim);
    Node& killer = rt.CreateNode("killer");
    // Runs in a single frame only, because the killer destroys its own node; a later run would use
    // the captured victim after its removal.
    killer.AddComponent<OnUpdate>([&](OnUpdate& self) {
        victim.Destroy();
        victim.Destroy();  // twice is harmless
        self.GetNode().Destroy();
        // Created during the pass: starts next frame (but the node is going, so never).
        self.GetNode().AddComponent<Recorder>(j, "late");
    });
    j.clear();
    rt.Tick(0.1);  // killer's Start + Update, victim's child still updates this frame
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(rt.FindObjectOfType<OnUpdate>(), nullptr);
    // "late" gets Awake and OnEnable in the middle of the update pass, hence before
    // child.LateUpdate, but no LateUpdate since it never started. The removals come last, after
    // the late updates.
    EXPECT_EQ(j, (Journal{"child.Start", "child.Update", "late.Awake", "late.OnEnable", "child.LateUpdate",
                          "child.OnDisable", "child.OnDestroy", "late.OnDisable", "late.OnDestroy"}));
    j.clear();
    rt.Tick(0.1);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, DestroyCallbacksMayDestroyMore) {
    struct Chain : Component {
        Ref<Node> next;
        int* count;
        explicit Chain(int* c) : count(c) {}
        // Queues another node while the runtime is already working through the destroyed ones, so
        // that work has to cope with a list that grows.
        void OnDestroy() override {
            ++*count;
            // The last link has no next, so Get gives null and the chain ends.
            if (Node* n = next.Get()) n->Destroy();
        }
    };
    Runtime rt;
    int count = 0;
    Node& a = rt.CreateNode("a");
    Node& b = rt.CreateNode("b");
    Node& c = rt.CreateNode("c");
    a.AddComponent<Chain>(&count).next = &b;
    b.AddComponent<Chain>(&count).next = &c;
    c.AddComponent<Chain>(&count);
    a.Destroy();
    // One Tick must carry the whole chain: a's OnDestroy destroys b, b's destroys c, giving a
    // count of 3 and no roots left.
    rt.Tick(0.1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rt.Scenes().Active().RootCount(), 0u);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j;  // outlives the runtime, whose end destroys the recorders
    Runtime rt;
    bool added = false;
    rt.CreateNode("spawner").AddComponent<OnUpdate>([&](OnUpdate& self) {
        // Without this flag the second Tick would spawn another child and put its Awake into the
        // journal that is compared below.
        if (added) return;
        added = true;
        self.GetNode().CreateChild("spawned").AddComponent<Recorder>(j, "s");
    });
    rt.Tick(0.1);
    EXPECT_EQ(j, (Journal{"s.Awake", "s.OnEnable"}));
    j.clear();
    rt.Tick(0.1);
    EXPECT_EQ(j, (Journal{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST(Lifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Journal j;  // outlives the runtime, whose end destroys the recorders
    Runtime rt;
    rt.CreateNode("bad").AddComponent<OnUpdate>([](OnUpdate&) { throw std::runtime_error("boom"); });
    rt.CreateNode("good").AddComponent<Recorder>(j, "good");
    LogCapture log;
    rt.Tick(0.1);
    // The message carries the callback, the node's name and the exception text, which is what
    // leads back to the culprit.
    EXPECT_TRUE(log.Contains("Update of bad failed: boom"));
    EXPECT_NE(std::find(j.begin(), j.end(), "good.Update"), j.end());
}

TEST(Scenes, UnloadDestroysTheTreeButNotPersistentNodes) {
    Journal j;
    SceneManager::Register("LifecycleScreen", [&](Scene& scene) {
        scene.CreateNode("screen").AddComponent<Recorder>(j, "screen");
        Node& keeper = scene.CreateNode("keeper");
        keeper.AddComponent<Recorder>(j, "keeper");
        // Takes the keeper out of the scene being built and puts it among the persistent roots,
        // where unloading does not reach it.
        scene.GetRuntime().Scenes().DontDestroyOnLoad(keeper);
    });
    Runtime rt;
    ASSERT_NE(rt.Scenes().Load("LifecycleScreen"), nullptr);
    ASSERT_NE(rt.Scenes().Load("LifecycleScreen"), nullptr);  // additive: twice is two scenes
    EXPECT_EQ(rt.Scenes().LoadedCount(), 2u);
    EXPECT_EQ(rt.FindObjectsOfType<Recorder>().size(), 4u);

    // Two scenes share the name and each call takes one of them, so the third finds nothing. The
    // names are gone at once, but the nodes stay until the Tick below.
    EXPECT_TRUE(rt.Scenes().Unload("LifecycleScreen"));
    EXPECT_TRUE(rt.Scenes().Unload("LifecycleScreen"));
    EXPECT_FALSE(rt.Scenes().Unload("LifecycleScreen"));
    EXPECT_FALSE(rt.Scenes().IsLoaded("LifecycleScreen"));  // at once
    j.clear();
    rt.Tick(0.1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "screen.OnDestroy"), 2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.OnDestroy"), 0);
    // Of the four recorders the two on "screen" nodes are gone and the two keepers remain.
    EXPECT_EQ(rt.FindObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(rt.Scenes().Persistent().RootCount(), 2u);
}

TEST(Scenes, AsynchronousLoadHoldsAtNinetyPercentUntilActivated) {
    Journal j;
    SceneManager::Register("LifecycleAsync",
                           [&](Scene& scene) { scene.CreateNode("a").AddComponent<Recorder>(j, "a"); });
    Runtime rt;
    // With false the load stops short of activation until allowSceneActivation is set.
    auto op = rt.Scenes().LoadAsync("LifecycleAsync", false);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->progress, 0);
    rt.Tick(0.1);
    rt.Tick(0.1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    // However many frames pass, nothing in the scene has been awakened yet.
    EXPECT_TRUE(j.empty());
    op->allowSceneActivation = true;
    rt.Tick(0.1);
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(op->scene, nullptr);
    EXPECT_EQ(op->scene->Name(), "LifecycleAsync");
    // Activation comes early enough in the Tick for the new components to have their first Start
    // and updates in that same frame.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    LogCapture log;
    EXPECT_FALSE(rt.Scenes().LoadAsync("NoSuchAsyncScene"));
}

TEST(Scenes, UnknownSceneIsAnErrorNotACrash) {
    Runtime rt;
    LogCapture log;
    EXPECT_EQ(rt.Scenes().Load("NoSuchSceneAnywhere"), nullptr);
    EXPECT_TRUE(log.Contains("Scene 'NoSuchSceneAnywhere' is not registered"));
}

TEST(Scenes, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    Journal j;  // outlives the runtime, whose end destroys the recorders
    Runtime rt;
    Node& n = rt.CreateNode("n");
    n.AddComponent<Recorder>(j, "r");
    n.SetActive(false);
    EXPECT_EQ(rt.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(rt.FindObjectOfType<Recorder>(true), nullptr);
    n.SetActive(true);
    // No Tick follows, so the node is still waiting for removal when the search has to leave it
    // out.
    n.Destroy();
    EXPECT_EQ(rt.FindObjectOfType<Recorder>(), nullptr) << "a node being destroyed is not found";
}

TEST(Nodes, HierarchyAndTransforms) {
    Runtime rt;
    Node& parent = rt.CreateNode("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalScale({2, 2, 2});
    Node& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0, 0});
    // The parent's scale applies to the child's offset before its position is added: x is 1 + 2 *
    // 1 = 3.
    EXPECT_EQ(child.Position(), (Vec3{3, 2, 3}));
    EXPECT_EQ(parent.Find("child"), &child);
    EXPECT_EQ(rt.Scenes().Active().Find("parent/child"), &child);
    EXPECT_EQ(child.Path(), "parent/child");

    // Moving to the root keeps the world position; moving under a descendant is refused.
    ASSERT_TRUE(child.SetParent(nullptr));
    EXPECT_NEAR(child.Position().x, 3, 1e-5);
    // The parent's scale of 2 moves into the child's own, so its world size is kept as well.
    EXPECT_NEAR(child.LocalScale().x, 2, 1e-5);
    ASSERT_TRUE(parent.SetParent(&child));
    LogCapture log;
    // The child is now the parent's ancestor, so accepting this would close a loop in the tree.
    EXPECT_FALSE(child.SetParent(&parent));

    // Euler angles read back as they were set, even when the rotation has other equivalent forms.
    Node& card = rt.CreateNode("card");
    // The same rotation can be written as (0, pi, 0), so angles worked out from the quaternion
    // could differ. The exact comparisons need the values as set.
    card.SetLocalEulerAngles({kPi, 0, kPi});
    EXPECT_EQ(card.LocalEulerAngles(), (Vec3{kPi, 0, kPi}));
    EXPECT_EQ(card.EulerAngles(), (Vec3{kPi, 0, kPi}));
}

TEST(Nodes, ChangingParentActivityPropagates) {
    Journal j;  // outlives the runtime, whose end destroys the recorders
    Runtime rt;
    Node& a = rt.CreateNode("a");
    Node& b = rt.CreateNode("b");
    b.SetActive(false);
    a.CreateChild("c").AddComponent<Recorder>(j, "c");
    j.clear();
    // Moves "c" from an active to an inactive parent. Its own flag does not change, yet it must
    // hear that it is no longer active.
    a.Child(0).SetParent(&b);
    EXPECT_EQ(j, (Journal{"c.OnDisable"}));
}

}  // namespace
}  // namespace koikoi::engine
