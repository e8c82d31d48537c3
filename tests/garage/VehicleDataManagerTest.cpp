/*
 * Runs the component that ties a car object to its record and its save file. Switching a car on
 * reads its file, or writes a first one when there is none and the record's DataFilesCreated is
 * off. Apply passes follow, among them wheels, paint, spoiler and scoop in that order, and a
 * failing one stops the rest. SaveVehicleData writes the record back. Records and materials belong
 * to the fixture's content rather than to the spawned car, so a test usually edits the record or
 * the file first, spawns or toggles the car, and then checks the outcome.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>

#include <filesystem>

#include "GarageFixture.h"
#include "garage/Garage_Customization.h"
#include "garage/TireWidth.h"
#include "garage/VehicleDataManager.h"
#include "garage/VehicleSaveFile.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/persist/StringRecord.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

VehicleDataManager* Manager(GameObject* car) {
    return car->GetComponent<VehicleDataManager>();
}

// rfind with position 0 matches only at the start of the name. Dead objects that are still listed
// are left out of the count.
int CountAlive(Engine& e, const std::string& prefix) {
    int n = 0;
    for (auto& o : e.AllObjects())
        if (o->IsAlive() && o->name.rfind(prefix, 0) == 0) ++n;
    return n;
}

// The check does not stop the test on a failed read; the caller then gets a record with default
// values.
VehicleData ReadFile(const std::string& path) {
    VehicleData d;
    std::string error;
    EXPECT_TRUE(VehicleSaveFile::Read(path, d, error)) << error;
    return d;
}

}  // namespace

TEST_F(GarageFixture, FirstStartWritesFilesOnlyForRecordsWithoutThem) {
    Start(catalogue);
    for (int i = 0; i < 3; ++i) Spawn(i);
    // Alpha ships with DataFilesCreated false: the create pass writes its file with the flag set.
    ASSERT_TRUE(fs::exists(SaveFile(0)));
    EXPECT_TRUE(ReadFile(SaveFile(0)).DataFilesCreated);
    EXPECT_TRUE(Record(0).DataFilesCreated);
    // The others get their empty folder from the load pass, and no file until a save.
    for (int i : {1, 2}) {
        EXPECT_TRUE(fs::is_directory(SaveFolder(i)));
        EXPECT_TRUE(fs::is_empty(SaveFolder(i)));
    }
    EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
}

// Switching a car on makes its manager the current one. A car that is destroyed clears the pointer
// only if it is the current one, so removing b after a was switched on again leaves a in place.
TEST_F(GarageFixture, CurrentCarFollowsTheLastSwitchOnAndClearsWhenDestroyed) {
    Start(catalogue);
    GameObject* a = Spawn(0);
    GameObject* b = Spawn(1);
    EXPECT_EQ(VehicleDataManager::instance, Manager(b));
    Toggle(a);
    EXPECT_EQ(VehicleDataManager::instance, Manager(a));
    GameObject::Destroy(b);
    Frame();
    EXPECT_EQ(VehicleDataManager::instance, Manager(a));
    GameObject::Destroy(a);
    Frame();
    EXPECT_EQ(VehicleDataManager::instance, nullptr);
}

TEST_F(GarageFixture, SwitchingOffAndOnRereadsTheFileAndDropsUnsavedChanges) {
    Start(catalogue);
    GameObject* car = Spawn(1);
    // The record outlives the toggle, so its values can only change back because the file is read
    // again.
    VehicleData& d = Record(1);
    d.SpoilerIsApplied = true;
    d.SavedSpoiler_index = 0;
    d.SpeedLevel = 3;
    ASSERT_TRUE(Manager(car)->SaveVehicleData());

    // A preview that is not bought.
    d.SpeedLevel = 5;
    d.SavedRim_index = 1;
    d.vinylIsApplied = true;
    Toggle(car);
    EXPECT_EQ(d.SpeedLevel, 3);
    EXPECT_EQ(d.SavedRim_index, 0);
    EXPECT_FALSE(d.vinylIsApplied);
    EXPECT_TRUE(d.SpoilerIsApplied);
    EXPECT_TRUE(car->transform().Find("Spoiler_0")->gameObject()->activeSelf());
}

TEST_F(GarageFixture, SavedPurchasesSurviveARestartEvenWhenTheShippedFlagIsOff) {
    Start(catalogue);
    GameObject* car = Spawn(0);
    VehicleData& d = Record(0);
    d.isUnlocked = true;
    d.SpoilerIsApplied = true;
    d.SavedSpoiler_index = 1;
    d.SavedRim_index = 1;
    ASSERT_TRUE(Manager(car)->SaveVehicleData());
    const std::string saved = ReadBytes(SaveFile(0));

    // Restart brings back the shipped records but keeps the folder, so the file from the first run
    // meets a record that says it has none. The file has to win, or a new create pass would
    // overwrite the purchases.
    Restart();
    ASSERT_FALSE(Record(0).DataFilesCreated);  // shipped value again
    car = Spawn(0);
    EXPECT_TRUE(Record(0).isUnlocked);
    EXPECT_TRUE(Record(0).SpoilerIsApplied);
    EXPECT_EQ(Record(0).SavedRim_index, 1);
    EXPECT_TRUE(Record(0).DataFilesCreated);
    EXPECT_TRUE(car->transform().Find("Spoiler_1")->gameObject()->activeSelf());
    EXPECT_EQ(ReadBytes(SaveFile(0)), saved);
}

TEST_F(GarageFixture, DamagedSaveFileIsReportedAndLeftAlone) {
    Start(catalogue);
    const std::string good = VehicleSaveFile::Encode(Record(1));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"wrong header", "XX" + good.substr(2)},
        {"not an object", platform::persist::EncodeStringRecord("[1,2]")},
        {"wrong value type", platform::persist::EncodeStringRecord(R"({"price":"lots"})")},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        WriteBytes(SaveFile(1), c.bytes);
        // A marker value to show that the damaged file left the record alone.
        Record(1).price = 77;
        log->Clear();
        GameObject* car = Spawn(1);
        EXPECT_TRUE(log->Contains(LogLevel::Error, SaveFile(1)));
        EXPECT_EQ(ReadBytes(SaveFile(1)), c.bytes);
        EXPECT_EQ(Record(1).price, 77);
        EXPECT_TRUE(Manager(car)->wheels.empty());  // the apply passes did not run
    }
}

TEST_F(GarageFixture, NamesThatCouldLeaveTheDataFolderAreRefused) {
    for (const char* bad : {"../Escape", "..", "a/b", "x\\y", ""}) {
        SCOPED_TRACE(bad);
        CatalogueEntries s = SmallCatalogue();
        s.cars[0].record.name = bad;
        Start(s);
        log->Clear();
        GameObject* car = Spawn(0);
        EXPECT_TRUE(log->Contains(LogLevel::Error, "VehicleDataManager"));
        EXPECT_FALSE(Manager(car)->SaveVehicleData());
        // Both places are looked at because ../Escape leads out of the Saves folder into the data
        // folder, and out of the data folder itself when it is used as PathName below.
        EXPECT_FALSE(fs::exists(dir.path().parent_path() / "Escape"));
        EXPECT_FALSE(fs::exists(dir.path() / "Escape"));
    }
    CatalogueEntries s = SmallCatalogue();
    s.PathName = "../Escape";
    Start(s);
    GameObject* car = Spawn(1);
    EXPECT_FALSE(Manager(car)->SaveVehicleData());
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "Escape"));
}

TEST_F(GarageFixture, WheelPassFitsTheSavedRimMirrorsRightWheelsAndScalesRims) {
    Start(catalogue);
    // Rim 1 is the Big wheel with radius 0.40. No file exists for Gamma yet, so the spawn keeps
    // these edited values.
    Record(2).SavedRim_index = 1;
    Record(2).SavedTireWidth_index = 2;
    GameObject* car = Spawn(2);
    VehicleDataManager* m = Manager(car);
    ASSERT_EQ(m->wheels.size(), 4u);
    EXPECT_EQ(Record(2).SelectedWheel, content->garageData->wheels[1].wheel);
    for (auto& copy : m->wheels) {
        ASSERT_TRUE(copy);
        GameObject* model = copy->transform().parent()->gameObject();
        // Wheel models on the positive x side carry a copy mirrored by a scale of -1, so one wheel
        // model serves both sides of the car.
        const float expectedX = model->transform().localPosition().x > 0 ? -1.0f : 1.0f;
        EXPECT_EQ(copy->transform().localScale().x, expectedX) << model->name;
        EXPECT_FALSE(model->GetComponent<MeshRenderer>()->enabled());
        auto* tw = copy->GetComponent<TireWidth>();
        EXPECT_EQ(tw->Rim->transform().localScale(), Vec3(1, 0.7878905f, 0.7878905f));
        EXPECT_EQ(tw->tireWidth_index, 2);
        for (size_t i = 0; i < tw->Width.size(); ++i) EXPECT_EQ(tw->Width[i]->activeSelf(), i == 2);
        // The tyre shown: sidewalls in a rubber of their own, a tread of blocks standing off its grooves.
        GameObject* tyre = tw->Width[2].get();
        Transform* side = tyre->transform().Find("Sidewall");
        ASSERT_NE(side, nullptr);
        EXPECT_NE(side->gameObject()->GetComponent<MeshRenderer>()->material(),
                  tyre->GetComponent<MeshRenderer>()->material());
        float lo = 1e9f, hi = 0;
        // The axle runs along x, so hypot(y, z) is a vertex's distance from it. With an outermost
        // distance of 0.40 the innermost must lie above 0.36 and below 0.392 to pass both checks.
        for (const Vec3& v : tyre->GetComponent<MeshRenderer>()->mesh->vertices)
            lo = std::min(lo, std::hypot(v.y, v.z)), hi = std::max(hi, std::hypot(v.y, v.z));
        EXPECT_GT(lo, hi * 0.9f) << "the tread is the band at the rim of the tyre";
        EXPECT_GT(hi - lo, 0.008f) << "blocks standing off the groove floor";
    }
    for (VehicleWheel* w : m->car->AllWheels()) EXPECT_NEAR(w->radius, 0.40f, 1e-4f);

    // Width level 0 leaves the rim at full size, while level 2 above shrinks it in y and z only.
    Record(2).SavedTireWidth_index = 0;
    ASSERT_TRUE(m->SaveVehicleData());
    Toggle(car);
    for (auto& copy : m->wheels)
        EXPECT_EQ(copy->GetComponent<TireWidth>()->Rim->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(GarageFixture, RepeatedSwitchOnsDoNotPileUpWheelCopies) {
    Start(catalogue);
    GameObject* car = Spawn(1);
    Frame(10);  // past the first-frame wheel pass
    for (int i = 0; i < 5; ++i) {
        Toggle(car);
        Frame();
    }
    EXPECT_EQ(CountAlive(*engine, "Wheel_Small"), 4);
}

TEST_F(GarageFixture, FirstFrameRunsTheWheelPassAgainOnceAfterATenthOfASecond) {
    Start(catalogue);
    GameObject* car = Spawn(1);
    VehicleDataManager* m = Manager(car);
    Ref<GameObject> first = m->wheels.front();
    Frame(3);  // 0.05 s
    EXPECT_EQ(m->wheels.front(), first);
    // Eight frames make about 0.133 s, past the tenth of a second that three frames, 0.05 s, had
    // not reached.
    Frame(5);
    EXPECT_NE(m->wheels.front(), first);
    Ref<GameObject> second = m->wheels.front();
    Toggle(car);  // a re-enable loads again, but schedules no second delayed pass
    Ref<GameObject> third = m->wheels.front();
    // Twelve frames are 0.2 s, long enough for a second delayed pass to show itself by replacing
    // the third copy.
    Frame(12);
    EXPECT_NE(third, second);
    EXPECT_EQ(m->wheels.front(), third);
}

TEST_F(GarageFixture, VinylShowsInWhiteAndKeepsTheSavedColour) {
    Start(catalogue);
    Record(1).vinylIsApplied = true;
    Record(1).SavedVinyl_index = 1;
    Record(1).SavedColor_index = 4;
    Spawn(1);
    // White is put on in place of saved colour 4, which is green; the record keeps the index, so
    // the choice is not lost.
    EXPECT_EQ(Visuals(1).BodyMaterial->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(Visuals(1).BodyMaterial->mainTexture(), Visuals(1).Vinyls[1]);
    EXPECT_EQ(Record(1).SavedColor_index, 4);

    Record(2).BodyColor = BodyColorValue::Blue;
    Spawn(2);
    EXPECT_EQ(Visuals(2).BodyMaterial->color(), Color(0, 0, 1, 1));
    // Without a vinyl the body takes BodyColor, and the saved index is set to match: 0000FF stands
    // at position 7 of the catalogue's colours.
    EXPECT_EQ(Record(2).SavedColor_index, 7);
}

TEST_F(GarageFixture, LookGoesToTheCarSwitchedOnWhateverTheProfileNames) {
    Start(catalogue);
    // Both ids name Alpha, which is not spawned in this test, so paint that followed the profile
    // would land on a car that has to stay unchanged.
    PlayerPrefs::SetInt("PlayerVehicleID", 0);
    PlayerPrefs::SetInt("CurrentVehicleID", 0);
    const Color alphaBefore = Visuals(0).BodyMaterial->color();
    Record(1).vinylIsApplied = true;
    Record(1).SavedVinyl_index = 0;
    Spawn(1);
    Record(2).BodyColor = BodyColorValue::Green;
    Spawn(2);
    EXPECT_EQ(Visuals(1).BodyMaterial->mainTexture(), Visuals(1).Vinyls[0]);
    EXPECT_EQ(Visuals(2).BodyMaterial->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(Visuals(0).BodyMaterial->color(), alphaBefore);
    EXPECT_EQ(Visuals(0).BodyMaterial->mainTexture(), nullptr);
}

TEST_F(GarageFixture, PartsFollowTheRecordOnlyOnCarsThatOfferThem) {
    Start(catalogue);
    Record(1).SkooperIsApplied = true;
    Record(1).SavedSkooper_index = 1;
    GameObject* beta = Spawn(1);
    EXPECT_FALSE(beta->transform().Find("Scoop_0")->gameObject()->activeSelf());
    EXPECT_TRUE(beta->transform().Find("Scoop_1")->gameObject()->activeSelf());

    // Alpha offers no scoops: a scoop object put there stays as it is whatever the record says.
    GameObject* alpha = Spawn(0);
    GameObject* scoop = GameObject::Create("Scoop_X", alpha);
    // The object is in the list, so only the record's hasSkoopers being false keeps the pass from
    // hiding it.
    Manager(alpha)->vehicleCustomization->Skoopers.emplace_back(scoop);
    Record(0).SkooperIsApplied = false;
    ASSERT_TRUE(Manager(alpha)->SaveVehicleData());
    Toggle(alpha);
    EXPECT_TRUE(scoop->activeSelf());
}

TEST_F(GarageFixture, IndexesOutsideTheirListsStopTheLoadAtThatStep) {
    // Each case stops at one pass; the passes after it must not run. The scoop pass would show Scoop_0 and
    // the visual pass would paint the body red.
    const Color untouched(0.25f, 0.5f, 0.75f, 1);
    // copiesMade and painted mark how far the load came. A bad rim stops it before copies are
    // made; a bad width is found with the copies in place; a bad vinyl stops the visual pass
    // before it paints; a bad spoiler comes after the paint. Beta has two vinyls and one spoiler,
    // so 2 and 1 are the first indexes past their lists, and width levels end at 3.
    const struct {
        const char* what;
        std::function<void(VehicleData&)> set;
        const char* message;
        bool copiesMade;
        bool painted;
    } cases[] = {
        {"rim past the end", [](VehicleData& d) { d.SavedRim_index = 2; }, "no rim 2", false, false},
        {"negative rim", [](VehicleData& d) { d.SavedRim_index = -1; }, "no rim -1", false, false},
        {"width level", [](VehicleData& d) { d.SavedTireWidth_index = 4; }, "width level 4", true, false},
        {"negative width", [](VehicleData& d) { d.SavedTireWidth_index = -1; }, "width level -1", true,
         false},
        {"vinyl",
         [](VehicleData& d) {
             d.vinylIsApplied = true;
             d.SavedVinyl_index = 2;
         },
         "no vinyl 2", true, false},
        {"negative vinyl",
         [](VehicleData& d) {
             d.vinylIsApplied = true;
             d.SavedVinyl_index = -3;
         },
         "no vinyl -3", true, false},
        {"spoiler",
         [](VehicleData& d) {
             d.SpoilerIsApplied = true;
             d.SavedSpoiler_index = 1;
         },
         "no spoiler 1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        VehicleData& d = Record(1);
        // The scoop request is valid in itself, so Scoop_0 staying hidden means that its pass did
        // not run.
        d.SkooperIsApplied = true;
        d.SavedSkooper_index = 0;
        c.set(d);
        std::string error;
        fs::create_directories(SaveFolder(1));
        ASSERT_TRUE(VehicleSaveFile::Write(SaveFile(1), d, error)) << error;
        Visuals(1).BodyMaterial->SetColor(untouched);
        log->Clear();
        GameObject* car = Spawn(1);
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.message));
        EXPECT_EQ(!Manager(car)->wheels.empty(), c.copiesMade);
        EXPECT_EQ(Visuals(1).BodyMaterial->color() == untouched, !c.painted);
        EXPECT_FALSE(car->transform().Find("Scoop_0")->gameObject()->activeSelf());
    }
    // The last pass fails on its own index.
    Restart();
    Record(1).SkooperIsApplied = true;
    Record(1).SavedSkooper_index = -1;
    std::string error;
    ASSERT_TRUE(VehicleSaveFile::Write(SaveFile(1), Record(1), error)) << error;
    log->Clear();
    GameObject* car = Spawn(1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no scoop -1"));
    EXPECT_FALSE(car->transform().Find("Scoop_0")->gameObject()->activeSelf());
}

TEST_F(GarageFixture, TyreTextureComesFromTheGarageResourcesWhenThereIsAGarage) {
    Start(catalogue);
    GameObject* garage = GameObject::Create("Garage");
    auto* gc = garage->AddComponent<Garage_Customization>();
    gc->tireMaterial = content->tireMaterial;
    gc->TireTextures = content->TireTextures;
    gc->TireNormalMap = content->TireNormalMap;
    // Tyre 1 is the last of two, which makes 2 below the first bad index; the material must then
    // keep the texture of tyre 1.
    Record(2).SavedTire_index = 1;
    Spawn(2);
    EXPECT_EQ(content->tireMaterial->mainTexture(), content->TireTextures[1]);
    EXPECT_EQ(content->tireMaterial->GetTexture("_BumpMap"), content->TireNormalMap[1]);
    EXPECT_TRUE(content->tireMaterial->IsKeywordEnabled("_NORMALMAP"));

    Record(2).SavedTire_index = 2;
    log->Clear();
    Spawn(2);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no tyre 2"));
    EXPECT_EQ(content->tireMaterial->mainTexture(), content->TireTextures[1]);
}

TEST_F(GarageFixture, SwitchOnMovesTheWidthSliderAndASavePlaysTheSaveSound) {
    Start(catalogue);
    GameObject* garage = GameObject::Create("Garage");
    auto* gc = garage->AddComponent<Garage_Customization>();
    auto* slider = garage->AddComponent<Slider>();
    slider->maxValue = 3;
    slider->wholeNumbers = true;
    // Starts at a value the slider is not expected to report, so reaching 3 proves that listeners
    // were called and not just that the value was set.
    float notified = -1;
    slider->onValueChanged.Add([&](float v) { notified = v; });
    gc->TireWidthSlider = slider;
    auto* sound = garage->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->clip = std::make_shared<AudioClip>(synth::Tone("save", 440, 0.2));
    gc->SaveDataAudio = sound;

    Record(1).SavedTireWidth_index = 3;
    GameObject* car = Spawn(1);
    EXPECT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(notified, 3.0f);
    EXPECT_FALSE(sound->isPlaying());
    ASSERT_TRUE(Manager(car)->SaveVehicleData());
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(GarageFixture, SaveThatCannotWriteFailsAndKeepsTheOldFile) {
    Start(catalogue);
    GameObject* car = Spawn(0);
    const std::string before = ReadBytes(SaveFile(0));
    Record(0).price = 12345;
    log->Clear();
    {
        // A file size cap refuses the new bytes, the way a full disk would.
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        // The signal is ignored above because its default action ends the process; ignored, the
        // write fails with an error instead. Only the soft limit is lowered, since a process may
        // raise that again up to the hard one.
        rlimit old{}, cap{};
        getrlimit(RLIMIT_FSIZE, &old);
        cap = old;
        // Sixteen bytes are less than the 22-byte header, so no save fits.
        cap.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &cap);
        EXPECT_FALSE(Manager(car)->SaveVehicleData());
        // The limit and the signal handler belong to the whole process, so they are restored
        // before the checks.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_TRUE(log->Contains(LogLevel::Error, "could not save"));
    EXPECT_EQ(ReadBytes(SaveFile(0)), before);
}

TEST_F(GarageFixture, OnlyTheCreatePassPutsTheRimColourOn) {
    Start(catalogue);
    Record(0).SavedRimColor_index = 4;  // green
    Spawn(0);
    EXPECT_EQ(Visuals(0).RimMaterial->color(), Color(0, 1, 0, 1));
    // Index 7 is blue, so a load that painted the rim would show in the check below.
    Record(1).SavedRimColor_index = 7;
    Spawn(1);  // a load: the rim keeps the colour it had
    EXPECT_EQ(Visuals(1).RimMaterial->color(), Color(0, 1, 0, 1));
}

TEST_F(GarageFixture, ReleasingPLogsTheSaveFolderOfTheCurrentCar) {
    Start(catalogue);
    Spawn(0);
    Input::SetKey(KeyCode::P, true);
    Frame();
    // Cleared between press and release, so the folder line below can only come from the release.
    log->Clear();
    Input::SetKey(KeyCode::P, false);
    Frame();
    // Input state is shared, and resetting it keeps key changes out of later tests.
    Input::Reset();
    EXPECT_TRUE(log->Contains(LogLevel::Info, dir.str() + "/Saves"));
}

TEST_F(GarageFixture, CarIndexFromTheProfileIsCheckedBeforeUse) {
    Start(catalogue);
    // With three cars, 3 is the first index past the end.
    for (int index : {-1, 3, 1 << 30}) {
        log->Clear();
        EXPECT_EQ(content->garageData->CarAt(index), nullptr);
        EXPECT_TRUE(log->Contains(LogLevel::Error, "no car " + std::to_string(index)));
    }
    ASSERT_NE(content->garageData->CarAt(2), nullptr);
    EXPECT_EQ(GameObject::Instantiate(*content->garageData->CarAt(2))->name, "Car_Gamma");
}
