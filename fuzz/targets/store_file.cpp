// Any bytes where the settings store is expected: opened, printed as
// --print-store and the state dump print it, written to and saved, as a run
// with --store does.
#include "FuzzSupport.h"
#include "platform/runtime/StateDump.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bb::fuzz::ScratchFolder scratch = [] {
    bb::fuzz::quietProblems();
    return bb::fuzz::ScratchFolder("store");
  }();
  scratch.clear();  // the store's journal and whatever was moved aside
  scratch.write("progress.db", bb::fuzz::text(data, size));
  const std::string path = (scratch.path() / "progress.db").string();
  bb::StoreValues peeked;
  std::string note;
  if (!bb::StoreFile::peek(path, peeked, note)) (void)bb::storeJson(peeked);
  bb::SettingsStore store(path);
  (void)bb::storeJson(store.values());
  for (const bb::SettingsStore::Entry& entry : store.entries()) {
    if (entry.isText)
      store.setString(entry.key, entry.textValue + "!");
    else
      store.setInt(entry.key, entry.intValue + (entry.intValue < INT32_MAX ? 1 : 0));
  }
  store.setInt("level1", 3);
  store.deleteKey("music");
  (void)store.save();
  return 0;
}
