// The model layer's readers: a model's part file, its transform keys, a model set, a human model file, the
// object data's id links and link tables, a weapon part file, the weapon list, the model list, a motion's
// animation file as a model starts it and a weapon part file as an attached part loads it by its number;
// the first byte picks the reader (its value modulo 11) and feeds its look-ups.
#include <memory>
#include <string>

#include "client/core/GameState.h"
#include "client/model/ElementTable.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/model/TransformAnimation.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/objdata/WeaponPart.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/xm/XmElementManager.h"
#include "client/xm/XmModelFactory.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/AnimationFile.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ModelFiles.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

// Runs one fuzzed file through one of the eleven model layer readers per input. The entry function
// stores the bytes after the first as model.bin in the memory file system of the single
// Environment. It then takes the first byte modulo kReaders as the reader, and the quotient as a
// variant, index, number or key. Readers that open a path of their own first get model.bin copied
// to it. The environment outlives each input, so StartMotion and LoadAttachedPart end by emptying
// the shared caches they loaded through. kReaders must stay last, because it is the divisor.
enum Reader : uint8_t {
    kPartFile,
    kTransformKeys,
    kModelSet,
    kHumanModelFile,
    kIdLinks,
    kLinkTable,
    kWeaponPart,
    kWeaponList,
    kModelList,
    kMotionAnimation,
    kAttachedPart,
    kReaders
};

// The weapon number the environment's weapon list gives the fuzzed part file.
constexpr uint32_t kFuzzedWeapon = 1;

// A human model whose body is a plain model (the human data is not what is being read).
class FuzzHuman : public HumanModel {
  public:
    // Reads just the two-byte sex field, then takes the environment's plain machine.DET as the
    // body. It answers false if a body is already there, if the file ends before the field, or if
    // the model does not load.
    bool LoadHumanBody(tagQN_FILE* file) override {
        uint16_t sex = 0;
        if (object_ || !file->Read(&sex, sizeof sex)) return false;
        object_ = ModelFactory::LoadModel(u"resource/OBJECT/machine.DET", nullptr, 0);
        return object_ != nullptr;
    }
};

// The engine and the asset library, the files a model set names, and a game state with an object data
// manager; made once, the fuzzed file replaced for each input.
struct Environment {
    // The members are built before this body runs, so the addresses stored in the global block
    // already point at complete objects. The link files are added before objects.Load, and the
    // game state gets the manager only once it is loaded.
    Environment() {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pGraphics = &graphics;
        g.pHierarchy = &hierarchy;
        // Two frames, with body under root. The name body matters: the attach points, the motion
        // seed's track and the attached part seed's first muzzle frame all refer to it.
        files.AddFile(
            "resource/OBJECT/machine.DET",
            WriteModelFile({{.name = "root", .id = 0x10001}, {.name = "body", .id = 0x10002, .parent = 0}}));
        testsupport::PartFileFixture parts;
        parts.entries = {{.name = u"stand.AET"}};
        files.AddFile("resource/OBJECT/machine.bin", testsupport::WritePartFile(parts));
        files.AddFile("resource/OBJECT/machine.trf", testsupport::WriteTransformKeyFile({}));
        // The model set a started motion is read through: its part file names the motion "stand.AET", and
        // its body attach point binds the frame the motion moves.
        testsupport::ModelSetFixture moving;
        // The bound is inclusive, so every point from 0 up to and including the body attach point
        // is bound to the body frame.
        for (int32_t point = 0; point <= int32_t(ModelObject::kBodyAttachPoint); ++point)
            moving.attachPoints.push_back({point, u"body"});
        files.AddFile("resource/OBJECT/machine.set", testsupport::WriteModelSet(moving));
        // A copy of the plain model under the name the attached part seed gives as its model file,
        // so that seed has a model to load.
        files.AddFile("resource/OBJECT/OBJ_0007/arm.DET",
                      files.ReadFile("resource/OBJECT/machine.DET").value());
        // Maps kFuzzedWeapon to attached.WEF, the file LoadAttachedPart overwrites with each input
        // before it loads the part by that number.
        files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf",
                      testsupport::WriteWeaponList({{kFuzzedWeapon, 0x10010000, u"attached.WEF", 0}}));
        CXmRootManager::Start();
        CXmRootManager::GetInstance().GetObjectManager()->Initialize();
        testsupport::AddEmptyLinkFiles(files);
        objects.Load();
        GetGameState()->objectDataManager = &objects;
    }

    // Declaration order is construction order: file takes files and hierarchy takes graphics, so
    // each must stay below the member it is built on.
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 64, 64};
    CQnfHierarchy hierarchy{graphics};
    ObjectDataManager objects;
};

