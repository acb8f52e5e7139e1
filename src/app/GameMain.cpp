#include "app/GameMain.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "app/ContentLocation.h"
#include "app/GameClasses.h"
#include "app/GameOptions.h"
#include "app/Version.h"
#include "autoplay/Autoplayer.h"
#include "editor/EditorSession.h"
#include "menus/PlayerSettings.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentLevelFiles.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SkinReader.h"
#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/imgui/ImguiSkinLibrary.h"
#include "platform/runtime/ContentScenes.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/HeadlessDriver.h"
#include "platform/runtime/InputRecorder.h"
#include "platform/runtime/InputScript.h"
#include "platform/runtime/ScriptedApp.h"
#include "platform/runtime/StateDump.h"
#include "platform/sdl/SdlMixerAudioDevice.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlStartup.h"
#include "platform/sdl/SdlWindowDriver.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreFile.h"
#include "progress/ProgressKeys.h"

namespace bb {
namespace {

constexpr const char* kStoreFileName = "progress.db";
constexpr const char* kLevelsFolderName = "levels";
constexpr const char* kEditorScene = "editor";
constexpr int kMenuBuildIndex = 1;
constexpr const char* kLevelFileReturnScene = "menu";
// The variants with the older immediate-mode screens (--legacy-menu, --legacy-hud).
constexpr const char* kLegacyMenuScene = "scenes/menu_legacy.json";
constexpr const char* kLegacyLevelScaffold = "scenes/level_scaffold_legacy.json";
constexpr const char* kProgramName = "brickbreaker";
constexpr const char* kWindowTitle = "Brick Breaker";
// The player's data folder: <the system's place>/BrickBreaker/brickbreaker.
constexpr const char* kDataOrganisation = "BrickBreaker";
// What the field's lights are drawn with.
constexpr const char* kLightSprite = "fx/light";

int commandLineError(const std::string& message) {
  std::fprintf(stderr, "brickbreaker: %s\n", message.c_str());
  return 2;
}

void printProblems(const std::vector<std::string>& problems) {
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
}

// The store file of this run: the --store file, else the player's own ("" for
// a headless run without --store, which keeps its progress in memory only).
std::string storePath(const Options& o) {
  if (!o.storePath.empty() || o.headless) return o.storePath;
  const std::string folder = userDataFolder(kDataOrganisation, kProgramName);
  if (folder.empty()) {
    logProblem("no data folder for this user: progress is kept for this session only");
    return {};
  }
  return folder + kStoreFileName;
}

// The player's own levels: in the data folder, or beside the --store file
// (so a test's run keeps them in its own folder); none for a headless run
// without --store, which writes nothing to disk.
std::string levelsFolder(const Options& o) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!o.storePath.empty()) return (fs::absolute(o.storePath, ec).parent_path() / kLevelsFolderName).string();
  if (o.headless) return {};
  const std::string folder = userDataFolder(kDataOrganisation, kProgramName);
  return folder.empty() ? std::string() : folder + kLevelsFolderName;
}

std::unique_ptr<SettingsStore> openStore(const Options& o) {
  const StoreOrigin origin = o.storePath.empty() ? StoreOrigin::GameOwn : StoreOrigin::Named;
  // Where the data folder is copied out after each write (a browser's
  // storage), the store keeps to one file and each save is copied at once.
  StoreKeeping keeping;
  if (userDataCopiedOut()) keeping = {StoreJournal::OneFile, persistUserData};
  return std::make_unique<SettingsStore>(storePath(o), origin, std::move(keeping));
}

// Reads only: never creates, moves or writes anything, so it is safe on a
// store that another copy of the game is using.
int printStore(const Options& o) {
  const std::string path = storePath(o);
  StoreValues values;
  std::string note;
  if (!path.empty()) {
    if (std::optional<std::string> failure = StoreFile::peek(path, values, note)) {
      std::fprintf(stderr, "brickbreaker: cannot read settings file '%s': %s\n", path.c_str(), failure->c_str());
      return 1;
    }
    if (!note.empty()) logProblem("settings file '" + path + "' " + note + "; shown as read");
  }
  std::printf("%s\n", storeJson(values).c_str());
  return 0;
}

// A run whose progress did not reach the disk did not go as asked: the last
// failed save gets one more try before the run says so.
// A template that could not be copied while the game ran (a level without
// its ball) fails the run like any other content problem.
int withContentProblems(int code, const ContentLibrary& content) {
  if (content.failedCopies() == 0) return code;
  logProblem("the content has problems (see above): " + std::to_string(content.failedCopies()) +
             " copies of templates could not be made");
  return code == 0 ? 1 : code;
}

