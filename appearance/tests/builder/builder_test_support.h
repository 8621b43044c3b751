/*
 * Sets up a small world for each test in which a real human actor has its effects, downloads and
 * entity replaced by recorders sharing one journal. A test loads a catalogue, fills the record,
 * makes a builder and calls it; the calls it makes on the avatar are written down, and some are
 * also passed on to the real classes. With then picks journal entries by prefix for comparison.
 * SetUp empties the journal after building the avatar, so a test starts with no entries, and
 * TearDown removes the avatar before it checks that the services hold no open references.
 */
#pragma once
// The appearance builder's world: the item services stand-in over a
// catalogue text of the test's, and a recording avatar over the headless
// engine. The avatar, its dancer effects, its download helper and its
// entity write what they are told into one journal, in call order:
//   "setBodyPart(3,hair.bpt)", "setSubPart(2,ring.bpt,77)", "setSubPart(2,null)",
//   "setCosmetic(1,a,b)", "dropPartEffects(12)", "colour(12,f0 f1 f2 f3,o0 o1 o2 o3)",
//   "addAccessory(name,bone,id,entity)", "setCustomText(6,content)",
//   "effects.clearFixed(33)", "effects.add(file,group,sync)", "effects.remove(file)",
//   "downloads.Start(2,7,a.bpt b.bpt)", "downloads.SetRecord(2,7)", "entity.Commit".
// Every test must release every query by its end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "actor/custom_text_manager.h"
#include "actor/finder_services.h"
#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/default_avatars.h"
#include "appearance/role_init_cloth.h"
#include "corekit/stand_in.h"
#include "engine/skeleton.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "items/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "vfs/file_fixture.h"

namespace builder_test {

using Lines = std::vector<std::string>;
using KOV_CLIENT::ActorDownloadHelper;
using Files = ActorDownloadHelper::Files;

// Separates the names with single spaces and gives an empty string for an empty list.
inline std::string Joined(const Files& files) {
  std::string out;
  for (const std::string& file : files) out += (out.empty() ? "" : " ") + file;
  return out;
}

// A download helper that keeps records and answers which files are missing
// from its set; the journal gets the calls the builder makes.
class RecordingDownloads final : public ActorDownloadHelper {
 public:
  // The journal is borrowed and has to outlive the helper.
  explicit RecordingDownloads(Lines* journal) : m_journal(journal) {}