Environment& World() {
    static Environment* world = new Environment();  // lives for the process: the library keeps its pointers
    return *world;
}

// The variant is the first byte divided by 11, so it runs from 0 to 23 (byte 253 gives reader 0
// and variant 23). Load's result is not looked at, so the look-ups also run on a table whose file
// was refused.
void ReadPartFile(uint8_t variant) {
    ElementTable table;
    table.Load(u"model.bin");
    ElementEntry entry;
    // The body is empty because reading the entries is the whole exercise; the walk ends at the
    // first index GetEntry refuses.
    for (int32_t i = 0; table.GetEntry(i, entry); ++i) {
    }
    // Kind 53 is the one the seed file has a group for; 0 and 40 have none there, so both outcomes
    // of the search are tried.
    for (const int32_t kind : {0, 40, 53}) {
        table.ApplyPartVariant(kind, 0, variant);
        table.GetPartVariantCount(kind, 0);
    }
}

void ReadTransformKeys(uint8_t set) {
    TransformAnimation animation;
    animation.Load(u"model.bin");
    // Against the keys of set 0 in the seed, at 0.5 and 2, these times fall before the first key,
    // between the two, and far past the last.
    for (const float time : {0.0f, 1.0f, 1e9f}) animation.SetKeySet(set, time);
    // The set number taken from the input is unsigned, so a negative one has to be tried
    // separately.
    animation.SetKeySet(-1, 0.0f);
}

// The later steps run only on a set that loaded. The model is local, so it is gone before the next
// input.
void ReadModelSet() {
    ModelObject model;
    if (!model.LoadModelSet(u"model.bin")) return;
    model.OnLODChanged(0, 0);
    model.StartMotion(0);
    model.BlendMotions(1.0f / 60.0f);
    model.EquipHand(0);
    model.Update(tagQN_3DQST{});
}

void ReadHumanModelFile() {
    FuzzHuman human;
    if (!human.LoadModelFile(u"model.bin")) return;
    human.OnLODChanged(0, 0);
    // 7 is the number of the first attach point in the human model seed, so the look-up can
    // succeed there.
    tagQN_3DQST out;
    human.GetAttachFrameTransform(7, out);
}

// Serves both link formats, which are read from an already open file. The manager is a local one,
// so fuzzed links never mix with those of the environment's manager.
void ReadLinks(Reader reader, uint32_t key) {
    ObjectDataManager objects;
    tagQN_FILE* file =
        QN::g_pGlobal->pFile->CreateFileObject(u"model.bin", kQnGenericRead, kQnOpenExisting, 0, 1);
    if (!file) return;
    if (reader == kIdLinks) {
        objects.ReadIdLink(file);
        objects.FindIdLink(key);
    } else {
        objects.ReadWeaponLink(file);
        objects.SelectWeaponModel(key, key);
        objects.FindWeaponLink(key);
    }
    // The file object came from this factory and must go back to it on both branches; the early
    // return above has nothing to give back.
    QN::g_pGlobal->pFile->DeleteFileObject(file);
}

