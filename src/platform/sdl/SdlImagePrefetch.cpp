/*
 * Decodes images on worker threads: request() files a job and queues its path, work() pops the
 * path and decodes it, and take() moves the pixels out and erases the job. A queued path also has
 * a job; a job whose path is no longer queued is being decoded or is done. _mutex guards both
 * containers but is released while decoding.
 */
#include "platform/sdl/SdlImagePrefetch.h"

#include <algorithm>

namespace bb {

SdlImagePrefetch::SdlImagePrefetch(int workers) {
#ifdef __EMSCRIPTEN__
  // The page runs on one thread: take() decodes what it is asked for.
  static_cast<void>(workers);
#else
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // Leaves a core for the caller but keeps one worker: of 4 asked for, 8 cores give 4 and 2 cores
  // give 1; an unknown core count of 0 gives -1, raised to 1.
  const int count = std::clamp(std::min(workers, cores - 1), 1, std::max(workers, 1));
  for (int i = 0; i < count; ++i) _workers.emplace_back([this] { work(); });
#endif
}

SdlImagePrefetch::~SdlImagePrefetch() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _queued.notify_all();
  for (std::thread& worker : _workers) worker.join();
}

void SdlImagePrefetch::request(const std::string& path) {
  {
    std::lock_guard lock(_mutex);
    auto [job, added] = _jobs.try_emplace(path);
    // A path discarded in mid-decode still has its job, so asking again revives that decode
    // instead of queueing a second.
    job->second.dropped = false;
    if (!added) return;
    _queue.push_back(path);
  }
  _queued.notify_one();
}

std::optional<DecodedImage> SdlImagePrefetch::take(const std::string& path) {
  std::unique_lock lock(_mutex);
  auto job = _jobs.find(path);
  if (job == _jobs.end() || job->second.dropped) return std::nullopt;
  if (auto queued = std::find(_queue.begin(), _queue.end(), path); queued != _queue.end()) {
    _queue.erase(queued);
    _jobs.erase(job);
    lock.unlock();
    return decodePng(path);
  }
  // The iterator survives the wait: other inserts and erases leave map iterators valid, and the
  // worker erases only dropped jobs.
  _decoded.wait(lock, [&] { return job->second.done; });
  DecodedImage image = std::move(job->second.image);
  _jobs.erase(job);
  return image;
}

void SdlImagePrefetch::discard() {
  std::lock_guard lock(_mutex);
  for (const std::string& path : _queue) _jobs.erase(path);
  _queue.clear();
  // Jobs being decoded stay until done; the worker then drops them.
  std::erase_if(_jobs, [](const auto& job) { return job.second.done; });
  for (auto& [path, job] : _jobs) job.dropped = true;
}

size_t SdlImagePrefetch::pending() const {
  std::lock_guard lock(_mutex);
  return static_cast<size_t>(
      std::count_if(_jobs.begin(), _jobs.end(), [](const auto& j) { return !j.second.dropped; }));
}

void SdlImagePrefetch::work() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
    // Waking to an empty queue means stopping, so the destructor's join waits for all queued
    // decodes.
    if (_queue.empty()) return;
    const std::string path = std::move(_queue.front());
    _queue.pop_front();
    lock.unlock();
    DecodedImage image = decodePng(path);
    lock.lock();
    auto job = _jobs.find(path);
    if (job == _jobs.end() || job->second.done) continue;
    if (job->second.dropped) {
      _jobs.erase(job);
      continue;
    }
    job->second.image = std::move(image);
    job->second.done = true;
    _decoded.notify_all();
  }
}

}  // namespace bb