  bool DownloadDressEffect(const Files& files) override {
    Note("downloads.DressEffect(" + Joined(files) + ")");
    return true;
  }
  void CancelAll() override {}
  // One missing file is enough for true; an empty list needs no update.
  bool AnyFileNeedsUpdate(const Files& files) override {
    for (const std::string& file : files)
      if (missing.count(file) != 0) return true;
    return false;
  }
  bool FileNeedsUpdate(const std::string& file) override { return missing.count(file) != 0; }
  // Reports a started download but fetches nothing. The missing set stays as it is until the test
  // changes it, so the same item keeps counting as not downloaded.
  bool StartPartDownload(std::uint32_t position, std::int64_t id, const Files& files) override {
    // The cast back to signed makes a position of all bits set print as -1 and not as 4294967295.
    Note("downloads.Start(" + std::to_string(static_cast<std::int32_t>(position)) + "," + std::to_string(id) + "," +
         Joined(files) + ")");
    return true;
  }
  void DeferPartDownload(std::uint32_t position, std::int64_t id, const Files& files,
                         const KOV_CLIENT::ActorDownloadRequestParams*, const TProcessParam* param) override {
    // Only the presence of the process parameter is recorded, not its contents; the request
    // parameters are left out altogether.
    Note("downloads.Defer(" + std::to_string(position) + "," + std::to_string(id) + "," + Joined(files) +
         (param != nullptr ? ",param)" : ")"));
  }
  void DeferPartFiles(std::uint32_t, std::int64_t, const Files&) override {}
  void StartDeferredDownloads() override {}
  VFS::IDownLoad* EnsureDownloader() override { return nullptr; }
  void OnRequestDone(std::uint32_t, std::int64_t) override {}
  // Looks only for the key, so a record with id 0 also counts.
  bool HasRecord(std::uint32_t kind) override { return records.count(kind) != 0; }
  // A later id for the same kind replaces the earlier one. Tests can also write to records
  // directly, which leaves no journal entry.
  void SetRecord(std::uint32_t kind, std::int64_t id) override {
    records[kind] = id;
    Note("downloads.SetRecord(" + std::to_string(kind) + "," + std::to_string(id) + ")");
  }
  void Reset() override { Note("downloads.Reset"); }
  void AddFinishedUnit() override {}
  bool StartCallbackDownload(std::int64_t, const Files&, KOV_CLIENT::ActorDownloadCallback*) override { return false; }
  void CancelCallbackDownload(std::int64_t) override {}
  void CancelRequest(std::uint32_t) override {}
  void SetPendingDressForm(std::int32_t form) override { Note("downloads.PendingForm(" + std::to_string(form) + ")"); }
  void SetPendingDressItem(std::int64_t id) override { Note("downloads.PendingItem(" + std::to_string(id) + ")"); }
  void SetActor(KOV_CLIENT::CSkeletonActorEx*) override {}
  void SetWellKnown(IWellknown* wellknown) override {
    m_wellknown = wellknown;
    Note("downloads.SetWellKnown");
  }
  // Kept for NeedsContext only, without a journal entry, unlike SetWellKnown.
  void SetWndMng(KOV_CLIENT::HostUI* wndMng) override { m_wndMng = wndMng; }
  void SetActorKind(std::uint32_t) override {}
  bool IsPet() override { return false; }
  void SetRequestParams(const KOV_CLIENT::ActorDownloadRequestParams& params) override {
    requestParams = params;
    Note("downloads.Params");
  }
  // Returns a pointer to the helper's own copy, so the next call overwrites what an earlier
  // pointer shows.
  PlayerFullInfo* SetPlayerInfo(const PlayerFullInfo& info) override {
    playerInfo = info;
    Note("downloads.PlayerInfo");
    return &playerInfo;
  }
  // True until both the services and the window manager have been given as non-null pointers.
  bool NeedsContext() override { return m_wellknown == nullptr || m_wndMng == nullptr; }
  void SetProcessParam(std::int32_t position, const TProcessParam&) override {
    Note("downloads.ProcessParam(" + std::to_string(position) + ")");
  }
  std::uint32_t CountPendingRequests() override { return 0; }
  void SetQueue(std::uint32_t, KOV_CLIENT::ActorDownloadQueue*) override {}
  void SetExternalProgress(bool, float) override {}
  void SetBlendExternalProgress(bool) override {}
  void StartAll() override {}
  void Resume() override {}
  void Pause() override {}
  void OnShown() override {}
  void OnHidden() override {}
  void ShowProgress(bool) override {}
  void HideProgress(bool) override {}
  void SetEffectFilterSnapshot(std::unique_ptr<KOV_CLIENT::ActorEffectFilterSnapshot> s) override {
    // A null snapshot leaves the one already held in place and writes nothing.
    if (s == nullptr) return;
    snapshot = std::move(s);
    std::string ids;
    for (const std::int64_t id : snapshot->except_ids) ids += " " + std::to_string(id);
    // The ids follow the flag, each after a space: a flag of 1 with ids 5 and 9 gives
    // downloads.Snapshot(1 5 9).
    Note("downloads.Snapshot(" + std::to_string(snapshot->except_only) + ids + ")");
  }
  void ApplyEffectFilterSnapshot(KOV_CLIENT::AvatarAppearanceHelperEx*, bool) override {}
  // VFS::IDownloadNotifier
  void OnProgress(std::uint32_t, std::uint32_t) override {}
  void OnFinished(std::uint32_t, bool) override {}
  void OnReport(std::uint32_t, std::uint32_t) override {}
  void OnError(std::uint32_t, int, int) override {}

  // Public state that tests set to steer the answers: the files that count as missing and the
  // records that count as held.
  std::set<std::string> missing;
  std::map<std::uint32_t, std::int64_t> records;
  KOV_CLIENT::ActorDownloadRequestParams requestParams;
  PlayerFullInfo playerInfo;
  std::unique_ptr<KOV_CLIENT::ActorEffectFilterSnapshot> snapshot;