void ReadWeaponPart(uint8_t index) {
    WeaponPart part;
    // value() relies on the entry function having stored model.bin before any reader runs.
    World().files.AddFile("resource/OBJECT/OBJ_0007/fuzz.WEF", World().files.ReadFile("model.bin").value());
    if (!LoadWeaponPartFile(part, u"./resource/OBJECT/OBJ_0007/fuzz.WEF")) return;
    part.GetMuzzleFrameName(index);
    part.GetAttachPointDef(index);
    part.GetEffectValues();
}

// Uses a cache of its own, filled from the fuzzed list. The part is handed back while that cache
// still exists.
void ReadWeaponList(uint8_t number) {
    World().files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf",
                          World().files.ReadFile("model.bin").value());
    WeaponPartCache cache;
    cache.LoadWeaponList();
    cache.FindWeaponIndex(number);
    std::shared_ptr<const WeaponPart> part = cache.GetWeaponModel(number);
    cache.ReleaseWeaponModel(part);
}

void ReadModelList(uint8_t templateId) {
    ModelNameTable table;
    table.LoadModelList(u"model.bin");
    ModelListEntry entry;
    table.Lookup(entry, templateId);
}

// Elements the model layer keeps idle would answer the next input's load without reading it.
void ForgetIdleElements() {
    if (CXmElementManager* elements = CXmRootManager::GetInstance().GetObjectManager()->ElementManager())
        elements->ReleaseAll();
}

// The fuzzed bytes become stand.AET, the motion that machine.bin names and machine.set starts. The
// inner block destroys the model first, so that its elements are idle by the time
// ForgetIdleElements releases them.
void StartMotion() {
    World().files.AddFile("resource/MOTION/stand.AET", World().files.ReadFile("model.bin").value());
    {
        ModelObject model;
        if (model.LoadModelSet(u"resource/OBJECT/machine.set")) {
            model.StartMotion(0);
            model.BlendMotions(1.0f / 60.0f);
            // A large step after the small one, to carry the motion well beyond its first frame.
            model.BlendMotions(1.0f);
            model.Update(tagQN_3DQST{});
        }
    }
    ForgetIdleElements();
}

void LoadAttachedPart() {
    World().files.AddFile("resource/OBJECT/OBJ_0007/attached.WEF",
                          World().files.ReadFile("model.bin").value());
    {
        AttachedPart part;
        if (part.LoadByNumber(int32_t(kFuzzedWeapon))) {
            tagQN_3DQST out;
            part.GetNextMuzzleTransform(out, true);
            part.FindAttachPoint(0x10000, 0);
            part.Render();
        }
    }
    // The part has left its scope by now. Without this the cache could answer the same weapon
    // number with the part parsed from an earlier input.
    World().objects.GetWeaponPartCache()->ReleaseAll();
    ForgetIdleElements();
}

}  // namespace

