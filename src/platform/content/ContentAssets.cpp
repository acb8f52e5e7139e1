/*
 * Looks up sprites and clips by name and frees the heavy data of those the current scene does not
 * use. Sprites come from one scan of the art folder, while clips are opened one by one on first
 * request. To free data, the scene given to useScene() is walked component by component, the asset
 * pointers found are gathered in two sets, and whatever is outside them is released. The Sprite
 * and AudioClip objects themselves stay, so pointers already handed out remain valid.
 */
#include "platform/content/ContentAssets.h"

#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneAssetsLink.h"
#include "platform/content/SpriteImports.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/render/LegacyEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace bb {
namespace {

struct Used {
  std::set<const Sprite*> sprites;
  std::set<const AudioClip*> clips;
};

void collectFields(const Behaviour& b, Used& used) {
  // Field addresses are only given for a mutable component; nothing is written through them. Each
  // cast below must match the field type its kind stands for. Unset fields put null in the sets,
  // which matches no asset.
  auto& component = const_cast<Behaviour&>(b);
  for (const FieldDesc& f : b.classInfo().fields) {
    void* slot = f.address(component);
    switch (f.kind) {
      case FieldKind::Sprite:
        used.sprites.insert(*static_cast<Sprite**>(slot));
        break;
      case FieldKind::SpriteList:
        for (Sprite* s : *static_cast<std::vector<Sprite*>*>(slot)) used.sprites.insert(s);
        break;
      case FieldKind::AudioClip:
        used.clips.insert(*static_cast<AudioClip**>(slot));
        break;
      case FieldKind::AudioClipList:
        for (AudioClip* c : *static_cast<std::vector<AudioClip*>*>(slot)) used.clips.insert(c);
        break;
      default:
        break;
    }
  }
}

Used collectUsed(const Scene& scene) {
  Used used;
  for (const auto& object : scene.objects()) {
    for (const auto& c : object->components()) {
      // A part that holds a sprite or clip needs its own branch here, or its asset counts as
      // unused.
      if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get()))
        used.sprites.insert(r->sprite());
      else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get()))
        used.sprites.insert(p->sprite());
      else if (auto* e = dynamic_cast<const LegacyEmitter*>(c.get()))
        used.sprites.insert(e->sprite());
      else if (auto* i = dynamic_cast<const Image*>(c.get()))
        used.sprites.insert(i->sprite());
      else if (auto* a = dynamic_cast<const AudioSource*>(c.get()))
        used.clips.insert(a->clip());
      else if (c->isBehaviour())
        collectFields(static_cast<const Behaviour&>(*c), used);
    }
  }
  return used;
}

}  // namespace

ContentAssets::ContentAssets(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

ContentAssets::~ContentAssets() = default;

bool ContentAssets::loadArt(Problems& problems) {
  // The library reports through the log; a designer checking content wants
  // those lines with the rest of the problems.
  std::vector<std::string> lines;
  LogSink previous = setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
  const bool ok = _sprites.loadFolder((_root / "art").string());
  // The former sink goes back before the loop, so that logProblem() does not feed the list being
  // walked.
  setLogSink(previous);
  for (const std::string& line : lines) {
    problems.add("art", "/", line);
    logProblem(line);
  }
  // Counted once the art's lines are in, so the comparison sees only what the import settings add;
  // the folder scan answers through `ok`.
  const size_t before = problems.count();
  applySpriteImports(_root, _sprites, problems);
  return ok && problems.count() == before;
}

Sprite* ContentAssets::sprite(std::string_view name) { return _sprites.find(name); }

AudioClip* ContentAssets::clip(std::string_view name) {
  auto it = _clips.find(name);
  if (it != _clips.end()) return it->second.get();
  const std::string path = (_root / "audio" / (std::string(name) + kClipExtension)).string();
  std::unique_ptr<AudioClip> clip;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) clip = AudioClip::fromFile(std::string(name), path);
  AudioClip* found = clip.get();
  // A missing file is stored as null too, so the disk is asked once per name and a file added
  // later goes unnoticed.
  _clips.emplace(std::string(name), std::move(clip));
  return found;
}

void ContentAssets::releaseUnused() {
  if (!_scene) return;
  const Used used = collectUsed(*_scene);
  // Without a backend the textures are left alone, but the clips below still give up their
  // samples.
  if (_backend) {
    for (Sprite* s : _sprites.all()) {
      if (!used.sprites.contains(s)) _backend->releaseTexture(*s);
    }
  }
  for (auto& [name, clip] : _clips) {
    if (clip && !used.clips.contains(clip.get())) clip->releaseData();
  }
}

void ContentAssets::useScene(Scene& scene) {
  _scene = &scene;
  scene.system<SceneAssetsLink>().link(*this);
}

std::vector<std::string> ContentAssets::spriteNames() const {
  std::vector<std::string> names;
  for (const Sprite* s : _sprites.all()) names.push_back(s->name());
  return names;
}

AudioClip& ContentAssets::addClip(std::unique_ptr<AudioClip> clip) {
  // Fills the slot even if it remembers a missing file. A clip already there is destroyed, so
  // nothing may still hold a pointer to it.
  auto& slot = _clips[clip->name()];
  slot = std::move(clip);
  return *slot;
}

}  // namespace bb