 private:
  void Note(std::string line) { m_journal->push_back(std::move(line)); }
  Lines* m_journal;
  IWellknown* m_wellknown = nullptr;
  KOV_CLIENT::HostUI* m_wndMng = nullptr;
};

class RecordingEffects final : public KOV_CLIENT::DancerEffectsMng {
 public:
  RecordingEffects(KOV_CLIENT::CGraphicsResMng* resMng, KOV_CLIENT::CModelEntity* target, Lines* journal)
      : DancerEffectsMng(nullptr, resMng, target, nullptr, 0, nullptr), m_journal(journal) {}
  void addEffect(const char* file, const char* group, float lifetime, float x, float y, float z, const char* key,
                 bool flag1, bool flag2, bool flag3, bool sync, float sx, float sy, float sz) override {
    // These checks run on each added effect, so a builder call with another lifetime, a key, or a
    // different sum of offsets or scales fails whichever test made it.
    EXPECT_EQ(lifetime, -1.0f);
    EXPECT_EQ(x + y + z, 0.0f);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(sx + sy + sz, 3.0f);
    // The three flags are 0, 0, 1 but for the effects that say otherwise.
    const std::string flags = std::string(flag1 ? "1" : "0") + (flag2 ? "1" : "0") + (flag3 ? "1" : "0");
    // The usual flags 0, 0, 1 are left out of the line. With the first flag also set, the entry
    // ends in ",flags 101)".
    m_journal->push_back(std::string("effects.add(") + file + "," + group + "," + (sync ? "1" : "0") +
                         (flags != "001" ? ",flags " + flags : "") + ")");
  }
  void removeEffect(const char* key) override { m_journal->push_back(std::string("effects.remove(") + key + ")"); }
  void removeEffectGroup(const char* group) override {
    m_journal->push_back(std::string("effects.removeGroup(") + group + ")");
  }
  void setFixedEffect(int index, const char* file, bool sync) override {
    m_journal->push_back("effects.setFixed(" + std::to_string(index) + "," + file + "," + (sync ? "1" : "0") + ")");
  }
  // The only override in this class that also runs the real one; the others stop at the journal,
  // so no effect is loaded for them.
  void clearFixedEffect(int index) override {
    m_journal->push_back("effects.clearFixed(" + std::to_string(index) + ")");
    DancerEffectsMng::clearFixedEffect(index);
  }
  void showFixedEffect(int index, bool visible) override {
    m_journal->push_back("effects.showFixed(" + std::to_string(index) + "," + (visible ? "1" : "0") + ")");
  }

 private:
  Lines* m_journal;
};

class RecordingBody final : public KOV_CLIENT::AvatarEntity {
 public:
  RecordingBody(KOV_CLIENT::CGraphicsResMng* resMng, Lines* journal)
      : AvatarEntity(resMng, "avatar_body", true, 0), m_journal(journal) {}
  void CommitOperations(bool makeReady) override {
    // Written before the real commit runs, so anything recorded during the commit comes after this
    // entry.
    m_journal->push_back("entity.Commit");
    AvatarEntity::CommitOperations(makeReady);
  }
  void SetColorFactors(const float* a, int countA, const float* b, int countB, float key, bool flag) override {
    // A stream prints floats in short form, 0.5 as 0.5 and 1 as 1, where std::to_string would give
    // 0.500000. The expected lines rely on that.
    std::ostringstream line;
    line << "colour(" << key << ",";
    // The counts given by the caller set how many numbers appear, so a call with three factors is
    // told apart from one with four.
    for (int i = 0; i < countA; ++i) line << (i != 0 ? " " : "") << a[i];
    line << ",";
    for (int i = 0; i < countB; ++i) line << (i != 0 ? " " : "") << b[i];
    line << ")";
    m_journal->push_back(line.str());
    AvatarEntity::SetColorFactors(a, countA, b, countB, key, flag);
  }

