#pragma once
// CShopResourceDownloader: the files of the shop's items fetched ahead, one
// item at a time, so that the shop finds them local. The items come from the
// player's logic component (its item player's shop list), their files from
// the item resource finders (chairs, type 102, through the chair finder).
// The background manager starts it, stops it with its own downloads, begins
// it again once its tasks have all finished, and ticks it every frame. A
// stop drops the cancelled files at once: a cancelled download reports
// nothing, and the next item waits for an empty table. Frame thread only.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>

#include "vfs/download.h"

class IResourceNameTable;
class IWellknown;

namespace KOV_CLIENT {

class IEngineObject;

class CShopResourceDownloader final : public VFS::IDownloadNotifier {
 public:
  enum State { kIdle = 0, kRunning = 1, kStopped = 2 };
  // An item's id as the item data gives it: low word, high word.
  using ItemKey = std::pair<std::uint32_t, std::uint32_t>;

  // None is owned; the download is made at once (priority 0, all the speed).
  CShopResourceDownloader(IWellknown* logic, IResourceNameTable* names, IEngineObject* engine);
  // Releases the download, which ends what is in flight.
  ~CShopResourceDownloader();
  CShopResourceDownloader(const CShopResourceDownloader&) = delete;
  CShopResourceDownloader& operator=(const CShopResourceDownloader&) = delete;

  // Fills the queue from the shop list and begins; false without the item
  // player or its list, when the list fails or gives no item.
  bool Start();
  // Not while running, nor with an empty queue: takes the front item when
  // idle (a stopped one requests its current item again) and runs.
  void Begin();
  // While running with nothing in flight: requests the next item.
  void Update();
  // While running: cancels what is in flight and stops.
  void Stop();

  State state() const { return m_state; }
  ItemKey current() const { return m_current; }
  const std::list<ItemKey>& queue() const { return m_queue; }
  const std::map<std::uint32_t, std::string>& in_flight() const { return m_in_flight; }

  void OnProgress(std::uint32_t, std::uint32_t) override {}
  // A failed file is dropped, never downloaded again.
  void OnFinished(std::uint32_t task_id, bool ok) override;
  void OnReport(std::uint32_t, std::uint32_t) override {}
  void OnError(std::uint32_t, int, int) override {}

 private:
  void Request(ItemKey key);

  IWellknown* m_logic;
  IResourceNameTable* m_names;
  IEngineObject* m_engine;
  VFS::IDownLoad* m_download;
  std::list<ItemKey> m_queue;
  std::map<std::uint32_t, std::string> m_in_flight;
  State m_state = kIdle;
  ItemKey m_current{0, 0};
};

}  // namespace KOV_CLIENT
