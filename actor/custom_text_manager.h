#pragma once
// ICustomTextManager: what an actor asks of the scene's custom-text windows
// (the labels a player wrote on an item, shown over the avatar). The scene's
// CustomTextManager implements it and the scene window calls it too; the
// actor holds it without owning it. Keys are the item's text keys.
#include <cstdint>
#include <string>

namespace KOV_CLIENT {

struct CustomTextInfo;  // the custom-text record, given by the scene's issue

class ICustomTextManager {
 public:
  // Creates or updates the window of that actor and key; false when it
  // cannot take the text now (the caller offers it again later).
  virtual bool ShowActorText(const std::string& actorName, std::int32_t key, CustomTextInfo* info) = 0;
  // Remove and release the window, and the stored text, of that actor and key.
  virtual void RemoveActorWnd(const std::string& actorName, std::int32_t key) = 0;
  virtual void RemoveActorText(const std::string& actorName, std::int32_t key) = 0;

 protected:
  ~ICustomTextManager() = default;
};

}  // namespace KOV_CLIENT