 private:
  Lines* m_journal;
};

// A human whose effects, downloads and entity record; "batch" is appended
// to the parts set inside a batch.
class RecordingAvatar final : public KOV_CLIENT::CHumanActorEx {
 public:
  // Swaps the actor's parts for recorders during construction. The entity comes first because the
  // effects recorder is built on it.
  RecordingAvatar(KOV_CLIENT::ActorManager* owner, KOV_CLIENT::CGraphicsResMng* resMng, Lines* journal)
      : CHumanActorEx(owner, "avatar", nullptr), m_journal(journal) {
    body = new RecordingBody(resMng, journal);
    EXPECT_TRUE(setEntity(body));
    m_dancerEffects = effects = new RecordingEffects(resMng, body, journal);
    // The base constructor's helper has to be freed before its pointer is overwritten, or it would
    // leak.
    delete m_downloads;
    m_downloads = downloads = new RecordingDownloads(journal);
  }
  // The entry is written before the real call, so the suffix shows the batch state at the moment
  // the builder called.
  void setBodyPart(int position, std::string_view resource, bool sync) override {
    Note("setBodyPart(" + std::to_string(position) + "," + std::string(resource) + ")" + Tail(sync));
    CHumanActorEx::setBodyPart(position, resource, sync);
  }
  void setCosmetic(int index, const char* first, const char* second, bool sync) override {
    Note("setCosmetic(" + std::to_string(index) + "," + Text(first) + "," + Text(second) + ")" + Tail(sync));
    CHumanActorEx::setCosmetic(index, first, second, sync);
  }
  // Recorded under the name setSubPart with the sub-part index, so an item at position 12 shows as
  // index 2. The action and the offset are passed on but do not appear in the journal.
  void setAdornment(int index, const char* name, const char* action, bool sync,
                    const KOV_CLIENT::AdornmentOffset* offset) override {
    Note("setSubPart(" + std::to_string(index) + "," + Text(name) + ")" + Tail(sync));
    CHumanActorEx::setAdornment(index, name, action, sync, offset);
  }
  // Recorded as dropPartEffects and not passed on to the actor. The key is the engine body-part
  // index, not the position in the item table.
  void removeEffectGroup(std::int32_t key) override { Note("dropPartEffects(" + std::to_string(key) + ")"); }
  void setCustomText(std::int32_t key, KOV_CLIENT::CustomTextInfo* record) override {
    // Reads through the record, so a null one is not accepted here.
    Note("setCustomText(" + std::to_string(key) + "," + record->content + ")");
    CHumanActorEx::setCustomText(key, record);
  }
  void attachAdornment(const KOV_CLIENT::ActorAdornmentRecord* record, int option) override {
    // Copies the attach record, so a test can still read its fields after the caller's record is
    // gone. The caller must supply a non-null attach.
    accessories.push_back(*record->attach);
    Note(std::string("addAccessory(") + record->attach->name + "," + std::to_string(record->attach->bone_key) + "," +
         std::to_string(record->attach->id) + "," + (record->attach->entity != nullptr ? "entity" : "none") + ")");
    CHumanActorEx::attachAdornment(record, option);
  }

  // These three pointers give tests typed access to the recorders. The actor owns the objects, so
  // they must not be deleted here or used once the avatar is gone.
  RecordingBody* body;            // the actor's
  RecordingEffects* effects;      // the actor's
  RecordingDownloads* downloads;  // the actor's
  std::vector<ZARO::AttachRecord> accessories;

