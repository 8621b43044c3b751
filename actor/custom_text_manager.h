#pragma once
// The custom texts of actors in UI scenes: the record of one text
// (CustomTextInfo, which the action code makes) and the face of the scene's
// manager (ICustomTextManager), through which the human actor shows and
// removes its texts and the scene window drives the text windows. The
// manager is the client flow's (client_flow/custom_text/), which installs
// its maker at load time; the scene window makes its manager through it.
#include <cstdint>
#include <string>

namespace ZARO {
class IModel;
}

namespace KOV_CLIENT {

class ActorManager;
class TUIWnd;

struct CustomTextInfo {
  // 0 the hand-held sign, 1 the spy-mode text; other kinds have no window.
  std::int32_t kind = 0;
  // Where the text goes: the model's part, its sub-part, and the name the
  // rendered texture takes there.
  std::string part_name;
  std::string sub_part_name;
  std::string texture_name;
  // Empty: the window's layout font stays.
  std::string font;
  std::string content;
  // The action code's own; the windows read none of them.
  std::string text_a;
  std::string text_b;
  std::int32_t value = 0;
  // The model that carries the text, in an actor's own entries
  // (CHumanActorEx::getCustomText), where the windows look when the avatar
  // has no model attached for the slot; not owned, null in queued records.
  ZARO::IModel* model = nullptr;
};

class ICustomTextManager {
 public:
  virtual ~ICustomTextManager() = default;
  // Shows the record on that actor's model in the window of (actor, key),
  // made on the first call; true when the text is on the model, and the
  // manager then owns the record. False leaves it the caller's, who offers
  // it again on a later frame.
  virtual bool ShowActorText(const std::string& actorName, std::int32_t key, CustomTextInfo* info) = 0;
  // Delete the window, and the record, of that actor and key.
  virtual void RemoveActorWnd(const std::string& actorName, std::int32_t key) = 0;
  virtual void RemoveActorText(const std::string& actorName, std::int32_t key) = 0;
  // The scene's frame: every shown text rendered and put on its model again.
  virtual void Update(std::uint32_t frame) = 0;
  // Every window deleted and each record handed back to its actor, whose
  // next frames show it again (after the host rebuilt the windows' textures).
  virtual void RefreshAll() = 0;
};

// Makes the manager of a scene window over its avatars' actor manager.
using CustomTextManagerMaker = ICustomTextManager* (*)(TUIWnd* scene, ActorManager* actors);
void g_SetCustomTextManagerMaker(CustomTextManagerMaker maker);
// A new manager, the caller's; null while no maker is installed.
ICustomTextManager* g_MakeCustomTextManager(TUIWnd* scene, ActorManager* actors);

}  // namespace KOV_CLIENT
