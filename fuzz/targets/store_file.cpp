// Any bytes where the settings store is expected: opened, read, written to
// and saved, as a run with --store does.
#include "FuzzSupport.h"
#include "platform/store/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bb::fuzz::ScratchFolder scratch = [] {
    bb::fuzz::quietProblems();
    return bb::fuzz::ScratchFolder("store");
  }();
  scratch.clear();  // the store's journal and whatever was moved aside
  scratch.write("progress.db", bb::fuzz::text(data, size));
  bb::SettingsStore store((scratch.path() / "progress.db").string());
  for (const bb::SettingsStore::Entry& entry : store.entries()) {
    if (entry.isText) store.setString(entry.key, entry.textValue + "!");
    else store.setInt(entry.key, entry.intValue + (entry.intValue < INT32_MAX ? 1 : 0));
  }
  store.setInt("level1", 3);
  store.deleteKey("music");
  (void)store.save();
  return 0;
}