 private:
  // Turns a null name into the word null, which is how a cleared part reads in the journal.
  static std::string Text(const char* text) { return text != nullptr ? text : "null"; }
  // Sync comes before batch when both apply; a plain call outside a batch has no suffix.
  std::string Tail(bool sync) const { return std::string(sync ? " sync" : "") + (isInBatch() ? " batch" : ""); }
  void Note(std::string line) { m_journal->push_back(std::move(line)); }
  Lines* m_journal;
};

class BuilderTest : public FileFixture {
 protected:
  // Builds from the outside in: files, window manager, renderer and resources, then the actor
  // manager and the avatar that needs them all.
  void SetUp() override {
    FileFixture::SetUp();
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    factory = KOV_CLIENT::CEntityFactory::Instance(engine.renderer());
    resMng = factory->GetGraphicsResMng();
    resMng->GetRenderSystem()->SetRenderer(engine.renderer());
    // The engine's avatar models need a skeleton.
    InStore("data/universal/avatar/avatar.cat",
            "catalogue 1\nskeleton human female h.skl\nskeleton human male h.skl\n");
    // One bone and one short action are enough for a skeleton, and both sexes in the catalogue
    // above share this file.
    InStore("h.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\naction spin spin.ani\n");
    InStore("spin.ani", "action 1\nlength 4\nframes 120\n");
    // The default outfits, the initial clothes and the finder services are process-wide, so
    // leftovers from an earlier test are dropped before this one starts.
    KOV_CLIENT::DefaultAvatars::Instance().Clear();
    KOV_CLIENT::UIRoleInitCloth::Reset();
    KOV_CLIENT::SetFinderServices({nullptr, services.Player(), nullptr});
    owner = std::make_unique<KOV_CLIENT::ActorManager>(resMng, nullptr);
    avatar = new RecordingAvatar(owner.get(), resMng, &journal);
    // A new record starts with sex -1, so the tests get a definite one here.
    record.m_sex = 0;
    // Building the avatar may already have written entries, so both the journal and the log are
    // emptied last.
    journal.clear();
    log.Clear();
  }
  void TearDown() override {
    // The avatar was built with a pointer to the manager, so it goes first.
    delete avatar;
    owner.reset();
    // Checked after the avatar and manager are gone, so that references they held until then are
    // not counted.
    EXPECT_EQ(services.OpenReferences(), 0) << "a query was not released";
    KOV_CLIENT::SetFinderServices({});
    KOV_CLIENT::DefaultAvatars::Instance().Clear();
    KOV_CLIENT::UIRoleInitCloth::Reset();
    // Detaches the renderer, which belongs to this fixture's engine, from the render system before
    // the engine is destroyed with the fixture.
    resMng->GetRenderSystem()->SetRenderer(nullptr);
    FileFixture::TearDown();
  }

  // The catalogue of the items text (elements of <catalogue>).
  void Catalogue(const std::string& items) {
    // A failed assertion leaves only this helper; the test is marked as failed but carries on
    // after the call.
    ASSERT_TRUE(services.LoadText("<catalogue>" + items + "</catalogue>")) << items;
  }
  // Each call makes a new builder over the same avatar, so builder state starts afresh while the
  // parts already put on remain. Keep the result in a variable when its members are checked after
  // the call.
  std::unique_ptr<KOV_CLIENT::AvatarAppearanceHelperImpl> Builder(std::uint8_t sync = 0) {
    return std::make_unique<KOV_CLIENT::AvatarAppearanceHelperImpl>(avatar, services.Player(), wm, sync);
  }
  // The journal entries that begin with one of the prefixes, in order.
  Lines With(std::initializer_list<std::string> prefixes) const {
    // The result follows journal order, not the order of the prefixes, so comparing it with a list
    // also checks the sequence of calls.
    Lines out;
    for (const std::string& line : journal)
      for (const std::string& prefix : prefixes)
        if (line.rfind(prefix, 0) == 0) {
          out.push_back(line);
          // Stops at the first matching prefix, so an entry that fits two of them is listed once.
          break;
        }
    return out;
  }
  // The texts of the captured lines at that category and level.
  Lines Logged(int category, int level) const {
    Lines out;
    for (const corekit::LoggedLine& line : log.Lines())
      if (line.category == category && line.level == level) out.push_back(line.text);
    return out;
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* wm = nullptr;
  headless_engine::Engine engine;
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  KOV_CLIENT::CGraphicsResMng* resMng = nullptr;
  std::unique_ptr<KOV_CLIENT::ActorManager> owner;
  items::StandIn services;
  corekit::LogCapture log;
  // The recorders keep the address of this member, so it must stay in place until TearDown has
  // deleted the avatar.
  Lines journal;
  // Owned by the fixture through a plain pointer: made in SetUp and deleted in TearDown.
  RecordingAvatar* avatar = nullptr;
  KOV_CLIENT::AppearanceBuildRecord record;
};

}  // namespace builder_test
