/*
 * Checks when components get their callbacks by having them write "name callback" lines into one
 * journal that the fixture owns and the components hold by reference. A test builds objects, runs
 * frames and compares the journal with the exact expected order; Taken empties it, so that the
 * next comparison covers only what came after. The later tests use the same world for handles that
 * die, templates, reparenting and scenes that load over several frames.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/scene/resources.h"
#include "support/world_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Journal = std::vector<std::string>;

/// Writes down every callback it gets.
template <int Order = 0>
class Witness final : public Component {
public:
    explicit Witness(Journal& journal) : journal(journal) {}
    std::function<void()> onDisable;

private:
    // Lower orders come first: Witness<-5> is called before Witness<0>, wherever they stand in the
    // tree.
    int ExecutionOrder() const override { return Order; }
    // The name is read at each call, so a renamed object is journalled under its new name.
    void Note(const char* what) { journal.push_back(Owner().Name() + ' ' + what); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnApplicationQuit() override { Note("quit"); }
    void OnDisable() override {
        Note("disable");
        if (onDisable) onDisable();
    }
    void OnDestroy() override { Note("destroy"); }

    Journal& journal;
};

class Lives : public support::WorldTest {
protected:
    // At 0.02 seconds a frame, the expected lists hold one step per frame.
    Lives() { frameSeconds = 0.02; }
    Journal Taken() { return std::exchange(journal, {}); }
    Journal journal;
};

TEST_F(Lives, ATreeWakesWholeInExecutionOrderThenParentsFirst) {
    const Template car("car", [&](Object& root) {
        root.Add<Witness<>>(journal);
        root.AddChild("wheel").Add<Witness<>>(journal);
        root.AddChild("early").Add<Witness<-5>>(journal);
    });
    Object& copy = car.Instantiate();
    // Creation goes through the whole tree before anything is enabled. "early" leads by its order
    // of -5 though it was added last, and equal orders go parent first.
    EXPECT_THAT(Taken(), ElementsAre("early create", "car(Clone) create", "wheel create",
                                     "early enable", "car(Clone) enable", "wheel enable"));

    // Switched off before its first frame, the wheel gets no start.
    copy.Find("wheel")->SetActive(false);
    copy.SetName("car");
    Frames();
    EXPECT_THAT(Taken(),
                ElementsAre("wheel disable", "early start", "car start", "early step", "car step",
                            "early frame", "car frame", "early late", "car late"));

    // The inactive wheel gets neither quit nor a second disable, but since it was created it is
    // still destroyed.
    world.Quit();
    EXPECT_THAT(Taken(), ElementsAre("early quit", "car quit", "early disable", "car disable",
                                     "early destroy", "car destroy", "wheel destroy"));
}

TEST_F(Lives, ADisabledComponentIsCreatedAndOneUnderAnInactiveParentIsNot) {
    Object& root = Template("root", [&](Object& top) {
                       top.AddChild("off").Add<Witness<>>(journal).SetEnabled(false);
                       Object& box = top.AddChild("box");
                       box.SetActive(false);
                       box.AddChild("inside").Add<Witness<>>(journal);
                   }).Instantiate();
    Frames();
    EXPECT_THAT(Taken(), ElementsAre("off create"));
    EXPECT_EQ(root.GetAllInChildren<Witness<>>().size(), 1u);
    EXPECT_EQ(root.GetAllInChildren<Witness<>>(Inactive::Include).size(), 2u);

    // Leaving the inactive box makes up for the held-back creation at once, without waiting for a
    // frame.
    root.Find("box/inside")->SetParent(&root);
    EXPECT_THAT(Taken(), ElementsAre("inside create", "inside enable"));
}

/// Turns itself off as it is made, as a mode does that finds it has nothing to do.
class Quitter final : public Component {
public:
    explicit Quitter(Journal& journal) : journal(journal) {}

private:
    void OnCreate() override {
        journal.push_back("quitter create");
        SetEnabled(false);
    }
    void OnEnable() override { journal.push_back("quitter enable"); }
    void OnStart() override { journal.push_back("quitter start"); }

    Journal& journal;
};

TEST_F(Lives, AComponentThatSwitchesItselfOffAsItIsMadeIsNeitherEnabledNorStarted) {
    Template("root", [&](Object& top) {
        top.Add<Quitter>(journal);
        top.AddChild("later").Add<Witness<>>(journal);
    }).Instantiate();
    Frames(2);
    EXPECT_THAT(Taken(), ElementsAre("quitter create", "later create", "later enable",
                                     "later start", "later step", "later frame", "later late",
                                     "later step", "later frame", "later late"));
}

TEST_F(Lives, SwitchingOffAndOnDoesNotDoubleTheCallbacksOrStartAgain) {
    auto& witness = Object::Create("a").Add<Witness<>>(journal);
    Frames();
    for (bool on : {false, true, false, true}) witness.SetEnabled(on);
    // Drops the notes of the switching itself, so that only the next frame is compared; a second
    // start would show there.
    journal.clear();
    Frames();
    EXPECT_THAT(Taken(), ElementsAre("a step", "a frame", "a late"));
}

TEST_F(Lives, DestructionWaitsForTheEndOfTheFrameAndKillsEveryHandle) {
    const Ref<Object> parent = Object::Create("parent");
    const Ref<Object> rescued = parent->AddChild("rescued");
    const Ref<Witness<>> witness = parent->AddChild("child").Add<Witness<>>(journal);
    // Runs while the parent's tree is being torn down, and moves a doomed sibling out of it, which
    // must then survive.
    witness->onDisable = [&] { rescued->SetParent(nullptr); };
    const std::map<Ref<Object>, int> scores{{parent, 1}, {rescued, 2}};

    parent->Destroy();
    // Destroying twice, or destroying a child of something already doomed, must change nothing; a
    // child added now dies with the parent.
    parent->Destroy();
    witness->Owner().Destroy();
    const Ref<Object> lateChild = parent->AddChild("late");
    EXPECT_TRUE(parent && witness);
    Frames();

    // A new object may take over the freed place, and the old handles must not come alive through
    // it.
    Object::Create("takes a freed slot");
    EXPECT_FALSE(parent || witness || lateChild);
    EXPECT_TRUE(rescued && rescued->ActiveInHierarchy());
    EXPECT_THROW(parent->Name(), DeadRefError);
    // A dead handle keeps its place in the map's order, so a lookup by it still works.
    EXPECT_EQ(scores.at(parent), 1);
}

TEST_F(Lives, AComponentThatThrowsIsNamedAndTheFrameGoesOn) {
    class Careless final : public Component {
        // The empty handle throws when followed, which gives the frame an error to catch.
        void OnFrame() override { Ref<Object>()->Destroy(); }
    };
    Object::Create("garage").AddChild("door").Add<Careless>();
    Object::Create("next").Add<Witness<>>(journal);
    Frames();
    support::ExpectError("Careless on \"garage/door\"");
    EXPECT_THAT(journal, testing::Contains("next frame"));
}

TEST_F(Lives, ATemplateIsReadWithoutWakingOrBeingFound) {
    Resources::AddTemplate("Props/Cone", [&](Object& root) {
        root.SetLocalRotation(Euler(0, 90, 0));
        root.AddChild("tip", {0, 0, 2}).Add<Witness<>>(journal);
    });
    const TemplatePtr cone = Resources::Load<Template>("Props/Cone");
    EXPECT_EQ(cone, Resources::Load<Template>("Props/Cone"));
    EXPECT_EQ(Resources::Load<int>("Props/Cone"), nullptr);
    EXPECT_NEAR(cone->Prototype().Find("tip")->Position().x, 2.0f, 1e-5f);
    // The prototype lies outside the scenes, so even a search that includes inactive objects
    // misses it.
    EXPECT_EQ(Scenes::Find<Witness<>>(Inactive::Include), nullptr);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Lives, ReparentingKeepsThePoseThatWasAskedFor) {
    Object& frame = Object::Create("frame");
    frame.SetWorldPose({{10, 0, 0}, Euler(0, 90, 0)});
    frame.SetLocalScale(Vec3(2));
    Object& thing = Object::Create("thing");
    thing.SetPosition({14, 0, 0});

    thing.SetParent(&frame);
    // The thing is 4 along the frame's turned z axis, which the frame's scale of 2 halves to a
    // local 2.
    EXPECT_LT(Distance(thing.LocalPosition(), Vec3(0, 0, 2)), 1e-5f);
    EXPECT_EQ(thing.WorldScale(), Vec3(1));
    frame.SetPosition({});
    EXPECT_LT(Distance(thing.Position(), Vec3(4, 0, 0)), 1e-5f);
    thing.SetParent(nullptr, Keep::LocalPose);
    EXPECT_LT(Distance(thing.Position(), Vec3(0, 0, 2)), 1e-5f);

    thing.SetPosition({NAN, 0, 0});
    support::ExpectError("\"thing\"");
    EXPECT_TRUE(IsFinite(thing.Position()));
}

TEST_F(Lives, ASceneLoadsInSlicesAndReplacesTheOldOnlyWhenAllowed) {
    Scenes::Add("Town", [&](Object& top) -> SceneBuild {
        top.AddChild("house").Add<Witness<>>(journal);
        co_yield 0.5f;
    });
    const Ref<Object> old = Object::Create("old"), kept = Object::Create("kept");
    kept->KeepAcrossScenes();
    const auto notice =
        Scenes::OnLoaded().Subscribe([&](Scene& scene) { journal.push_back(scene.Name()); });

    const auto load = Scenes::Load("Town");
    load->allowActivation = false;
    Frames();
    // Half built shows as 0.45, because building fills only the first 0.9 of the progress.
    EXPECT_FLOAT_EQ(load->progress, 0.45f);
    Frames(5);
    EXPECT_EQ(load->progress, SceneOperation::built);
    EXPECT_TRUE(old && journal.empty());

    load->allowActivation = true;
    Frames();
    EXPECT_TRUE(load->done && kept && !old);
    // Keeps the first four notes, as the steps and frames after the start do not matter here.
    journal.resize(4);
    EXPECT_THAT(journal, ElementsAre("house create", "house enable", "Town", "house start"));

    const std::uint64_t firstLoad = Scenes::Active().Id();
    Scenes::Load("Town");
    Frames(5);
    EXPECT_NE(Scenes::Active().Id(), firstLoad);
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
}

TEST_F(Lives, ABuilderThatThrowsLeavesTheOldScene) {
    Scenes::AddSimple("Ruin", [](Object&) { throw std::runtime_error("no bricks"); });
    const Ref<Object> old = Object::Create("old");
    const auto load = Scenes::Load("Ruin");
    Frames(3);
    support::ExpectError("no bricks");
    // A failed load is also done, so done alone does not mean success.
    EXPECT_TRUE(load->done && load->failed && old);
}

}  // namespace
