#pragma once
// StageAnimationClipMng: the owner of a stage's effect clips, by name. It
// reads the two parts of a stage file that concern clips: each object's
// stage values ("Stage"/"SubEntitys"/"DynamicEffectObject", into the
// object's "__stage_property_clip" entry) and the list of clip files
// ("Stage"/"StageEffectList"/"StageEffect" with "id" and "FilePath", a path
// relative to the stage file's folder). It loads the listed clips at once,
// or leaves those its load strategy holds back for LoadDeferredClip. It
// keeps the file of every camera clip for the stage to hand out, takes
// clips out of and renames them in every object they touch, and writes the
// clip list and every clip back.
//
// Names: the table is keyed by the clip files' "id"s; the camera and
// deferred paths by the list's "id"s (LoadClip: the clip's own name). A
// file whose "id" is taken already is passed over before anything of it is
// bound; a file that fails to load takes the entries it made with it. A
// "FilePath" that could leave the stage's folder (absolute, with a
// drive colon or a ".." segment) fails the list as a clip file that does
// not load would. A clip renamed to a taken name stays the manager's,
// outside the table, and goes with the others.
//
// The manager neither plays nor advances clips: the player does.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/container/text_hash.h"
#include "stage/clip/kept_clip_lookup.h"
#include "xml/xml_document_factory.h"

class RuXmlElement;

namespace KOV_CLIENT {

class IStage;
class ISceneLoadProgress;
class StageAnimationClip;

// Decides per list id whether a listed clip is loaded with the stage.
class I_StageEffectLoadStrategy {
 public:
  // False leaves the clip for LoadDeferredClip.
  virtual bool LoadNow(const char* listId) = 0;

 protected:
  ~I_StageEffectLoadStrategy() = default;
};

class StageAnimationClipMng {
 public:
  // stage (not owned) may be null: clips then find no objects.
  explicit StageAnimationClipMng(IStage* stage);
  // Deletes every clip it holds; the objects' entries stay.
  virtual ~StageAnimationClipMng();
  StageAnimationClipMng(const StageAnimationClipMng&) = delete;
  StageAnimationClipMng& operator=(const StageAnimationClipMng&) = delete;

  // A new empty clip of this manager, the caller's; not entered.
  virtual StageAnimationClip* CreateClip(int type, const char* name);
  // Deletes the clip (null allowed) without looking at the table: take a
  // clip of the table out with RemoveClip first.
  virtual void DestroyClip(StageAnimationClip* clip);
  // Entered under its name unless the name is taken (the clip there
  // stays; this one stays the caller's). The cursor goes to the first clip.
  virtual bool AddClip(StageAnimationClip* clip);
  // The clip of the table: out of the table, and its entries out of every
  // listed object, their linked objects and every object of the
  // level-of-detail groups 0, 1 and 2 (each stopped at frame 0, then
  // deleted). The clip becomes the caller's. Nothing for another clip.
  virtual void RemoveClip(StageAnimationClip* clip);
  // The clip of the manager renamed with its entries (the listed objects'
  // and the level-of-detail groups'), then entered again by AddClip's rule.
  virtual void RenameClip(StageAnimationClip* clip, const char* newName);
  virtual StageAnimationClip* GetClip(const char* name);
  // GetClip's answer for a look-up its caller keeps (a miss is searched
  // again each time).
  StageAnimationClip* GetClip(const std::string& name, KeptClipLookup* kept) {
    // Asked for every playing item each frame: the names are short, compared inline.
    if (kept->revision == m_revision && SameText(kept->name, name)) return kept->clip;
    return FindAndKeep(name, kept);
  }
  virtual void BeginClips();
  // The clip under the cursor in name order, advancing; null at the end
  // until BeginClips.
  virtual StageAnimationClip* NextClip();
  // One clip file, entered by AddClip's rule (true also when its name was
  // taken); a camera clip's path is kept under its name. False when the
  // file does not load.
  virtual bool LoadClip(const char* path);