int withFinalSave(int code, SettingsStore& store) {
  if (store.retryFailedSave()) return code;
  logProblem("the progress of this run could not be saved to '" + store.path() + "'");
  return code == 0 ? 1 : code;
}

// A window run is a new game each time; headless runs keep their seed so
// tests and replays repeat.
uint64_t seedFor(const GameOptions& o) {
  if (o.headless || o.seedGiven) return o.seed;
  std::random_device entropy;
  return (static_cast<uint64_t>(entropy()) << 31 ^ entropy()) & INT64_MAX;
}

// The command line that plays a recording again, for its header.
std::vector<std::string> recordingHeader(const GameOptions& o, uint64_t seed, Screen screen) {
  std::string start;
  if (o.level) start = " --level " + std::to_string(*o.level);
  if (o.scene) start = " --scene '" + *o.scene + "'";
  if (!o.levelFile.empty()) start = " --level-file '" + o.levelFile + "' --as-level " + std::to_string(o.asLevel);
  if (o.editor) start = " --editor" + (o.editorFile.empty() ? std::string() : " '" + o.editorFile + "'");
  if (o.legacyMenu) start += " --legacy-menu";
  if (o.legacyHud) start += " --legacy-hud";
  return {std::string("brickbreaker ") + kGameVersion + " input recording",
          "replay: brickbreaker --headless --seed " + std::to_string(seed) + " --size " + std::to_string(screen.width) +
              "x" + std::to_string(screen.height) + start + " --input THIS_FILE",
          "(from the same progress: the same --store, or none for a fresh one)"};
}

// Full screen as last chosen in the options (or with F11), unless this run's
// command line asks for a window size or for full screen.
bool startsFullscreen(const GameOptions& o, const SettingsStore& store) {
  if (o.fullscreen) return true;
  if (o.windowGiven) return false;
  return storedFullscreen(store);
}

bool fullscreenChosen(const GameOptions& o, const SettingsStore& store) {
  return o.fullscreen || o.windowGiven || hasStoredFullscreen(store);
}

// The player's choices stay with the sound output and the window across
// every scene; the options screen changes them there.
void applySettings(const GameOptions& o, Engine& engine, SettingsStore& store, AudioDevice& audio) {
  applyStoredVolumes(store, audio);
  engine.setFullscreen(startsFullscreen(o, store));
  engine.onFullscreenChange([&store](bool on) { storeFullscreen(store, on); });
}

}  // namespace

