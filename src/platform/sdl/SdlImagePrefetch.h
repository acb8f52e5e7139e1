#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlImage.h"

namespace bb {

// Decodes PNG files on worker threads ahead of their first draw, so that the
// images a scene opens with are ready when it is drawn: at start-up they
// decode while the window and GL come up, which take far longer. Decoded
// pixels wait until taken. One thread makes the calls; the decoding runs on
// the workers.
class SdlImagePrefetch {
 public:
  // At most `workers` threads (at least one), fewer on smaller machines; none
  // in the browser, where every image decodes when it is taken.
  explicit SdlImagePrefetch(int workers = 4);
  ~SdlImagePrefetch();
  SdlImagePrefetch(const SdlImagePrefetch&) = delete;
  SdlImagePrefetch& operator=(const SdlImagePrefetch&) = delete;

  // Starts decoding `path` unless it is already waiting to be taken.
  void request(const std::string& path);
  // The image of an earlier request, once decoded (one not started yet is
  // decoded right here rather than waited for); empty when `path` was not
  // requested, or was taken already.
  std::optional<DecodedImage> take(const std::string& path);
  // Forgets every request not taken yet and frees their pixels.
  void discard();
  // Requests not taken yet.
  size_t pending() const;

 private:
  struct Job {
    bool done = false;
    bool dropped = false;  // discarded while decoding: its pixels go when done
    DecodedImage image;
  };
  void work();

  mutable std::mutex _mutex;
  std::condition_variable _queued;   // a path was queued, or the workers are to stop
  std::condition_variable _decoded;  // a job is done
  std::deque<std::string> _queue;    // requested, not started
  std::map<std::string, Job> _jobs;  // requested, not taken
  bool _stopping = false;            // the workers finish the queue, then end
  std::vector<std::thread> _workers;
};

}  // namespace bb