// An empty input has no byte to pick a reader. A single byte is enough, and gives an empty
// model.bin.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Environment& world = World();
    world.files.AddFile("model.bin", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    // For example, byte 28 gives 28 % 11 = 6, kWeaponPart, and 28 / 11 = 2, the index passed to
    // it.
    switch (data[0] % kReaders) {
        case kPartFile:
            ReadPartFile(data[0] / kReaders);
            break;
        case kTransformKeys:
            ReadTransformKeys(data[0] / kReaders);
            break;
        case kModelSet:
            ReadModelSet();
            break;
        case kHumanModelFile:
            ReadHumanModelFile();
            break;
        case kWeaponPart:
            ReadWeaponPart(data[0] / kReaders);
            break;
        case kWeaponList:
            ReadWeaponList(data[0] / kReaders);
            break;
        case kModelList:
            ReadModelList(data[0] / kReaders);
            break;
        case kMotionAnimation:
            StartMotion();
            break;
        case kAttachedPart:
            LoadAttachedPart();
            break;
        // Only kIdLinks and kLinkTable get here, since every other remainder has its own case. A
        // new reader without a case would be read as a link table.
        default:
            ReadLinks(Reader(data[0] % kReaders), data[0] / kReaders);
    }
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    testsupport::PartFileFixture parts;
    parts.entries.resize(144);
    testsupport::PartSetFixture set;
    set.pairRecords = 1;
    set.quadRecords = 1;
    set.variantGroups = {
        {.type = 2,
         .records = {{.lastPair = 4, .pairs = {{1, u"a"}, {2, u"b"}, {3, u"c"}, {4, u"d"}, {5, u"e"}}}}}};
    parts.defaults = {set};
    parts.groups = {{.partKind = 53, .sets = {set}}};

    testsupport::TransformKeyFileFixture keys;
    keys.tracks = {
        {.name = u"left",
         .lists = {{.setNumber = 0, .keys = {{.time = 0.5f, .flameKind = 0}, {.time = 2, .flameKind = -1}}},
                   {.setNumber = 3, .keys = {{}}}}},
        {.name = u"", .lists = {}}};

    testsupport::ModelSetFixture machine;
    // The second name, none, is no frame of machine.DET, so the seed covers an attach point
    // without a frame.
    machine.attachPoints = {{0, u"body"}, {1, u"none"}};
    machine.slots = {{0x1FFFFFFF, u"body"}};
    machine.entryFlags = {0, 0x40000};

    testsupport::HumanModelFileFixture human;
    human.partFile = u"machine.bin";
    human.attachPoints = {{7, 1, 2}, {8, 0, 0}};
    // Adding kReaders to a first byte keeps the reader and raises the quotient to 1: kWeaponPart +
    // 11 = 17, and 17 % 11 = 6, 17 / 11 = 1.
    return {
        KqSeed(char(kPartFile + kReaders), testsupport::WritePartFile(parts)),
        KqSeed(char(kTransformKeys + kReaders), testsupport::WriteTransformKeyFile(keys)),
        KqSeed(char(kModelSet), testsupport::WriteModelSet(machine)),
        KqSeed(char(kHumanModelFile), testsupport::WriteHumanModelFile(human)),
        KqSeed(char(kIdLinks),
               testsupport::WriteIdLinkFile({{.modelId = 255}, {.modelId = 0, .category = 0}})),
        KqSeed(char(kLinkTable), testsupport::WriteLinkFile({{1, {{2, 3}}}, {5, {{0, 1}, {7, 8}}}})),
        KqSeed(char(kWeaponPart), testsupport::WriteWeaponPart({.version = 101,
                                                                .muzzleFrames = {u"m0"},
                                                                .muzzle = true,
                                                                .muzzleKind = 1,
                                                                .trailValues = {1, 2},
                                                                .attachPoints = {{1, u"grip"}}})),
        KqSeed(char(kWeaponPart + kReaders),
               testsupport::WriteWeaponPart(
                   {.muzzle = true, .muzzleKind = 2, .projectileTexts = {u"a.set", u"b.sc", u"c"}})),
        KqSeed(char(kWeaponList), testsupport::WriteWeaponList({{0, 1, u"fuzz.WEF"}, {0, 2, u"none.WEF"}})),
        KqSeed(char(kMotionAnimation), WriteAnimationFile({30,
                                                           {{"body",
                                                             {{0, {0, 0, 0, 1}, {1, 1, 1}, {0, 0, 0}},
                                                              {10, {0, 0, 0, 1}, {1, 1, 1}, {0, 2, 0}}}}}})),
        KqSeed(char(kAttachedPart), testsupport::WriteWeaponPart({.kind = 11,
                                                                  .modelFile = u"arm.DET",
                                                                  .muzzleFrames = {u"body", u"none"},
                                                                  .attachPoints = {{0x10000, u"root"}}})),
        KqSeed(char(kModelList), testsupport::WriteModelList(
                                     {{0, u"a", u"F", u"g.DET", u"s.DET"}, {0, u"b", u"", u"", u"../x"}}))};
}