int gameMain(const std::vector<std::string>& args) {
  setProgramName(kProgramName);
  const ParsedOptions parsed = parseOptions(args);
  if (!parsed.error.empty()) return commandLineError(parsed.error);
  const GameOptions& o = parsed.options;
  if (o.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("brickbreaker %s\n", kGameVersion);
    return 0;
  }

  if (o.printStore) return printStore(o);

  registerGameClasses();
  const ContentLocation where = locateContent(executableFolder(), o.contentRoot);
  if (where.folder.empty()) return commandLineError(where.error);
  const std::string& root = where.folder;
  ContentLibrary content(root);
  if (auto problems = content.load(); !problems.empty()) {
    printProblems(problems);
    return 1;
  }
  if (o.checkContent) {
    const auto problems = checkAllContent(content);
    printProblems(problems);
    if (problems.empty()) std::printf("content OK: %zu scenes\n", content.buildList().size());
    return problems.empty() ? 0 : 1;
  }

  ContentScenes scenes(content);
  if (o.legacyMenu) scenes.replaceScene(kMenuBuildIndex, kLegacyMenuScene);
  if (o.legacyHud) scenes.replaceLevelScaffold(kLegacyLevelScaffold);
  int startIndex = 0;
  std::optional<LevelVisit> startVisit;
  if (o.level) {
    startIndex = scenes.buildIndexOf("level" + std::to_string(*o.level));
    if (startIndex < 0) return commandLineError("--level: the scene list has no level " + std::to_string(*o.level));
  } else if (o.scene) {
    startIndex = scenes.buildIndexOf(*o.scene);
    if (startIndex < 0) return commandLineError("--scene: the scene list has no scene named '" + *o.scene + "'");
  } else if (!o.levelFile.empty()) {
    // Like --input: what is not a file to read is a mistake on the command
    // line; a file that reads but is not a good level is a content problem.
    if (!std::filesystem::is_regular_file(o.levelFile) || !std::ifstream(o.levelFile))
      return commandLineError("--level-file: " + o.levelFile + " is not a readable file");
    startIndex = scenes.buildIndexOf("level" + std::to_string(o.asLevel));
    if (startIndex < 0) return commandLineError("--as-level: the scene list has no level " + std::to_string(o.asLevel));
    // It plays as the player's own levels do: under the file's own keys, and
    // its ways back lead to the menu's list of them.
    startVisit = LevelVisit{std::filesystem::absolute(o.levelFile).string(), kLevelFileReturnScene, {}, {}};
  }

  if (o.editor) startIndex = scenes.buildIndexOf(kEditorScene);
  if (startIndex < 0) return commandLineError("--editor: the scene list has no editor");
  // The level being drawn outlives the editor's scene (a test-play leaves it).
  EditorSession editorSession(content, levelsFolder(o));
  if (!o.editorFile.empty()) editorSession.startFile = std::filesystem::absolute(o.editorFile).string();
  const EditorSession::Installed editorInstalled(editorSession);
  ContentLevelFiles levelFiles(content, levelsFolder(o));

  std::optional<InputScript> script;
  if (!o.inputScript.empty()) {
    std::string error;
    script = InputScript::load(o.inputScript, o.dt, error);
    if (!script) return commandLineError(error);
  }

  ImguiSkinLibrary skins([&](std::string_view name) {
    Problems problems;
    auto skin = loadSkinFile(root, name, content.assets(), problems);
    for (const std::string& p : problems.take()) logProblem(p);
    return skin;
  });
  if (!o.headless && script && script->hasScreenshots()) {
    return commandLineError("--input: the script's screenshot commands need --headless");
  }
  auto store = openStore(o);
  if (store->refused()) return 2;
  const uint64_t seed = seedFor(o);
  Engine engine(scenes, content.assets(), *store, seed);
  engine.setSkins(skins);
  engine.setLevelFiles(levelFiles);
  engine.setLightSprite(kLightSprite);
  std::optional<Autoplayer> autoplayer;
  if (o.autoplay) autoplayer.emplace(seed, o.autoplayNovice ? AutoplaySkill::novice() : AutoplaySkill::full());
  const Screen startScreen =
      o.headless ? Screen{o.screenshotWidth, o.screenshotHeight} : Screen{o.windowWidth, o.windowHeight};
  std::optional<InputRecorder> recorder;
  if (!o.recordPath.empty()) recorder.emplace(o.recordPath, recordingHeader(o, seed, startScreen));
  InputRecorder* recording = recorder ? &*recorder : nullptr;
  if (o.headless) {
    RecordingAudioDevice audio(engine.services().time);
    engine.setAudioDevice(audio);
    applySettings(o, engine, *store, audio);
    engine.setScreen(startScreen);
    const int code = engine.start(startIndex, startVisit) ? runHeadless(engine, audio, o, script ? &*script : nullptr,
                                                                        autoplayer ? &*autoplayer : nullptr, recording)
                                                          : 1;
    engine.shutdown();
    return withFinalSave(withContentProblems(code, content), *store);
  }

  prepareSdlStart();  // before the sound device, the first part of SDL to start
  SdlMixerAudioDevice audio;
  engine.setAudioDevice(audio);
  applySettings(o, engine, *store, audio);
  engine.setScreen({o.windowWidth, o.windowHeight});
  WindowDriverOptions window;
  window.title = kWindowTitle;
  window.width = o.windowWidth;
  window.height = o.windowHeight;
  window.fullscreen = engine.fullscreen();
  window.fullscreenChosen = fullscreenChosen(o, *store);
  window.fps = o.fps;
  if (o.frames) window.frames = *o.frames;
  window.iconPath = root + "/icon.png";
  // The script, the demo player, the recording and the dump work as they do headless.
  ScriptedApp app(engine, {script ? &*script : nullptr, autoplayer ? &*autoplayer : nullptr, recording, nullptr, {}});
  // What follows the window's loop (in a browser, it runs as the page's last frame ends).
  const WindowFinish finish = [&](int code) {
    if (code == 0 && !app.ok()) code = 1;
    if (!o.dumpPath.empty() && !writeOutputFile(o.dumpPath, app.dumpJson() + '\n') && code == 0) code = 1;
    if (recorder && !recorder->finish() && code == 0) code = 1;
    engine.shutdown();
    return withFinalSave(withContentProblems(code, content), *store);
  };
  window.openFirstScene = [&] { return engine.start(startIndex, startVisit); };
  audio.holdOpening();
  window.firstFrameShown = [&audio] { audio.releaseOpening(); };
  return runWindow(app, window, finish);
}

}  // namespace bb
