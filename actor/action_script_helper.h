#pragma once
// ActionScriptHelper: a timed program for actors that act together (a chair
// and the avatars on it). A script file holds variants chosen by the sexes
// of the avatars; each variant is a list of steps that last a number of
// milliseconds and tell every participant which action to play, with which
// effects, and which step follows.
//
// The scene owns one helper: startScript loads a file and starts the step
// machine, update advances it every frame with the frame time, reset stops
// it and forgets the script. The item resource finder starts a temporary
// helper only to read its entries (the actions and effects to download).
//
// Participant 0 is the chair, the avatars count from 1; a participant plays
// the step's action of its own number. Frame thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IWellknown;

namespace KOV_CLIENT {

class ActionPeriodEventBaseData;
class CHumanActorEx;
class CSkeletonActorEx;

// One participant's action in one step.
struct ActionScriptEntry {
  ActionScriptEntry() = default;
  ~ActionScriptEntry();
  // Copies own copies of the period data.
  ActionScriptEntry(const ActionScriptEntry& other);
  ActionScriptEntry& operator=(const ActionScriptEntry& other);
  ActionScriptEntry(ActionScriptEntry&& other) noexcept;
  ActionScriptEntry& operator=(ActionScriptEntry&& other) noexcept;

  std::int32_t index = -1;
  std::string actionName;
  std::vector<std::string> effectNames0;  // shown with a participant of sex 0
  std::vector<std::string> effectNames1;  // with any other
  std::int32_t loop = 0;
  // The action's cut data (kind 2), made when the script is read.
  std::vector<std::unique_ptr<ActionPeriodEventBaseData>> periodData;
};

struct ActionScriptStep {
  // Next step values besides a step number.
  static constexpr std::int32_t kNextFirst = -1;   // step 0
  static constexpr std::int32_t kNextRandom = -2;  // chosen by weight

  std::int32_t index = -1;
  std::int32_t time = 0;  // ms
  std::int32_t nextStep = kNextFirst;
  std::int32_t randomWeight = 1;
  std::map<std::int32_t, ActionScriptEntry> actions;  // by participant
};

struct ActionScriptRecord {
  std::int32_t scriptId = -1;
  std::map<std::int32_t, ActionScriptStep> steps;
};

struct ActionScriptPlayer {
  std::int32_t sex = -1;              // 0 or 1; negative: none
  CSkeletonActorEx* actor = nullptr;  // not owned; may be null
};

using ActionScriptPlayers = std::map<std::int32_t, ActionScriptPlayer>;

// Told about every step change.
class IActionScriptStepListener {
 public:
  virtual ~IActionScriptStepListener() = default;
  virtual void onStepChanged(std::int32_t scriptId, std::int32_t step, std::int32_t value) = 0;
};

class ActionScriptHelper {
 public:
  // The folder the file names of startScript are read from.
  static constexpr const char* kScriptFolder = "../resources/config/shared/interact/action_script/";
  static constexpr const char* kEffectGroup = "ACTION_SCRIPT_GROUP";
  // Long frames skipped before the first step (a scene still loading).
  static constexpr std::int32_t kLongFrameMs = 250;
  static constexpr std::int32_t kMaxSkippedFrames = 5;

  ActionScriptHelper();
  virtual ~ActionScriptHelper();
  ActionScriptHelper(const ActionScriptHelper&) = delete;
  ActionScriptHelper& operator=(const ActionScriptHelper&) = delete;

  // Resets, copies the participants, takes the action data source of the
  // finders' services, reads the script folder's file of that name, picks
  // the variant of the participants' sexes and starts the step machine
  // (the first step plays on the next update). A name that is not a plain
  // file name reads nothing. Always true.
  bool startScript(const char* fileName, ActionScriptPlayers& participants, void* unused = nullptr);
  // One frame: whether a step was processed (false while stopped or while
  // a long first frame is skipped).
  bool update(std::int32_t frameMs);
  // Stops the machine and forgets the script, the participants and the
  // source; the chosen script id and the step listener stay.
  void reset();

  void parseScript(const char* path);
  // The variant id of the participants' sexes (one digit each, participant
  // 0 left out); logged when no variant has it.
  std::int32_t getCurScriptId(const ActionScriptPlayers& participants);
  // A copy of the current step; false (and stopped) when the variant or
  // the step is missing.
  bool getCurStep(ActionScriptStep& out);
  void playCurrentStep();
  // The current step drawn by weight among the variant's steps.
  void pickRandomStep();
  // The entry's cut data as listeners of the actor.
  void addScriptCutListeners(const ActionScriptEntry& entry, CHumanActorEx* actor);

  // Every entry read, in file order.
  const std::vector<ActionScriptEntry>& getEntries() const { return m_entries; }
  const std::map<std::int32_t, ActionScriptRecord>& getScripts() const { return m_scripts; }
  // Owned from now on (null: none).
  void setStepListener(IActionScriptStepListener* listener);

  std::int32_t getScriptId() const { return m_curScriptId; }
  std::int32_t getStepIndex() const { return m_curStep; }
  std::int32_t getElapsed() const { return m_elapsed; }
  bool isRunning() const { return m_running; }
  // Stops the step machine where it stands (reset also forgets the scripts).
  void stopRunning() { m_running = false; }
  bool isFirstTickPending() const { return m_firstTickPending; }
  bool needsDistinguishingSex() const { return m_needDisSex; }
  bool hasRandomFirstStep() const { return m_randomFirstStep; }
  std::int32_t getSkippedFrames() const { return m_skippedFrames; }

 private:
  // The current step in place, or null with getCurStep's log line and stop.
  const ActionScriptStep* findCurStep();
  void readEntryAction(ActionScriptEntry& entry, std::int32_t actionId);

  std::map<std::int32_t, ActionScriptRecord> m_scripts;
  std::vector<ActionScriptEntry> m_entries;
  ActionScriptPlayers m_participants;
  IWellknown* m_actionDataSource = nullptr;             // not owned
  IActionScriptStepListener* m_stepListener = nullptr;  // owned
  std::int32_t m_curScriptId = 0;
  std::int32_t m_curStep = 0;
  std::int32_t m_elapsed = 0;
  bool m_running = false;
  bool m_firstTickPending = false;
  bool m_needDisSex = true;
  std::int32_t m_skippedFrames = 0;
  bool m_randomFirstStep = false;
};

}  // namespace KOV_CLIENT