  // The clips of the table.
  std::size_t GetClipCount() const { return m_clips.size(); }
  // The stage the clips see; null when none.
  IStage* GetStage() const { return m_stage; }

  // The stage values of the objects, then the clip list; progress (may be
  // null) is told before each element read. False without the file or its
  // "Stage", at the first object part that fails and when the list fails
  // (clips loaded before stay).
  bool LoadStage(const char* path, ISceneLoadProgress* progress);
  // Each "StageEffect" of list, in order; folder is the stage file's.
  bool LoadStageEffectList(RuXmlElement* list, const std::string& folder, ISceneLoadProgress* progress);
  // The stage values alone; true for a file without "SubEntitys".
  bool LoadStagePropertyClips(const char* path);
  // Every listed clip recorded as deferred (the first path of an id
  // stays), none loaded.
  bool RegisterDeferredClips(const char* path);
  // The deferred clip of that list id, once: false when a clip of that
  // name is in the table, when no path is recorded under id or when the
  // file does not load.
  bool LoadDeferredClip(const char* id);
  // The clip list, one "StageEffect" per clip in name order ("FilePath"
  // the name and ".xml"), into the stage file as it stands on disk (the
  // rest of it kept; a file that cannot be read gives a new one), and each
  // clip beside it. False, nothing written, when a clip's name is not a
  // plain file name; else the stage file's save result.
  bool SaveStage(const char* path, bool compact);

  // The stage file's document, read already by another step of the same
  // load: the next LoadStage, LoadStagePropertyClips or
  // RegisterDeferredClips of that path (slashes as they normalise) reads it
  // in place of the file, once. A null path (or a new lend) drops what no
  // one took.
  void LendStageDocument(const char* path, XmlDocumentHandle document);

  void SetLoadStrategy(I_StageEffectLoadStrategy* strategy) { m_loadStrategy = strategy; }
  I_StageEffectLoadStrategy* GetLoadStrategy() const { return m_loadStrategy; }
  // The file of the camera clip loaded under id; null when none.
  const char* GetCameraClipPath(const char* id) const;

 private:
  // The stage values of one "Stage" element.
  bool ReadStageProperties(RuXmlElement* stage, ISceneLoadProgress* progress);
  // The clip of path, entered by AddClip's rule; false when it does not
  // load. A camera clip's path is kept under cameraKey (null: its name).
  bool LoadAndEnter(const std::string& path, const char* cameraKey);
  // The clip's entries out of its listed objects, their linked objects and
  // the level-of-detail groups' objects.
  void StripEntries(StageAnimationClip* clip);
  // Whether the manager holds the clip (in the table or outside it).
  bool Holds(StageAnimationClip* clip) const;
  // Takes the clip out of the table or the renamed list; false when it is
  // in neither.
  bool TakeOut(StageAnimationClip* clip);
  // A new revision for the table after it gained or lost a clip.
  void TableChanged();
  StageAnimationClip* FindAndKeep(const std::string& name, KeptClipLookup* kept);
  // The lent document of that slashed name, else the file's.
  XmlDocumentHandle OpenStage(const std::string& name);

  IStage* m_stage;
  // Found by a name's view: a look-up makes no string of it.
  using ClipTable = std::map<std::string, StageAnimationClip*, std::less<>>;
  ClipTable m_clips;
  // Taken from one counter for every manager, so a kept look-up never
  // matches another manager's table, nor this one's after a change.
  std::uint64_t m_revision;
  ClipTable::iterator m_cursor;
  std::map<std::string, std::string> m_cameraClipPaths;
  std::map<std::string, std::string> m_deferredClipPaths;
  I_StageEffectLoadStrategy* m_loadStrategy = nullptr;
  // Renamed to a taken name: owned, found by no name.
  std::vector<StageAnimationClip*> m_unlisted;
  std::string m_lentName;
  XmlDocumentHandle m_lent;
};

}  // namespace KOV_CLIENT
